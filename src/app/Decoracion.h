#pragma once

// Under Wayland the program draws the title bars of its windows itself. Called
// before the application object is made, this makes Qt use the game's own
// title bar (only move, minimise and close: the windows have a fixed size)
// instead of its stock one, which offers to maximise them. Does nothing where
// the game was built without it, and does not matter on other window systems.
void ElegirDecoracionPropia();
