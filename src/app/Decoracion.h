#pragma once

// Under Wayland the program draws the title bars of its windows itself. Called
// once the application object is made and before any window is shown, this
// makes Qt use the game's own title bar (only move, minimise and close: the
// windows have a fixed size) instead of its stock one, which offers to
// maximise them, and hand the windows to the compositor in shared memory
// through the game's own buffer integration: Qt's client would otherwise load
// its EGL integration, and with it a GL driver, only to learn whether a
// window may have a title bar. A player's own choice of buffer integration
// (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION) is kept. Both are plugins of Qt's
// Wayland client in a folder beside the game's executable, which only Qt's
// Wayland platform loads: on other window systems this does nothing, and
// neither does it where the game was built without the plugins.
void ElegirDecoracionPropia();
