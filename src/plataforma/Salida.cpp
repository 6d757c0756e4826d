/*
 * Under Wayland, gives the process ten seconds to end by itself, then ends it from a detached
 * thread.
 */
#include "Salida.h"

#include <QGuiApplication>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

bool SalidaVigiladaEn(const QString &plataforma)
{
    return plataforma == QLatin1String("wayland");
}

void AsegurarSalida(int codigo)
{
    if (!SalidaVigiladaEn(QGuiApplication::platformName()))
        return;
    std::thread([codigo] {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        // _Exit need not flush open streams, so they are flushed first.
        std::fflush(nullptr);
        std::_Exit(codigo);
    }).detach();
}
