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
