#pragma once

class QString;

// Once the event loop has ended, the program still lets go of its window
// system as the application object goes. Under Wayland, Qt 6.4 now and then
// hangs there for good: its Wayland event thread waits to read from the
// compositor while the main thread waits for that thread to end, and the
// game, its window already gone, never exits. Called right after the event
// loop, this ends the process with `codigo` if that teardown has not ended
// it within ten seconds (in a build with the leak checker, after making the
// check that the exit would have made). Elsewhere it does nothing.
void AsegurarSalida(int codigo);

// Whether AsegurarSalida arms its guard on the platform of this name, as
// QGuiApplication::platformName() gives it: on Wayland's alone.
bool SalidaVigiladaEn(const QString &plataforma);

// The code a hung teardown ends the process with, for a program that was to
// end with `codigo`: `codigo`, or 1 in a build with the leak checker when the
// check finds a leak.
int CodigoDeSalidaCortada(int codigo);
