#pragma once

#include <QByteArray>
#include <QString>

// How many leading bytes NeedsConverter wants to see.
constexpr int kDocumentSniffBytes = 4096;

// Whether a file must go through the document converter to be shown as meant (Word,
// OpenDocument, WordPerfect, HTML and the like), or our own plain reading shows it
// (Rich Text Format, plain text). The content decides first: a Word file saved under a
// .txt name still needs the converter, and an RTF file named .doc does not. The name
// decides only for content we do not recognise.
bool NeedsConverter(const QString &path, const QByteArray &firstBytes);
