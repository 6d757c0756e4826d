"""Waiting for a condition with a deadline, the one way the tests of the
running program wait: they never sleep for a figure."""

import time


def esperar(condicion, limite=20.0, paso=0.05):
    """Asks condicion every `paso` seconds until it is true or `limite`
    seconds have passed; returns its last answer. The deadlines are generous:
    the tests must pass on a machine busy with other work."""
    fin = time.monotonic() + limite
    while True:
        try:
            valor = condicion()
        except Exception:  # an object that vanished while being read
            valor = None
        if valor or time.monotonic() >= fin:
            return valor
        time.sleep(paso)


def esperar_quieto(leer, vale=lambda valor: True, limite=20.0, paso=0.05, clave=lambda valor: valor,
                   parar=lambda: False):
    """Reads `leer` every `paso` seconds until two reads in a row have the
    same `clave`, the last one not None and accepted by `vale`, or until
    `parar` holds or `limite` seconds have passed: what the screen shows once
    it has settled. Returns that read (None if none settled) and the last one
    read."""
    lecturas = []

    def asentada():
        return (len(lecturas) == 2 and lecturas[-1] is not None and clave(lecturas[-1]) == clave(lecturas[-2])
                and vale(lecturas[-1]))

    def quieta():
        if parar():
            return True
        lecturas.append(leer())
        del lecturas[:-2]
        return asentada()

    esperar(quieta, limite, paso)
    ultima = lecturas[-1] if lecturas else None
    return (ultima if asentada() else None), ultima
