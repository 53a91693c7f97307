#include "reports/highlight.h"

#include "app/korvex_window.h"
#include "app/widgets.h"
#include "search/address.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

HighlightStyle WhiteBoldOn(quint32 background)
{
    HighlightStyle style;
    // The face a fresh font object has on the system this program was designed on; the
    // window maps it to an installed look-alike.
    style.font = QFont(QStringLiteral("MS Sans Serif"));
    style.font.setPointSize(8);
    style.font.setBold(true);
    style.textColour = QColor(255, 255, 255);
    style.background = background;
    return style;
}

} // namespace

QColor ColourFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

HighlightStyle FindingStyle()
{
    return WhiteBoldOn(0x0000FF);
}

HighlightStyle QuotedHitStyle()
{
    return WhiteBoldOn(0x008000);
}

void HighlightText(QTextEdit *edit, const QString &text, const HighlightStyle &style)
{
    if (!edit || text.isEmpty())
        return;
    QTextCharFormat format;
    format.setForeground(style.textColour);
    format.setFontPointSize(style.font.pointSizeF());
    format.setFontWeight(style.font.weight());
    format.setFontItalic(style.font.italic());
    format.setFontUnderline(style.font.underline());
    format.setFontStrikeOut(style.font.strikeOut());
    format.setFontFamilies(QStringList{style.font.family()});
    format.setBackground(ColourFromBgr(style.background));

    QTextDocument *document = edit->document();
    // The document's search reads every no-break space of the text as a blank, so the
    // phrase must be written with blanks to find a sentence that holds one.
    QString phrase = text;
    phrase.replace(QChar::Nbsp, QLatin1Char(' '));
    QTextCursor last;
    // With no find flags the search ignores case and word bounds, and a found cursor
    // hands the next search its selection end, so matches never overlap.
    for (QTextCursor found = document->find(phrase, 0); !found.isNull(); found = document->find(phrase, found)) {
        found.mergeCharFormat(format);
        last = found;
    }
    if (!last.isNull())
        edit->setTextCursor(last);
}

void TKorvex1::Button6Click()
{
    HighlightText(RichEdit1, Label1zdanie, FindingStyle());
}

void TKorvex1::Button16Click()
{
    HighlightText(RichEdit1, Label1zdanie, QuotedHitStyle());
}

void TKorvex1::Button7Click()
{
    auto *row = new QTreeWidgetItem(ListView1);
    row->setText(0, Label1zdanie);
    row->setText(1, SearchAddress(SiteIndex(), memoplagiat.Line(0)));
    m_findingsUnsaved = true;
    const int rows = ListView1->topLevelItemCount();
    labelplagiatow->setText(QString::number(rows));
    Label1zdanie.clear();
    Gauge1->SetProgress(rows);
    Gauge2->SetProgress(rows);
    ProgressBar1->SetPosition(Memoplagiat2.Count());
    if (rows > 0)
        BitBtn3->setEnabled(true);
}
