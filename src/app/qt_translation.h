#pragma once

#include <QString>

// Qt's own texts (the file dialogs, the standard buttons of message boxes) in the language of
// a search site's edition, from the translations Qt ships (Debian: qt6-translations-l10n).
// English needs none: Qt's texts are English already.

// Installs the translation of the site's language in place of the one installed before; false
// when it cannot be loaded (the package is missing), and Qt's texts are then English.
bool UseQtTranslation(int siteIndex);

// The language whose translation is installed ("pl", ...), empty for none.
QString QtTranslationLanguage();
