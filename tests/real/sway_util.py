"""The game under sway: sway nested in the test's Xvfb as one X window
(wlroots' X11 backend, drawn by the processor), the game on Qt's wayland
platform, and its windows as sway itself tells them over its IPC socket:
their titles, the process they belong to, where they stand, which has the
keyboard and which stands above which.

sway refuses to run as root: a test run as root runs it as the unprivileged
user `nobody`, in folders that user owns, and the game, still the test's,
reaches sway's socket by its path. No window of the game is an X window:
xdotool drives sway's window, which passes the pointer and the keys on.
Under Wayland a window does not know where it is: the extents of its
controls in the accessibility tree count from the top left corner of its
client area, which sway gives."""

import json
import os
import pwd
import shutil
import subprocess

from Xlib import X, display

from accesible import Juego, extension
from escritorio import acabar
from espera import esperar
from jugador import con_teclas
from titulos import TITULO

# How long a window may take to appear, go or take the keyboard on a busy machine.
PLAZO = 30


def instalada():
    return shutil.which("sway") is not None


class Sway:
    """sway with no bar, no background program and no XWayland (the game
    cannot fall back to X through it), its configuration otherwise sway's
    own defaults; its sockets in a runtime folder of its own. The X server
    must have no window manager: sway's window is then the one window on
    it, at its top left corner."""

    def __init__(self, escritorio):
        self.escritorio = escritorio
        self.carpeta = escritorio.carpeta / "sway"
        self.runtime = self.carpeta / "runtime"
        self.runtime.mkdir(parents=True, mode=0o700, exist_ok=True)
        config = self.carpeta / "config"
        config.write_text("xwayland disable\n")
        prefijo = []
        if os.geteuid() == 0:
            usuario = pwd.getpwnam("nobody")
            for camino in (self.carpeta, self.runtime, config):
                os.chown(camino, usuario.pw_uid, usuario.pw_gid)
            # sway's folders stand in the test's folder of logs.
            os.chmod(escritorio.carpeta, 0o755)
            prefijo = ["setpriv", f"--reuid={usuario.pw_uid}", f"--regid={usuario.pw_gid}", "--clear-groups"]
        antes = set(self.ventanas_x())
        self.proceso = escritorio.lanzar(
            "sway", [*prefijo, "sway", "-c", str(config)],
            entorno={"XDG_RUNTIME_DIR": str(self.runtime), "HOME": str(self.carpeta), "WLR_BACKENDS": "x11",
                     "WLR_RENDERER": "pixman", "WLR_NO_HARDWARE_CURSORS": "1", "WLR_X11_OUTPUTS": "1"})
        self.socket = esperar(lambda: next((str(p) for p in self.runtime.glob("wayland-*")
                                            if p.is_socket()), None), PLAZO)
        self.ipc = esperar(lambda: next((str(p) for p in self.runtime.glob("sway-ipc.*")
                                         if p.is_socket()), None), PLAZO)
        assert self.socket and self.ipc, f"sway did not start (see {escritorio.carpeta}/sway.log)"
        nuevas = esperar(lambda: [v for v in self.ventanas_x() if v not in antes], PLAZO)
        assert len(nuevas or []) == 1, f"not one X window for sway: {nuevas}"
        self.ventana = str(nuevas[0])
        assert esperar(lambda: self.arbol() is not None, PLAZO), "sway does not answer on its IPC socket"

    def ventanas_x(self):
        """The viewable windows on the X server's root."""
        d = display.Display(self.escritorio.entorno["DISPLAY"])
        try:
            return [v.id for v in d.screen().root.query_tree().children
                    if v.get_attributes().map_state == X.IsViewable]
        finally:
            d.close()

    def entorno(self):
        """What the game's environment needs to reach sway and only it; its
        runtime folder its own."""
        propio = self.escritorio.carpeta / "runtime-juego"
        propio.mkdir(mode=0o700, exist_ok=True)
        return {"XDG_RUNTIME_DIR": str(propio), "WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": "wayland",
                "DISPLAY": "", "XDG_CURRENT_DESKTOP": "", "DESKTOP_SESSION": ""}

    def arbol(self):
        resultado = subprocess.run(["swaymsg", "-s", self.ipc, "-t", "get_tree", "-r"], capture_output=True,
                                   text=True, timeout=30)
        return json.loads(resultado.stdout) if resultado.returncode == 0 else None

    def ventanas(self, pid):
        """The windows of the process on sway's workspaces, from the bottom
        up as sway stacks its floating windows (the last one on top): for
        each its title, whether it has the keyboard, its client area (left,
        top, width, height) and frame (title bar included) on the desktop,
        and the border sway draws ("csd" where the window draws its own)."""
        halladas = []

        def recorrer(nodo):
            if nodo.get("pid") == pid and nodo.get("type") in ("con", "floating_con"):
                caja, dentro, barra = nodo["rect"], nodo["window_rect"], nodo["deco_rect"]
                cliente = (caja["x"] + dentro["x"], caja["y"] + dentro["y"], dentro["width"], dentro["height"])
                arriba = min(caja["y"], barra["y"]) if barra["height"] else caja["y"]
                marco = (caja["x"], arriba, caja["width"], caja["y"] + caja["height"] - arriba)
                halladas.append({"titulo": nodo.get("name"), "foco": nodo.get("focused"), "cliente": cliente,
                                 "marco": marco, "borde": nodo.get("border")})
            for hijo in nodo.get("nodes", []) + nodo.get("floating_nodes", []):
                recorrer(hijo)

        arbol = self.arbol()
        if arbol is not None:
            recorrer(arbol)
        return halladas

    def xdotool(self, *argumentos):
        return self.escritorio.salida(["xdotool", *argumentos]).strip()

    def mover(self, x, y):
        self.xdotool("mousemove", "--window", self.ventana, str(x), str(y))

    def clic(self, x, y, boton=1, teclas=()):
        self.xdotool(*con_teclas(teclas, ["mousemove", "--window", self.ventana, str(x), str(y),
                                          "click", str(boton)]))

    def cerrar(self):
        acabar(self.proceso)


class JuegoSway(Juego):
    """The game on sway, as the accessibility tree shows it, with its
    windows as sway tells them."""

    PLAZO = PLAZO

    def __init__(self, proceso, escritorio, sway):
        self.sway = sway
        super().__init__(proceso, escritorio)

    def en_sway(self):
        """The game's windows as sway tells them, from the bottom up."""
        return self.sway.ventanas(self.proceso.pid)

    def ventana_de(self, titulo):
        return next((v for v in self.en_sway() if v["titulo"] == titulo), None)

    def encima_y_con_teclado(self, titulo):
        """Whether the window `titulo` has the keyboard and stands above
        every other window of the game."""
        ventanas = self.en_sway()
        return bool(ventanas) and ventanas[-1]["titulo"] == titulo and ventanas[-1]["foco"]

    def activar(self):
        """Waits until sway shows the main window with the keyboard, and
        gives sway's X window the X server's keyboard."""
        assert esperar(lambda: not self.vivo() or self.encima_y_con_teclado(TITULO), PLAZO, 0.2), \
            f"sway does not show the game's window with the keyboard within {PLAZO} s: {self.en_sway()}"
        assert self.vivo(), "the game ended before showing its window"
        self.xdotool("windowfocus", self.sway.ventana)

    def punto(self, objeto, titulo=TITULO):
        """The centre of a control on the desktop: its extents count from the
        client area of its window, the window `titulo`."""
        x, y, ancho, alto = extension(objeto)
        cx, cy, _, _ = self.ventana_de(titulo)["cliente"]
        return cx + x + ancho // 2, cy + y + alto // 2

    def clic(self, objeto, boton=1, teclas=()):
        self.sway.clic(*self.punto(objeto), boton=boton, teclas=teclas)
