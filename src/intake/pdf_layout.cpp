#include "intake/pdf_layout.h"

#include "intake/wrapped_lines.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Line = PdfLayout::Line;

// Shares of a line's height (its font size, near enough) that the rules measure with.
constexpr qreal kMarkerHeight = 0.8;  // a note marker is set smaller than this
constexpr qreal kMarkerRaise = 0.15;  // and stands at least this much above the line
constexpr qreal kSpaceWidth = 0.2;    // a blank, at the least
constexpr qreal kHairSpace = 0.15;    // less than any blank
constexpr qreal kIndent = 0.5;        // an indent, at the least
constexpr qreal kSizeChange = 0.2;    // another size of type
constexpr qreal kNoteHeight = 0.85;   // notes are set smaller than the body
constexpr qreal kParagraphGap = 1.3;  // times the usual distance of two lines
constexpr qreal kMarginBand = 0.2;    // of the page's height, where heads and feet stand
constexpr int kMarginLines = 3;       // lines from the top or the bottom that may be heads
constexpr qreal kSamePlace = 0.01;    // of the page's height
constexpr qreal kMinColumn = 8;       // line heights: no column of text is narrower (a table's may)
constexpr qreal kPieceGap = 0.8;      // line heights: a gap in a line wider than any blank
constexpr qreal kSetInQuote = 1.5;    // body line heights: a paragraph set in this far stands apart
constexpr qreal kSmallerQuote = 0.07; // of the body's size: a paragraph set this much smaller
constexpr qreal kMostSetIn = 0.3;     // of its column's width: set in further, it is a column of its own

bool IsMarkerText(QStringView text)
{
    if (text.isEmpty() || text.size() > 3)
        return false;
    static const QString signs = QStringLiteral("*\u2020\u2021\u00a7");
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || signs.contains(c); });
}

bool StartsWithBullet(const QString &text)
{
    static const QString bullets =
        QStringLiteral("\u2022\u25e6\u25aa\u2023\u2043\u25cf\u25a0\u25a1\u25cb\u27a2\uf0b7");
    return !text.isEmpty() && bullets.contains(text.front());
}

// A list item's or a heading's number opening a line: what a line's first word is.
void Classify(Line &line)
{
    line.opensItem = line.heading = false;
    if (line.text.isEmpty())
        return;
    if (StartsWithBullet(line.text)) {
        line.opensItem = true;
        return;
    }
    const QStringView first =
        QStringView(line.text).first(std::max<qsizetype>(0, line.text.indexOf(QLatin1Char(' '))));
    if (first.isEmpty() || first.size() == line.text.size())
        return;
    const QChar next = line.text[first.size() + 1];
    static const QRegularExpression item(QStringLiteral("^\\(?(\\d{1,3}|[a-z]|[ivx]{1,4})[.)]$"));
    static const QRegularExpression section(QStringLiteral("^(\\d{1,2}(\\.\\d{1,2})+\\.?|\\d{1,2})$"));
    if (item.match(first).hasMatch())
        line.opensItem = true;
    else if (section.match(first).hasMatch() && next.isUpper())
        line.heading = true;
}

// An item's text without its bullet or number: what a converted document's list gives, and
// what is searched.
Line WithoutMarker(Line line)
{
    qsizetype at = StartsWithBullet(line.text) ? 1 : line.text.indexOf(QLatin1Char(' '));
    while (at >= 0 && at < line.text.size() && line.text[at].isSpace())
        ++at;
    if (at > 0 && at < line.text.size())
        line.text = line.text.sliced(at);
    return line;
}

Line MakeLine(QList<PdfWord> words)
{
    Line line;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString &text = words[i].text;
        // A soft hyphen closing the line still says that its word goes on below.
        const bool softEnd = i + 1 == words.size() && text.endsWith(QChar(0x00AD));
        text = PlainLetters(text);
        if (softEnd)
            text += QChar(0x00AD);
    }
    words.removeIf([](const PdfWord &w) { return w.text.trimmed().isEmpty(); });
    if (words.isEmpty())
        return line;

    qreal height = 0;
    for (const PdfWord &w : std::as_const(words))
        height = std::max(height, w.box.height());
    qreal baseline = 0;
    for (const PdfWord &w : std::as_const(words))
        if (w.box.height() >= 0.9 * height)
            baseline = std::max(baseline, w.box.bottom());
    for (qsizetype i = 0; i < words.size();) {
        const PdfWord &w = words[i];
        const bool marker = IsMarkerText(w.text) && w.box.height() < kMarkerHeight * height &&
                            w.box.bottom() < baseline - kMarkerRaise * height;
        if (!marker) {
            ++i;
            continue;
        }
        if (i > 0)
            words[i - 1].spaceAfter = words[i - 1].spaceAfter || w.spaceAfter;
        else
            line.opensNote = true;
        words.removeAt(i);
    }
    if (words.isEmpty())
        return line;

    // A hyphen that closes a line, set a hair from its word (as justified lines may set it),
    // belongs to that word.
    if (words.size() >= 2) {
        const PdfWord &last = words.back();
        PdfWord &before = words[words.size() - 2];
        if (last.text.size() == 1 && IsBreakingHyphen(last.text[0]) &&
            last.box.left() - before.box.right() <
                kHairSpace * std::max(last.box.height(), before.box.height()))
            before.spaceAfter = false;
    }
    bool inFirstWord = true;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord &w = words[i];
        line.text += w.text;
        if (w.spaceAfter && i + 1 < words.size())
            line.text += QLatin1Char(' ');
        line.box = line.box.isNull() ? w.box : line.box.united(w.box);
        line.height = std::max(line.height, w.box.height());
        if (inFirstWord)
            line.firstWordWidth += w.box.width();
        else if (line.textLeft == 0)
            line.textLeft = w.box.left();
        inFirstWord = inFirstWord && !w.spaceAfter;
    }
    if (line.textLeft == 0)
        line.textLeft = line.box.left();
    Classify(line);
    return line;
}

QList<Line> BuildLines(const PdfPage &page)
{
    QList<Line> lines;
    QList<PdfWord> current;
    const auto flush = [&] {
        if (current.isEmpty())
            return;
        Line line = MakeLine(std::move(current));
        current.clear();
        if (!line.text.isEmpty())
            lines.append(std::move(line));
    };
    // Words far apart on one printed line may stand in two columns or in the cells of a
    // table: the cut into blocks decides, and puts the pieces of one line back together. A
    // justified line spreads all its blanks alike, however wide; a gap between columns or
    // cells is far wider than the line's narrowest.
    QList<PdfWord> printed;
    const auto split = [&] {
        qreal narrowest = 1e9;
        for (qsizetype i = 1; i < printed.size(); ++i)
            narrowest = std::min(narrowest, printed[i].box.left() - printed[i - 1].box.right());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            if (i > 0) {
                const QRectF &last = printed[i - 1].box, &box = printed[i].box;
                const qreal gap = box.left() - last.right();
                const qreal h = std::max(last.height(), box.height());
                if ((gap > kPieceGap * h && gap > 3 * std::max<qreal>(narrowest, 0.1 * h)) ||
                    box.right() < last.left())
                    flush();
            }
            current.append(printed[i]);
        }
        flush();
        printed.clear();
    };
    for (const PdfWord &word : page.words) {
        printed.append(word);
        if (word.lineEnd)
            split();
    }
    split();
    return lines;
}

// The text of a head or a foot with its numbers made alike, so that "3" and "4", or
// "Page 3 of 9" and "Page 4 of 9", are the same line.
QString RunningKey(const QString &text)
{
    QString key;
    bool inNumber = false;
    for (const QChar c : text.simplified().toLower()) {
        if (c.isDigit()) {
            if (!inNumber)
                key += QLatin1Char('#');
            inNumber = true;
            continue;
        }
        inNumber = false;
        key += c;
    }
    static const QString roman = QStringLiteral("ivxlcdm");
    if (!key.isEmpty() && key.size() <= 6 &&
        std::all_of(key.begin(), key.end(), [](QChar c) { return roman.contains(c); }))
        return QStringLiteral("#");
    return key;
}

struct Placed
{
    int page;
    qreal y;
    bool outermost; // the page's first or last line
    qreal height;
};

// Which lines of which pages are running heads or feet.
QList<QList<bool>> RunningLines(const QList<QSizeF> &sizes, const QList<QList<Line>> &pages)
{
    QList<QList<bool>> running;
    QHash<QString, QList<Placed>> places;
    QList<QList<QString>> keys;
    QList<QList<bool>> outer; // the page's first or last line
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<Line> &lines = pages[p];
        running.append(QList<bool>(lines.size(), false));
        QList<QString> pageKeys(lines.size());
        QList<bool> pageOuter(lines.size(), false);
        QList<qreal> tops;
        for (const Line &line : lines)
            tops.append(line.box.top());
        std::sort(tops.begin(), tops.end());
        const qreal height = sizes[p].height();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qreal top = lines[i].box.top();
            const qsizetype rank = std::lower_bound(tops.begin(), tops.end(), top) - tops.begin();
            const qreal centre = lines[i].box.center().y();
            const bool head = rank < kMarginLines && centre < kMarginBand * height;
            const bool foot = rank >= tops.size() - kMarginLines && centre > (1 - kMarginBand) * height;
            if (!head && !foot)
                continue;
            pageKeys[i] = RunningKey(lines[i].text);
            pageOuter[i] = rank == 0 || rank == tops.size() - 1;
            places[pageKeys[i]].append({int(p), centre, pageOuter[i], lines[i].height});
        }
        keys.append(pageKeys);
        outer.append(pageOuter);
    }
    const int pageCount = int(pages.size());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const qreal tolerance = std::max<qreal>(3, kSamePlace * sizes[p].height());
        for (qsizetype i = 0; i < keys[p].size(); ++i) {
            if (keys[p][i].isNull())
                continue;
            const qreal y = pages[p][i].box.center().y();
            // Places come page by page, so a page seen already is the last one seen.
            QList<int> seen;
            bool nextToIt = false;
            for (const Placed &other : std::as_const(places[keys[p][i]])) {
                // A title set larger where the heads stand is no head (a document's first page).
                if (std::abs(other.y - y) > tolerance ||
                    std::abs(other.height - pages[p][i].height) >
                        kSizeChange * std::max(other.height, pages[p][i].height))
                    continue;
                if (other.page != p && other.outermost && std::abs(other.page - p) <= 2)
                    nextToIt = true;
                if (seen.isEmpty() || seen.back() != other.page)
                    seen.append(other.page);
            }
            const bool outermost = outer[p][i];
            const int count = int(seen.size());
            const int sameParity =
                int(std::count_if(seen.begin(), seen.end(), [&](int q) { return q % 2 == p % 2; }));
            const int parityPages = (pageCount + (p % 2 == 0 ? 1 : 0)) / 2;
            // A chapter's own head runs over its pages only: the outermost line of a page, as on
            // the page before or after it (or the one but, as books alternate heads), is one too.
            // On two other pages at the least: a line that two pages share may be anything.
            running[p][i] = count >= 3 && (2 * count >= pageCount || 2 * sameParity >= parityPages ||
                                           (outermost && nextToIt));
        }
    }
    return running;
}

// The lines of one column of one band, read from the top.
struct Run
{
    QList<Line> lines;
    qreal left = 0, right = 0;
    int band = 0; // 1 where nothing of the page stands below the run
};

void Measure(Run &run)
{
    if (run.lines.isEmpty())
        return;
    run.left = run.lines.front().box.left();
    run.right = run.lines.front().box.right();
    for (const Line &line : std::as_const(run.lines)) {
        run.left = std::min(run.left, line.box.left());
        run.right = std::max(run.right, line.box.right());
    }
}

// Lines of one block sorted from the top; pieces of one printed line (the PDF library splits
// a line at a wide gap, and so does BuildLines) put back together from the left.
QList<Line> ColumnLines(QList<Line> lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const Line &a, const Line &b) { return a.box.top() < b.box.top(); });
    QList<QList<Line>> rows;
    for (Line &line : lines) {
        if (!rows.isEmpty()) {
            QList<Line> &row = rows.back();
            const Line &first = row.front();
            const qreal h = std::max(first.height, line.height);
            const bool beside = std::none_of(row.begin(), row.end(), [&](const Line &piece) {
                return line.box.left() < piece.box.right() && line.box.right() > piece.box.left();
            });
            if (std::abs(first.box.center().y() - line.box.center().y()) < 0.3 * h && beside) {
                row.append(std::move(line));
                continue;
            }
        }
        rows.append({std::move(line)});
    }
    QList<Line> merged;
    for (QList<Line> &row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const Line &a, const Line &b) { return a.box.left() < b.box.left(); });
        Line joined = row.front();
        for (qsizetype i = 1; i < row.size(); ++i) {
            if (i == 1 && !joined.text.contains(QLatin1Char(' ')))
                joined.textLeft = row[i].box.left();
            joined.text += QLatin1Char(' ') + row[i].text;
            joined.box = joined.box.united(row[i].box);
            joined.height = std::max(joined.height, row[i].height);
        }
        if (row.size() > 1)
            Classify(joined);
        merged.append(std::move(joined));
    }
    return merged;
}

qreal MedianHeight(const QList<Line> &lines)
{
    QList<qreal> heights;
    for (const Line &line : lines)
        heights.append(line.height);
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

// Vertical strips of white between columns: x ranges that at most `allowed` lines cross, with
// at least `least` lines standing side by side on both sides, each side a column's width.
QList<std::pair<qreal, qreal>> Gutters(const QList<Line> &lines, int allowed, int least)
{
    if (lines.size() < 2 * least)
        return {};
    qreal minX = lines.front().box.left(), maxX = lines.front().box.right();
    for (const Line &line : lines) {
        minX = std::min(minX, line.box.left());
        maxX = std::max(maxX, line.box.right());
    }
    const qreal em = MedianHeight(lines);
    const qreal minWidth = std::max<qreal>(4, 0.5 * em);
    // A list's bullets or numbers, or a heading's number, stand apart from their text, but
    // no column is that narrow.
    const qreal minColumn = kMinColumn * em;
    const int bins = int(std::ceil(maxX - minX)) + 1;
    if (bins > 100000)
        return {};
    QList<int> cover(bins + 1, 0);
    for (const Line &line : lines) {
        const int from = std::clamp(int(std::floor(line.box.left() - minX)), 0, bins);
        const int to = std::clamp(int(std::ceil(line.box.right() - minX)), 0, bins);
        ++cover[from];
        --cover[to];
    }
    for (int b = 1; b <= bins; ++b)
        cover[b] += cover[b - 1];
    QList<std::pair<qreal, qreal>> candidates;
    for (int b = 0; b < bins;) {
        if (cover[b] > allowed) {
            ++b;
            continue;
        }
        int e = b;
        while (e < bins && cover[e] <= allowed)
            ++e;
        if (b > 0 && e < bins && e - b >= minWidth)
            candidates.append({minX + b, minX + e});
        b = e;
    }
    // Columns too narrow for text, or with too few lines side by side, lose the narrower
    // strip beside them, until every column between the strips left is one.
    for (bool changed = true; changed && !candidates.isEmpty();) {
        changed = false;
        for (qsizetype i = 0; i <= candidates.size() && !changed; ++i) {
            const qreal from = i == 0 ? minX : candidates[i - 1].second;
            const qreal to = i == candidates.size() ? maxX : candidates[i].first;
            int count = 0;
            qreal top = 1e9, bottom = -1e9;
            for (const Line &line : lines)
                if (line.box.left() >= from - 1 && line.box.right() <= to + 1) {
                    ++count;
                    top = std::min(top, line.box.top());
                    bottom = std::max(bottom, line.box.bottom());
                }
            // Side by side with the column before it.
            bool beside = true;
            if (i > 0) {
                const qreal before = i == 1 ? minX : candidates[i - 2].second;
                beside = std::any_of(lines.begin(), lines.end(), [&](const Line &line) {
                    return line.box.left() >= before - 1 && line.box.right() <= from &&
                           line.box.top() < bottom && line.box.bottom() > top;
                });
            }
            if (to - from >= minColumn && count >= least && beside)
                continue;
            // The narrower of the strips on either side goes.
            qsizetype drop = i == candidates.size() ? i - 1 : i;
            if (i > 0 && i < candidates.size() &&
                candidates[i - 1].second - candidates[i - 1].first <
                    candidates[i].second - candidates[i].first)
                drop = i - 1;
            if (!beside)
                drop = i - 1;
            candidates.removeAt(drop);
            changed = true;
        }
    }
    return candidates;
}

bool Crosses(const Line &line, const std::pair<qreal, qreal> &gutter)
{
    const qreal middle = (gutter.first + gutter.second) / 2;
    return line.box.left() < middle && line.box.right() > middle;
}

QList<QList<Line>> SplitAtGutters(const QList<Line> &lines, const QList<std::pair<qreal, qreal>> &gutters)
{
    QList<QList<Line>> columns(gutters.size() + 1);
    for (const Line &line : lines) {
        qsizetype column = 0;
        while (column < gutters.size() && line.box.center().x() > gutters[column].second)
            ++column;
        columns[column].append(line);
    }
    columns.removeIf([](const QList<Line> &c) { return c.isEmpty(); });
    return columns;
}

// The recursive cut of a part of a page into blocks by its white space, each block a list of
// lines read from the top:
//   1. where a strip of white from the part's top to its bottom would run but for a few
//      lines across it (a title, a paragraph or a picture over two columns), the part is cut
//      across above and below those lines into bands, each cut again, read from the top;
//   2. failing that, a strip of white from the part's top to its bottom splits it into
//      columns, each cut again, read left to right;
//   3. failing that, the gaps between lines wider than those within a paragraph cut it
//      across into bands, where a band with a strip of white in it stands alone (a page of
//      three columns over one of two, under a title, over a list);
//   4. what is left is one block.
void Cut(QList<Line> lines, QList<QList<Line>> &blocks, int depth = 0)
{
    if (lines.isEmpty())
        return;
    if (lines.size() < 4 || depth > 64) {
        blocks.append(std::move(lines));
        return;
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line &a, const Line &b) { return a.box.top() < b.box.top(); });
    const QList<std::pair<qreal, qreal>> loose = Gutters(lines, int(lines.size() / 10), 3);
    if (!loose.isEmpty()) {
        QList<QList<Line>> bands;
        bool lastSpans = false;
        for (const Line &line : lines) {
            const bool spans =
                std::any_of(loose.begin(), loose.end(), [&](const auto &g) { return Crosses(line, g); });
            // Lines from the top: each run of lines across a strip, or beside it, a band.
            if (bands.isEmpty() || spans != lastSpans)
                bands.append(QList<Line>());
            bands.back().append(line);
            lastSpans = spans;
        }
        if (bands.size() > 1) {
            for (QList<Line> &band : bands)
                Cut(std::move(band), blocks, depth + 1);
            return;
        }
    }
    const QList<std::pair<qreal, qreal>> strict = Gutters(lines, 0, 2);
    if (!strict.isEmpty()) {
        for (QList<Line> &column : SplitAtGutters(lines, strict))
            Cut(std::move(column), blocks, depth + 1);
        return;
    }
    // Gaps between the lines from the top: where nothing stands from one line's bottom to
    // the next line's top, wider than the white between the lines of a paragraph (a justified
    // line that the PDF library gives word by word must not be taken for columns).
    QList<qreal> between;
    QList<std::pair<qreal, qsizetype>> gaps; // height, first line below
    qreal bottom = lines.front().box.bottom();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        between.append(std::max<qreal>(0, lines[i].box.top() - lines[i - 1].box.bottom()));
        if (lines[i].box.top() > bottom)
            gaps.append({lines[i].box.top() - bottom, i});
        bottom = std::max(bottom, lines[i].box.bottom());
    }
    const qreal em = MedianHeight(lines);
    std::nth_element(between.begin(), between.begin() + between.size() / 2, between.end());
    const qreal least = std::max(0.5 * em, 1.8 * between[between.size() / 2]);
    // Cut across at every such gap; the bands with columns stand alone, the others that
    // follow one another are one block again.
    QList<QList<Line>> bands;
    QList<bool> columned;
    qsizetype from = 0;
    const auto band = [&](qsizetype to) {
        QList<Line> part = lines.mid(from, to - from);
        const bool columns =
            !Gutters(part, 0, 2).isEmpty() || !Gutters(part, int(part.size() / 10), 3).isEmpty();
        if (!bands.isEmpty() && !columns && !columned.back()) {
            bands.back() += part;
        } else {
            bands.append(std::move(part));
            columned.append(columns);
        }
        from = to;
    };
    std::sort(gaps.begin(), gaps.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    for (const auto &[height, at] : gaps)
        if (height >= least)
            band(at);
    band(lines.size());
    if (bands.size() > 1) {
        for (QList<Line> &part : bands)
            Cut(std::move(part), blocks, depth + 1);
        return;
    }
    blocks.append(std::move(lines));
}

// The page's lines in reading order, as runs: blocks of the cut, each from the top. Runs
// with nothing under them on the page stand in its last band, where the notes are.
QList<Run> ReadingOrder(QList<Line> lines)
{
    QList<QList<Line>> blocks;
    Cut(std::move(lines), blocks);
    QList<Run> runs;
    for (QList<Line> &block : blocks) {
        Run run;
        run.lines = ColumnLines(std::move(block));
        Measure(run);
        runs.append(std::move(run));
    }
    for (Run &run : runs) {
        const qreal bottom = run.lines.back().box.bottom();
        const qreal left = run.left, right = run.right;
        const bool below = std::any_of(runs.begin(), runs.end(), [&](const Run &other) {
            return other.lines.front().box.top() >= bottom && other.left < right && other.right > left;
        });
        run.band = below ? 0 : 1;
    }
    return runs;
}

// The note's own number at the start of a line of notes ("1See", "2 The"), which the
// source's note marker stands for.
void DropNoteNumber(Line &line)
{
    const QString &text = line.text;
    qsizetype digits = 0;
    while (digits < text.size() && digits < 4 && text[digits].isDigit())
        ++digits;
    if (digits == 0 || digits > 3)
        return;
    if (digits == text.size() || text[digits].isSpace()) {
        line.text = text.mid(digits).trimmed();
        line.opensNote = true;
    } else if (text[digits].isUpper()) {
        line.text = text.mid(digits);
        line.opensNote = true;
    }
}

// A note's number left on a line of its own, set smaller than the lines around it: it
// stands for nothing of the text.
bool IsLoneNoteNumber(const Line &line, const QList<Line> &page)
{
    if (line.text.isEmpty() || line.text.size() > 3 ||
        !std::all_of(line.text.begin(), line.text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    qreal tallest = 0;
    for (const Line &other : page)
        if (std::abs(other.box.center().y() - line.box.center().y()) < 3 * line.height && &other != &line)
            tallest = std::max(tallest, other.height);
    return line.height < kMarkerHeight * tallest || line.opensNote;
}

struct Measures
{
    qreal bodyHeight = 0;
    qreal pitch = 0; // from the top of one line of a paragraph to the next
};

bool SizeChanges(const Line &a, const Line &b)
{
    return std::abs(a.height - b.height) > kSizeChange * std::max(a.height, b.height);
}

bool EndsInWordHyphen(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return IsSoftHyphen(last) || ((IsBreakingHyphen(last) || last == QChar(0x2011)) && text.size() >= 2 &&
                                  text[text.size() - 2].isLetter());
}

// The next line's first word would have fitted at the end of this one.
bool WouldHaveFitted(const Line &line, qreal right, const Line &next)
{
    if (EndsInWordHyphen(line.text))
        return false;
    return right - line.box.right() > next.firstWordWidth + kSpaceWidth * line.height;
}

// The right edge that line i of a run wrapped at: the furthest right of it, the line above it
// and the line below it. A quotation or a list set narrower than the column wraps at its own
// edge, not the column's.
qreal LocalRight(const Run &run, qsizetype i)
{
    qreal right = run.lines[i].box.right();
    for (qsizetype j = std::max<qsizetype>(0, i - 1); j < std::min(run.lines.size(), i + 2); ++j)
        right = std::max(right, run.lines[j].box.right());
    return right;
}

// A heading is short: a line of running text that starts with a number runs to the edge.
bool IsHeading(const Line &line, qreal right)
{
    return line.heading && right - line.box.right() > 2 * line.height;
}

// Between lines i - 1 and i of a run. A bullet opens a paragraph (a list's item); the lines
// after it, set in as far as its text, go on with it.
bool BreaksWithin(const Run &run, qsizetype i, const Measures &m)
{
    const Line &a = run.lines[i - 1];
    const Line &b = run.lines[i];
    const qreal h = std::max(a.height, b.height);
    const bool indented = b.box.left() - a.box.left() > kIndent * h && !a.opensItem;
    return b.opensNote || b.opensItem || IsHeading(b, LocalRight(run, i)) ||
           IsHeading(a, LocalRight(run, i - 1)) || SizeChanges(a, b) ||
           b.box.top() - a.box.top() > kParagraphGap * m.pitch || indented ||
           WouldHaveFitted(a, LocalRight(run, i - 1), b);
}

// Line i of a run, set in from line i - 1, would go on the paragraph of that line but for
// the indent: the line before ran to the edge, and no more space stands between them than
// between lines of a paragraph.
bool IsHangingRest(const Run &run, qsizetype i, const Measures &m)
{
    const Line &a = run.lines[i - 1];
    const Line &b = run.lines[i];
    return b.box.left() - a.box.left() > kIndent * std::max(a.height, b.height) && !a.opensItem &&
           !b.opensNote && !SizeChanges(a, b) && b.box.top() - a.box.top() <= kParagraphGap * m.pitch &&
           !WouldHaveFitted(a, LocalRight(run, i - 1), b);
}

// A block of one line (a title, a heading) tells no width of its own: the block it would go
// on in does.
// A list item's lines go on at its text's edge (hang) on the next page or column too.
bool BreaksAcross(const Line &a, const Run &from, const Line &b, const Run &to, std::optional<qreal> hang)
{
    const qreal right =
        std::max(LocalRight(from, from.lines.size() - 1), a.box.left() + (to.right - to.left));
    const qreal edge = hang && b.box.left() >= *hang - kIndent * b.height ? *hang : to.left;
    return b.opensNote || b.opensItem || IsHeading(b, to.right) || IsHeading(a, right) || SizeChanges(a, b) ||
           b.box.left() - edge > kIndent * b.height || WouldHaveFitted(a, right, b);
}

// Set smaller than the body: a figure's text, a table's, a caption.
bool IsFloat(const Line &line, const Measures &m)
{
    return line.height < (1 - kSizeChange) * m.bodyHeight;
}

// A caption's opening word and number, in the six languages.
bool IsCaption(const QString &text)
{
    static const QRegularExpression caption(QStringLiteral(
        "^(Figure|Fig\\.|Table|Tab\\.|Rysunek|Rys\\.|Tabela|Wykres|Abbildung|Abb\\.|Tabelle|Figura|Tabella|"
        "Tableau|Tabla|Gr\u00e1fico)\\s*[0-9IVX]+[.:]"));
    return caption.match(text).hasMatch();
}

qreal Median(QList<qreal> values, qreal otherwise)
{
    if (values.isEmpty())
        return otherwise;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Joins the lines of paragraphs as they come, and hands each paragraph out once it ends;
// notes wait for the paragraph that their page interrupted. Of a paragraph of the running
// text it keeps how its lines stand against the edge of their column and how large they
// are set, for the block quotations; notes, floats, list items and headings are set as
// the body, whatever their size.
class ParagraphWriter
{
public:
    explicit ParagraphWriter(const WordLexicon &lexicon, qreal bodyHeight = 0)
        : m_lexicon(lexicon), m_bodyHeight(bodyHeight)
    {
    }

    // column: the run the line stands in; none for a line set as the body.
    void Start(const Line &line, const Run *column = nullptr)
    {
        End();
        m_text = line.text;
        m_last = line.text;
        m_shaped = column != nullptr;
        m_width = column ? column->right - column->left : 0;
        m_lines = 0;
        m_firstOffset = m_least = m_most = 0;
        m_heights = m_chars = 0;
        Measure(line, column);
    }
    void Continue(const Line &line, const Run *column = nullptr)
    {
        const LineJoint joint = JoinOf(m_last, line.text, m_lexicon);
        m_text.chop(joint.dropAtEnd);
        m_text += joint.glue;
        m_text += QStringView(line.text).sliced(joint.dropAtStart);
        m_last = line.text;
        Measure(line, column);
    }
    void AddNotes(const QList<PdfParagraph> &notes) { m_notes += notes; }
    void End()
    {
        if (!m_text.trimmed().isEmpty())
            m_out.append({m_text, SetIn(), SizeShare()});
        m_text.clear();
        m_shaped = false;
        m_out += m_notes;
        m_notes.clear();
    }
    QList<PdfParagraph> Take()
    {
        End();
        return std::move(m_out);
    }

private:
    void Measure(const Line &line, const Run *column)
    {
        if (!m_shaped)
            return;
        if (!column) { // a paragraph that goes on after a float or a list is set as the body
            m_shaped = false;
            return;
        }
        const qreal offset = line.box.left() - column->left;
        if (m_lines == 0) {
            m_firstOffset = offset;
        } else if (m_lines == 1) {
            m_least = m_most = offset;
        } else {
            m_least = std::min(m_least, offset);
            m_most = std::max(m_most, offset);
        }
        ++m_lines;
        m_heights += line.height * line.text.size();
        m_chars += line.text.size();
    }
    // How far the paragraph's lines stand in from their column's edge: its first line may be
    // indented or hang, the others start at one place. One line alone cannot tell a set-in
    // paragraph from a first-line indent, nor centred lines a margin; and lines set in by
    // a good part of their block's width are a column of their own that the cut took
    // together with a wider block above it.
    qreal SetIn() const
    {
        if (!m_shaped || m_lines < 2 || m_most - m_least > kIndent * m_bodyHeight)
            return 0;
        const qreal in = std::min(m_firstOffset, m_least);
        return in >= kSetInQuote * m_bodyHeight && in <= kMostSetIn * m_width ? in : 0;
    }
    qreal SizeShare() const
    {
        if (!m_shaped || m_chars == 0 || m_bodyHeight <= 0)
            return 1;
        const qreal share = m_heights / m_chars / m_bodyHeight;
        return share < 1 - kSmallerQuote ? share : 1;
    }

    const WordLexicon &m_lexicon;
    qreal m_bodyHeight;
    QString m_text, m_last;
    QList<PdfParagraph> m_notes, m_out;
    bool m_shaped = false;
    qreal m_width = 0;
    int m_lines = 0;
    qreal m_firstOffset = 0, m_least = 0, m_most = 0;
    qreal m_heights = 0, m_chars = 0;
};

} // namespace

void PdfLayout::AddPage(const PdfPage &page)
{
    m_pages.append({page.size, BuildLines(page)});
}

bool PdfLayout::HasText() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const Page &p) { return !p.lines.isEmpty(); });
}

QStringList PdfLayout::Paragraphs() const
{
    QStringList texts;
    for (PdfParagraph &paragraph : Read())
        texts.append(std::move(paragraph.text));
    return texts;
}

QList<PdfParagraph> PdfLayout::Read() const
{
    QList<QSizeF> sizes;
    QList<QList<Line>> pages;
    for (const Page &page : m_pages) {
        sizes.append(page.size);
        pages.append(page.lines);
    }
    const QList<QList<bool>> running = RunningLines(sizes, pages);

    WordLexicon lexicon;
    lexicon.SetDictionary(m_dictionary);
    QHash<int, qreal> heightWeights; // in tenths of a point
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QList<Line> kept;
        for (qsizetype i = 0; i < pages[p].size(); ++i) {
            if (running[p][i])
                continue;
            const Line &line = pages[p][i];
            if (IsLoneNoteNumber(line, pages[p]))
                continue;
            lexicon.Add(line.text);
            heightWeights[int(std::lround(line.height * 10))] += line.text.size();
            kept.append(line);
        }
        pages[p] = std::move(kept);
    }
    Measures m;
    qreal best = -1;
    for (auto it = heightWeights.cbegin(); it != heightWeights.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            m.bodyHeight = it.key() / 10.0;
        }

    QList<QList<Run>> ordered;
    QList<QList<Run>> notes;
    QList<qreal> pitches;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QList<Run> runs = ReadingOrder(std::move(pages[p]));
        // Notes: the smaller lines at the foot of the last band's columns.
        QList<Run> pageNotes;
        for (qsizetype r = runs.size() - 1; r >= 0; --r) {
            if (runs[r].band != 1)
                continue;
            Run note;
            QList<Line> &lines = runs[r].lines;
            while (!lines.isEmpty() && lines.back().height < kNoteHeight * m.bodyHeight &&
                   lines.back().box.top() > 0.5 * sizes[p].height()) {
                note.lines.prepend(lines.takeLast());
            }
            if (note.lines.isEmpty())
                continue;
            for (Line &line : note.lines)
                DropNoteNumber(line);
            Measure(note);
            pageNotes.prepend(std::move(note));
            Measure(runs[r]);
        }
        runs.removeIf([](const Run &run) { return run.lines.isEmpty(); });
        for (const Run &run : std::as_const(runs))
            for (qsizetype i = 1; i < run.lines.size(); ++i)
                if (!SizeChanges(run.lines[i], run.lines[i - 1]) &&
                    std::abs(run.lines[i].height - m.bodyHeight) <= kSizeChange * m.bodyHeight)
                    pitches.append(run.lines[i].box.top() - run.lines[i - 1].box.top());
        ordered.append(std::move(runs));
        notes.append(std::move(pageNotes));
    }
    m.pitch = Median(pitches, 1.2 * m.bodyHeight);

    ParagraphWriter writer(lexicon, m.bodyHeight);
    const Line *previous = nullptr;
    const Run *previousRun = nullptr;
    std::optional<qreal> hang; // where the lines of the list item being read start
    for (qsizetype p = 0; p < ordered.size(); ++p) {
        const QList<Run> &runs = ordered[p];
        QList<std::pair<qsizetype, qsizetype>> order; // run, line
        for (qsizetype r = 0; r < runs.size(); ++r)
            for (qsizetype i = 0; i < runs[r].lines.size(); ++i)
                order.append({r, i});
        const auto lineAt = [&](qsizetype n) -> const Line & {
            return runs[order[n].first].lines[order[n].second];
        };
        for (qsizetype n = 0; n < order.size(); ++n) {
            const Run &run = runs[order[n].first];
            const qsizetype i = order[n].second;
            const Line &line = run.lines[i];
            // A figure's or a table's text and its caption at the top of a column or a page,
            // where the paragraph before goes on below them: set apart after that paragraph.
            if (previous && i == 0 && IsFloat(line, m)) {
                qsizetype k = n;
                bool inCaption = false;
                while (k < order.size()) {
                    const Line &l = lineAt(k);
                    const bool sameRun = k > n && order[k].first == order[k - 1].first;
                    if (IsCaption(l.text))
                        inCaption = true;
                    else if (inCaption &&
                             !(sameRun && !BreaksWithin(runs[order[k].first], order[k].second, m)))
                        inCaption = false;
                    if (!inCaption && !IsFloat(l, m))
                        break;
                    ++k;
                }
                if (k < order.size() &&
                    !BreaksAcross(*previous, *previousRun, lineAt(k), runs[order[k].first], hang)) {
                    ParagraphWriter floats(lexicon);
                    for (qsizetype f = n; f < k; ++f) {
                        const bool joins = f > n && order[f].first == order[f - 1].first &&
                                           !BreaksWithin(runs[order[f].first], order[f].second, m) &&
                                           !IsCaption(lineAt(f).text);
                        if (joins)
                            floats.Continue(lineAt(f));
                        else
                            floats.Start(lineAt(f));
                    }
                    writer.AddNotes(floats.Take());
                    // The paragraph goes on from the float's end, as if the float were not there.
                    const Line &next = lineAt(k);
                    writer.Continue(next);
                    previous = &next;
                    previousRun = &runs[order[k].first];
                    n = k;
                    continue;
                }
            }
            bool breaks = !previous || (i > 0 ? BreaksWithin(run, i, m)
                                              : BreaksAcross(*previous, *previousRun, line, run, hang));
            // An item's lines hang under its text; one further out is the text after the list.
            breaks = breaks || (hang && line.box.left() < *hang - kIndent * line.height);
            // Items and headings are no quotations: they are set as the body. Nor is the rest of
            // a paragraph with a hanging indent (a reference entry), which the indent of its
            // second line cut off: its first line ran to the edge, no further off than a line.
            const bool hangingRest = breaks && i > 0 && IsHangingRest(run, i, m);
            const bool shaped =
                !line.opensItem && !IsHeading(line, LocalRight(run, i)) && !(hang && !breaks) && !hangingRest;
            const Run *column = shaped ? &run : nullptr;
            if (breaks) {
                writer.Start(line.opensItem ? WithoutMarker(line) : line, column);
                hang = line.opensItem ? std::optional<qreal>(line.textLeft) : std::nullopt;
            } else {
                writer.Continue(line, column);
            }
            previous = &line;
            previousRun = &run;
        }
        QList<PdfParagraph> pageNotes;
        for (const Run &run : std::as_const(notes[p])) {
            ParagraphWriter noteWriter(lexicon);
            for (qsizetype i = 0; i < run.lines.size(); ++i) {
                if (i == 0 || BreaksWithin(run, i, m))
                    noteWriter.Start(run.lines[i]);
                else
                    noteWriter.Continue(run.lines[i]);
            }
            pageNotes += noteWriter.Take();
        }
        writer.AddNotes(pageNotes);
    }
    return writer.Take();
}
