"""The Orca screen reader on the test's desktop, with what it says written
to a file: speech-dispatcher of the test's own, on a socket of its own, whose
one output module (speech-dispatcher's generic one) appends each text it is
given to the file; libao, should anything be played, on its null driver.
Orca runs with settings and a home of its own on the test's session and
accessibility buses. It is started from here (python3 orca_util.py PREFS),
not as `orca`, whose start looks for another Orca of the same user anywhere
on the machine and refuses to run beside it (and `orca --replace` would end
that other one, which may be a developer's own)."""

import os
import sys
import time
from pathlib import Path

from escritorio import acabar
from espera import esperar

MODULO = """GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {habla}"
GenericCmdDependency "printf"
AddVoice "es" "MALE1" "es"
AddVoice "en" "MALE1" "en"
DefaultVoice "es"
GenericLanguage "es" "es" "utf-8"
GenericLanguage "en" "en" "utf-8"
"""

SPEECHD = """AudioOutputMethod "libao"
DefaultModule archivo
AddModule "archivo" "sd_generic" "archivo.conf"
DefaultLanguage "es"
LogLevel 3
"""

# Speech only, every key echoed, no punctuation spoken; Orca's own texts in
# Spanish (LANGUAGE), like the game's.
AJUSTES = {"enableSpeech": True, "enableBraille": False, "enableBrailleMonitor": False,
           "enableSpeechMonitor": False, "enableKeyEcho": True, "speechServerFactory": "orca.speechdispatcherfactory",
           "enableSound": False, "verbalizePunctuationStyle": 3}


class Orca:
    """Orca and its speech-dispatcher on the desktop; `habla` is the file of
    what it said, one text a line."""

    def __init__(self, escritorio, carpeta):
        self.escritorio = escritorio
        self.carpeta = carpeta
        self.habla = carpeta / "habla.txt"
        self.habla.write_text("")
        casa = carpeta / "casa"
        (casa / ".config").mkdir(parents=True)
        (casa / ".libao").write_text("default_driver=null\n")
        configuracion = carpeta / "speechd"
        (configuracion / "modules").mkdir(parents=True)
        (configuracion / "speechd.conf").write_text(SPEECHD)
        (configuracion / "modules" / "archivo.conf").write_text(MODULO.format(habla=self.habla))
        enchufe = carpeta / "speechd.sock"
        entorno = {"HOME": str(casa), "XDG_CONFIG_HOME": str(casa / ".config"),
                   "XDG_DATA_HOME": str(casa / ".local/share"), "XDG_RUNTIME_DIR": str(carpeta),
                   "SPEECHD_ADDRESS": f"unix_socket:{enchufe}", "LANGUAGE": "es", "LANG": "C.UTF-8"}
        self.speechd = escritorio.lanzar("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--communication-method", "unix_socket", "--socket-path",
            str(enchufe), "--timeout", "0", "--config-dir", str(configuracion), "--log-dir", str(carpeta)],
            entorno=entorno)
        assert esperar(enchufe.exists, 30), "speech-dispatcher opened no socket"
        self.orca = escritorio.lanzar("orca", [sys.executable, __file__, str(casa / "orca")], entorno=entorno)
        assert esperar(lambda: self.dicho(), 60), "Orca said nothing as it started"

    def lineas(self):
        return self.habla.read_text(errors="replace").splitlines()

    def dicho(self, desde=0):
        """What Orca said since mark `desde`, one text a line."""
        return "\n".join(self.lineas()[desde:])

    def marca(self):
        return len(self.lineas())

    def esperar_calma(self, segundos=1.5, limite=30):
        """Waits until Orca has said nothing new for a while; returns the mark."""
        fin = time.monotonic() + limite
        antes, desde = self.marca(), time.monotonic()
        while time.monotonic() < fin:
            time.sleep(0.1)
            ahora = self.marca()
            if ahora != antes:
                antes, desde = ahora, time.monotonic()
            elif time.monotonic() - desde >= segundos:
                break
        return antes

    def cerrar(self):
        """Ends Orca, then speech-dispatcher with its output module (each
        runs in a session of its own)."""
        for proceso in (self.orca, self.speechd):
            acabar(proceso)


def arrancar_orca(preferencias):
    """Orca's own start, without its look for other Orcas of the user."""
    from orca import debug, orca, settings_manager

    os.makedirs(preferencias, exist_ok=True)
    # Orca's own log of the events it took or dropped, beside the speech.
    debug.debugLevel = debug.LEVEL_INFO
    debug.debugFile = open(os.path.join(preferencias, "..", "..", "orca-depuracion.log"), "w")

    manager = settings_manager.getManager()
    manager.activate(preferencias, dict(AJUSTES))
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(arrancar_orca(Path(sys.argv[1])))
