#pragma once

#include "search/page_verdict.h"

#include <QList>
#include <qnamespace.h>

class QTreeWidgetItem;

struct Finding;

// What a findings row keeps beside the sentence and the address it shows, as item data of
// column 0: the address of its source (the result that shows the sentence, or the first
// result), and the search address.
inline constexpr int kSourceAddressRole = Qt::UserRole;
inline constexpr int kSearchAddressRole = Qt::UserRole + 1;

// A found sentence's row: the sentence and its search address; its source is the result
// that shows it, and the tooltip shows that result's text with the sentence's words in bold
// and its address, and the engine that found it (siteIndex chooses the language).
void ShowFinding(QTreeWidgetItem *row, const Finding &finding, int siteIndex);
// A possible match's row, in a style of its own: the sentence and the first result's
// address; the tooltip says it is not counted. siteIndex chooses the language.
void ShowPossibleMatch(QTreeWidgetItem *row, const Finding &match, int siteIndex);
