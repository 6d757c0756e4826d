/*
 * Starts a detached thread that ends the process unless normal exit comes first.
 */
#include "Salida.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

void AsegurarSalida(int codigo)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::thread([codigo] {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        // _Exit need not flush open streams.
        std::fflush(nullptr);
        std::_Exit(codigo);
    }).detach();
}
