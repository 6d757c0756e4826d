"""The private desktop of a run: Xvfb, openbox and the two buses (session
and accessibility), every program started on it in a session of its own,
its output among the run's logs. The tests and the benchmarks (bench/) run
on it."""

import os
import signal
import subprocess

from espera import esperar


def acabar(proceso, plazo=10):
    """Ends a program started in a session of its own, with whatever it
    started: asked to end, then killed if it still runs after `plazo`
    seconds."""
    if proceso.poll() is None:
        os.killpg(proceso.pid, signal.SIGTERM)
        try:
            proceso.wait(plazo)
        except subprocess.TimeoutExpired:
            os.killpg(proceso.pid, signal.SIGKILL)
            proceso.wait(plazo)


class Escritorio:
    """Xvfb, openbox and the two buses; the processes end with it. `xvfb`
    is the X server's process, whose work the benchmarks measure."""

    def __init__(self, carpeta, dpi):
        self.carpeta = carpeta
        self.procesos = []
        self.entorno = {k: v for k, v in os.environ.items()
                        if not k.startswith(("DBUS_", "AT_SPI", "WAYLAND", "XDG_SESSION", "QT_"))
                        and k not in ("DISPLAY", "XAUTHORITY", "NO_AT_BRIDGE", "GTK_THEME")}
        self.gestor = None
        try:
            self._xvfb(dpi)
            self._bus_de_sesion()
            self.arrancar_gestor()
            self._bus_de_accesibilidad()
        except BaseException:
            # A desktop that did not come up leaves no server behind.
            self.cerrar()
            raise

    def arrancar_gestor(self):
        """Starts openbox, the window manager, and waits until it manages."""
        if self.gestor is None or self.gestor.poll() is not None:
            self.gestor = self.lanzar("openbox", ["openbox", "--sm-disable"])
        assert esperar(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.salida(["xprop", "-root"])), \
            "openbox did not start"

    def parar_gestor(self):
        """Ends the window manager: the windows stand bare on the X server."""
        if self.gestor is not None and self.gestor.poll() is None:
            os.killpg(self.gestor.pid, signal.SIGTERM)
            self.gestor.wait(10)
        self.gestor = None
        self.salida(["xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"])

    def poner_ppp(self, ppp):
        """The density the desktop announces (Xft.dpi), which a program
        reads when it starts."""
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {ppp}\n", env=self.entorno, text=True,
                       capture_output=True, timeout=30, check=True)

    def aparte(self):
        """The environment of a program measured on the desktop: its display
        and session bus, and nothing of the user's: a HOME and a runtime
        folder of its own in the run's folder, the C locale in UTF-8, and
        GSettings in memory, so that no setting is read from or written to
        the user's and no dconf service starts. The folders are kept from
        one program to the next, as a player's are."""
        casa = self.carpeta / "casa"
        for carpeta in (".local/share", ".config", ".cache"):
            (casa / carpeta).mkdir(parents=True, exist_ok=True)
        runtime = self.carpeta / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        return {"DISPLAY": self.entorno["DISPLAY"], "HOME": str(casa), "PATH": os.environ["PATH"],
                "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": str(runtime),
                "DBUS_SESSION_BUS_ADDRESS": self.entorno["DBUS_SESSION_BUS_ADDRESS"],
                "GSETTINGS_BACKEND": "memory"}

    def lanzar(self, nombre, orden, base=None, **extra):
        """Starts `orden` in a session of its own, its output in the log
        `nombre`.log, with the desktop's environment (or `base`, such as
        aparte()'s) and the variables `entorno` over it."""
        registro = open(self.carpeta / f"{nombre}.log", "w")
        entorno = dict(self.entorno if base is None else base, **extra.pop("entorno", {}))
        extra.setdefault("stdout", registro)
        proceso = subprocess.Popen(orden, stderr=registro, env=entorno, start_new_session=True, **extra)
        # Where its output goes, for a test that reads what it printed.
        proceso.registro = registro.name
        self.procesos.append(proceso)
        return proceso

    def salida(self, orden):
        return subprocess.run(orden, env=self.entorno, capture_output=True, text=True, timeout=30).stdout

    def _xvfb(self, dpi):
        lectura, escritura = os.pipe()
        self.xvfb = self.lanzar("xvfb", ["Xvfb", "-displayfd", str(escritura), "-screen", "0", "1280x1024x24",
                                         "-dpi", str(dpi), "-nolisten", "tcp", "-noreset"],
                                pass_fds=(escritura,))
        os.close(escritura)
        with os.fdopen(lectura) as f:
            numero = f.readline().strip()
        assert numero, "Xvfb gave no display number"
        self.entorno["DISPLAY"] = f":{numero}"

    def _bus_de_sesion(self):
        proceso = self.lanzar("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE)
        direccion = proceso.stdout.readline().decode().strip()
        assert direccion.startswith("unix:"), "the session bus gave no address"
        self.entorno["DBUS_SESSION_BUS_ADDRESS"] = direccion

    def _bus_de_accesibilidad(self):
        lanzadores = [p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                      if os.access(p, os.X_OK)]
        assert lanzadores, "at-spi-bus-launcher not found (package at-spi2-core)"
        self.lanzar("at-spi", [lanzadores[0], "--launch-immediately"])
        pregunta = ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"]
        direccion = esperar(lambda: self.salida(pregunta).strip().startswith("unix:") and self.salida(pregunta).strip())
        assert direccion, "the accessibility bus did not start"
        subprocess.run(["dbus-send", f"--bus={direccion}", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                        "org.freedesktop.DBus.StartServiceByName", "string:org.a11y.atspi.Registry", "uint32:0"],
                       env=self.entorno, capture_output=True, timeout=30)

    def captura(self, nombre):
        subprocess.run(["import", "-window", "root", str(self.carpeta / f"{nombre}.png")],
                       env=self.entorno, capture_output=True, timeout=30)

    def cerrar(self):
        for proceso in reversed(self.procesos):
            acabar(proceso)
