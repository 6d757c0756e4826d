"""The titles of the game's windows, as the player reads them on their
title bars and a screen reader on the accessibility tree."""

# The main window.
TITULO = "Sudoku (por Quelmo)"
# The completion message.
TITULO_MENSAJE = "Sodoku"
# The dialog that holds the dedication.
TITULO_DEDICATORIA = "So doku"
