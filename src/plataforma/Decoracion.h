#pragma once

// Under Wayland the program draws the title bars of its windows itself. Called
// once the application object is made and before any window is shown, this
// makes Qt use the game's own title bar (only move, minimise and close: the
// windows have a fixed size) instead of its stock one, which offers to
// maximise them. The title bar is a plugin of Qt's Wayland client in a folder
// beside the game's executable, which only Qt's Wayland platform loads: on
// other window systems this does nothing, and neither does it where the game
// was built without the plugin.
void ElegirDecoracionPropia();
