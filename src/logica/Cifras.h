#pragma once

#include <QString>
#include <QtGlobal>

// Number text, with no more than Qt Core.

// valor in decimal, right-aligned in a field of ancho characters; blanks in
// that field become zeros when ceros is true. A longer number is never cut.
QString RellenaCeros(quint16 valor, quint8 ancho, bool ceros);

// The clock's text for a time: each number at least two digits, with leading
// zeros, as in "01 h : 05 m : 09 s".
QString TextoReloj(int horas, int minutos, int segundos);
