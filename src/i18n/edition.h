#pragma once

#include <QStringList>

// The start-up edition follows the user's language: Polish for a user whose first
// language is Polish, English for everyone else. uiLanguages is the user's list of
// languages, most wanted first, as the system's locale gives it (QLocale::uiLanguages).
bool EnglishEditionFor(const QStringList &uiLanguages);
