#pragma once

class QMimeData;
class QTextCursor;

// Puts what the clipboard (or a drag) holds into the text box at the cursor, replacing its
// selection, in the richest format on offer: HTML, then Rich Text Format through our
// reader, then plain text. Pictures and other embedded objects are left out: in the text
// box each would be an object character that ends up inside a search phrase, which can
// never match a web page, and in the character count. One edit block, so one undo step.
void InsertPasted(QTextCursor &cursor, const QMimeData &mime);
