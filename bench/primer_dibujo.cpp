// Time to first paint and peak memory of an X11 program, seen from outside.
//
//   primer_dibujo <program> [args...]
//
// Connects to $DISPLAY, watches the root window for new top-level windows,
// starts the program and waits for its top-level window to be mapped and then
// painted (the first DAMAGE report on that window). It prints one line
//
//   first_paint_ms=123.4 peak_rss_kb=45678
//
// where first_paint_ms is the time from just before the program is started to
// the first paint and peak_rss_kb the program's VmHWM about 300 ms after that
// paint. The program is then killed. Exit status 0 on success, 2 on a timeout
// (10 s), 1 on any other failure.
//
// Meant for a private X server without a window manager (bench/arranque.py
// stops the desktop's), where a top-level window is a direct child of the
// root window.
// Plain C and Xlib, no Qt, so the watcher costs the watched program nothing.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace
{
constexpr double LimiteMs = 10000.0;   // give up after this long
constexpr double ReposoMs = 300.0;     // run on after the first paint

double AhoraMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Windows may be destroyed between their CreateNotify and our requests on
// them; such errors are expected and ignored.
int IgnorarError(Display *, XErrorEvent *)
{
    return 0;
}

pid_t Hijo = -1;

void MatarHijo()
{
    if (Hijo > 0) {
        kill(Hijo, SIGKILL);
        waitpid(Hijo, nullptr, 0);
        Hijo = -1;
    }
}

[[noreturn]] void Fallar(int estado, const char *mensaje)
{
    std::fprintf(stderr, "primer_dibujo: %s\n", mensaje);
    MatarHijo();
    std::exit(estado);
}

// VmHWM of a process in kB, or -1.
long PicoResidente(pid_t pid)
{
    char ruta[64];
    std::snprintf(ruta, sizeof ruta, "/proc/%d/status", static_cast<int>(pid));
    FILE *f = std::fopen(ruta, "r");
    if (!f)
        return -1;
    char linea[256];
    long kb = -1;
    while (std::fgets(linea, sizeof linea, f)) {
        if (std::strncmp(linea, "VmHWM:", 6) == 0) {
            kb = std::strtol(linea + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

// Fails if the child has already ended.
void ComprobarHijo()
{
    int estado = 0;
    if (waitpid(Hijo, &estado, WNOHANG) == Hijo) {
        Hijo = -1;
        Fallar(1, "the program ended before its first paint");
    }
}

// Waits for X events until the deadline; false on timeout.
bool EsperarEvento(Display *pantalla, double limite)
{
    while (!XPending(pantalla)) {
        ComprobarHijo();
        const double resta = limite - AhoraMs();
        if (resta <= 0)
            return false;
        pollfd p{ConnectionNumber(pantalla), POLLIN, 0};
        poll(&p, 1, resta < 50 ? static_cast<int>(resta) + 1 : 50);
    }
    return true;
}
}

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: primer_dibujo <program> [args...]\n");
        return 1;
    }

    Display *pantalla = XOpenDisplay(nullptr);
    if (!pantalla)
        Fallar(1, "cannot open $DISPLAY");
    fcntl(ConnectionNumber(pantalla), F_SETFD, FD_CLOEXEC);
    int baseDano = 0;
    int baseError = 0;
    if (!XDamageQueryExtension(pantalla, &baseDano, &baseError))
        Fallar(1, "the X server has no DAMAGE extension");
    int mayor = 0;
    int menor = 0;
    XDamageQueryVersion(pantalla, &mayor, &menor);
    XSetErrorHandler(IgnorarError);

    const Window raiz = DefaultRootWindow(pantalla);
    XSelectInput(pantalla, raiz, SubstructureNotifyMask);
    XSync(pantalla, False);

    // A close-on-exec pipe tells whether exec failed.
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        Fallar(1, "pipe failed");

    const double inicio = AhoraMs();
    Hijo = fork();
    if (Hijo < 0)
        Fallar(1, "fork failed");
    if (Hijo == 0) {
        close(tubo[0]);
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our standard output is the result line
        execvp(argv[1], argv + 1);
        const int error = errno;
        (void)!write(tubo[1], &error, sizeof error);
        _exit(127);
    }
    close(tubo[1]);
    int errorExec = 0;
    if (read(tubo[0], &errorExec, sizeof errorExec) == static_cast<ssize_t>(sizeof errorExec)) {
        waitpid(Hijo, nullptr, 0);
        Hijo = -1;
        std::fprintf(stderr, "primer_dibujo: cannot run %s: %s\n", argv[1], std::strerror(errorExec));
        return 1;
    }
    close(tubo[0]);

    // Every ordinary (not override-redirect) top-level window gets a damage
    // object as soon as it is created, so no paint can slip in between the map
    // and the damage object. Damage on a window that is not the mapped
    // top-level window is acknowledged and otherwise ignored.
    Window ventana = None;
    const double limite = inicio + LimiteMs;
    double primerDibujo = -1;
    while (primerDibujo < 0) {
        if (!EsperarEvento(pantalla, limite))
            Fallar(2, ventana == None ? "timed out waiting for the window to be mapped"
                                      : "timed out waiting for the first paint");
        XEvent evento;
        XNextEvent(pantalla, &evento);
        if (evento.type == CreateNotify) {
            const XCreateWindowEvent &e = evento.xcreatewindow;
            if (e.parent == raiz && !e.override_redirect)
                XDamageCreate(pantalla, e.window, XDamageReportNonEmpty);
        } else if (evento.type == MapNotify) {
            const XMapEvent &e = evento.xmap;
            if (e.event == raiz && !e.override_redirect && ventana == None)
                ventana = e.window;
        } else if (evento.type == baseDano + XDamageNotify) {
            const auto &e = reinterpret_cast<const XDamageNotifyEvent &>(evento);
            if (e.drawable == ventana && ventana != None)
                primerDibujo = AhoraMs() - inicio;
            else
                XDamageSubtract(pantalla, e.damage, None, None);
        }
    }

    // Let the program settle, then read its peak resident size.
    const double hasta = AhoraMs() + ReposoMs;
    for (double resta = ReposoMs; resta > 0; resta = hasta - AhoraMs()) {
        ComprobarHijo();
        timespec t{static_cast<time_t>(resta / 1e3), static_cast<long>(std::fmod(resta, 1e3) * 1e6)};
        nanosleep(&t, nullptr);
    }
    const long pico = PicoResidente(Hijo);
    MatarHijo();
    XCloseDisplay(pantalla);
    if (pico < 0)
        Fallar(1, "cannot read VmHWM");

    std::printf("first_paint_ms=%.1f peak_rss_kb=%ld\n", primerDibujo, pico);
    return 0;
}
