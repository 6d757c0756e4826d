#pragma once

#include <QPixmap>

// Reads a picture whose format is known. Naming it spares Qt from guessing,
// which loads every image plugin installed.
QPixmap CargarImagen(const QString &ruta, const char *formato);
