#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// Where a document to load comes from besides the open dialog: the file a desktop hands
// over on the command line, or a file dropped from a file manager.

// The local file a drag carries (the first one, when several are dragged), or an empty
// text when it carries none: text, a web address or a picture are not files to load.
QString DroppedLocalFile(const QMimeData *mime);

// The document named on the command line (the arguments without the program's name), as
// an absolute path; an empty text when none is named. A file: address is taken as its
// local path, so launchers that hand over addresses work too. Options that this program
// does not know are left to the caller; "--" ends the options, so a file whose name
// begins with "-" can still be named.
QString DocumentArgument(const QStringList &arguments, const QString &workingFolder);
