#pragma once

// Sets an environment variable of Qt's or of a library's for this process,
// unless the player gave it a value: the player's choice is kept.
void PonerSiFalta(const char *variable, const char *valor);
