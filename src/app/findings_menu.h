#pragma once

#include "search/page_verdict.h"

#include <QList>
#include <qnamespace.h>

class QTreeWidgetItem;

// What a findings row keeps of its finding's first source, beside the sentence and the
// search address it shows: the source's address, as item data of column 0.
inline constexpr int kSourceAddressRole = Qt::UserRole;

// Keeps the first source on the row and shows it as the row's tooltip; nothing for a
// finding without sources.
void ShowFirstSource(QTreeWidgetItem *row, const QList<Source> &sources);
