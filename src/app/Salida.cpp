#include "app/Salida.h"

#include <QGuiApplication>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// In a build with the leak checker, the check the exit would have made is
// made here, so that a hung teardown never hides a leak: leaks end the
// process with code 1, as the checker itself would.
int CodigoDeSalidaCortada(int codigo)
{
#ifdef __SANITIZE_ADDRESS__
    std::fputs("Sodoku: teardown hung; checking for leaks before ending\n", stderr);
    if (__lsan_do_recoverable_leak_check() != 0)
        return 1;
#endif
    return codigo;
}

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
        const int final = CodigoDeSalidaCortada(codigo);
        std::fflush(nullptr);
        std::_Exit(final);
    }).detach();
}
