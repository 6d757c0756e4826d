#pragma once

// Every text of the game is Spanish, so Qt's own texts (the edit menu of the
// cells, the buttons of the message box) are shown in Spanish too, whatever
// the desktop's language. Returns false when Qt's Spanish translation is not
// installed; the texts then stay in English.
bool TraducirQtAlEspanol();
