#include "reports/results_file.h"


#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

QString ResultsField(const QString &field)
{
    QString out = field;
    static const QString kFormulaStarts = QStringLiteral("=+-@");
    if (!out.isEmpty() && kFormulaStarts.contains(out.front()))
        out.prepend(QLatin1Char('\''));
    const bool needsQuotes = out.contains(QLatin1Char(';')) || out.contains(QLatin1Char('\r')) ||
                             out.contains(QLatin1Char('\n')) || out.startsWith(QLatin1Char('"'));
    if (needsQuotes) {
        out.replace(QLatin1String("\""), QLatin1String("\"\""));
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    return out;
}

namespace {

// Every character Windows-1250 holds, with its byte.
const QHash<char16_t, char> &Windows1250Table()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            if (decoded.size() == 1 && decoded != QChar::ReplacementCharacter)
                t.insert(decoded.at(0).unicode(), byte);
        }
        return t;
    }();
    return table;
}

// Letters that do not decompose but have a plain spelling.
QString PlainSpelling(char32_t c)
{
    switch (c) {
    case U'œ': return QStringLiteral("oe");
    case U'Œ': return QStringLiteral("OE");
    case U'æ': return QStringLiteral("ae");
    case U'Æ': return QStringLiteral("AE");
    case U'ø': return QStringLiteral("o");
    case U'Ø': return QStringLiteral("O");
    case U'ı': return QStringLiteral("i");
    default: return QString();
    }
}

} // namespace

QByteArray Windows1250Bytes(const QString &text)
{
    const QHash<char16_t, char> &table = Windows1250Table();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (const auto found = table.constFind(c.unicode()); found != table.cend()) {
            out += *found;
            continue;
        }
        if (c.isMark())
            continue; // a combining accent: the letter before it has been written already
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        // The nearest letter: the base letters of the character's decomposition (à is a and
        // a grave accent, ﬁ is f and i) that the code page holds, its marks left out.
        QString nearest = PlainSpelling(code);
        if (nearest.isEmpty()) {
            const QString decomposed = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_KD);
            for (const QChar part : decomposed) {
                if (part.isMark())
                    continue;
                if (!table.contains(part.unicode()) || decomposed == QString::fromUcs4(&code, 1)) {
                    nearest.clear();
                    break;
                }
                nearest += part;
            }
        }
        if (nearest.isEmpty()) {
            out += '?';
            continue;
        }
        for (const QChar part : std::as_const(nearest))
            out += table.value(part.unicode(), '?');
    }
    return out;
}

QString ResultsAddress(const QString &address)
{
    const QHash<char16_t, char> &table = Windows1250Table();
    QString out;
    out.reserve(address.size());
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c == QLatin1Char(';')) {
            out += QLatin1String("%3B");
            continue;
        }
        if (table.contains(c.unicode()) && !c.isSurrogate()) {
            out += c;
            continue;
        }
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < address.size() && address.at(i + 1).isLowSurrogate())
            length = 2;
        for (const char byte : address.mid(i, length).toUtf8())
            out += QLatin1Char('%') + QString::number(uchar(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        i += length - 1;
    }
    return out;
}

QByteArray ResultsFileBytes(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(ResultsField(i == 0 ? row.at(i) : ResultsAddress(row.at(i))));
        text += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    // The sentences came from a Windows-1250 world and the spreadsheets our users open the
    // file with still expect it.
    return Windows1250Bytes(text);
}

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is the truncated file we avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // The explicit flush matters: commit() renames the temporary file over the target
    // even when flushing its buffer failed (seen with a full disk), which would put a
    // truncated file in place of the good one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

int ResultsRowsMissingFrom(const QByteArray &earlier, const QByteArray &replacement)
{
    QHash<QByteArray, int> kept;
    for (const QByteArray &line : replacement.split('\n'))
        if (!line.trimmed().isEmpty())
            ++kept[line.trimmed()];
    int missing = 0;
    for (const QByteArray &line : earlier.split('\n')) {
        const QByteArray row = line.trimmed();
        if (row.isEmpty())
            continue;
        if (kept.value(row) > 0)
            --kept[row];
        else
            ++missing;
    }
    return missing;
}
