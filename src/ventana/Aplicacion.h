#pragma once

// What the whole application takes from the window layer, once the
// application object exists and before the first window is made: the
// accessible interfaces of the game's own controls, the answers to a screen
// reader's writes (on Linux), the filter that lets one press of a key give
// one order, and the keeper that stops the text cursor blinking when the
// player has left the game alone. Called by main() and by the tests' window
// fixture; a second call changes nothing.
void PrepararLaAplicacion();
