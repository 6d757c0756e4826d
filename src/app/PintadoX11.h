#pragma once

// Under X11 Qt hands every painted picture to the server through shared
// memory (MIT-SHM), and before it paints the same place again it waits for
// the server to be done with the last one: a round trip, and a wake-up of
// Qt's X thread, at every tick of the game's clock, whose picture swings in
// one place all game long. The game's window is small: sent through the
// connection, a picture costs the server one copy and the game no wait, and
// no shared segment is made before the first paint. Called before the
// application object is made; a player's own QT_XCB_NO_MITSHM is kept.
// Other window systems do not read it.
void PintarPorLaConexionX11();
