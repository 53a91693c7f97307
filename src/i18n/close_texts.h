#pragma once

#include <QString>

// The question asked before the window closes on unfinished work, by search-site index
// (0..6), in the site's language.
namespace i18n {

QString CloseCaption(int index);
// running: a check is under way; unsaved: findings have not been saved since they were
// made. At least one of them is true when the question is asked.
QString CloseQuestion(int index, bool running, bool unsaved);

} // namespace i18n
