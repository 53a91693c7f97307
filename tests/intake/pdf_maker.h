#pragma once

// PDFs written by hand for the tests that need one LibreOffice does not make: hundreds of
// pages, or pages that are pictures only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The cross-reference table and trailer after a PDF's objects (numbered from 1, object 1 the
// catalog), where each object starts.
inline QByteArray EndPdf(QByteArray pdf, const QList<qsizetype> &offsets)
{
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One page: lines of text (Latin-1) in Helvetica from the top, or, with no lines, a grey
// picture over the page, as a scanner makes it.
inline QByteArray MakePdf(const QList<QStringList> &pages)
{
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [](const QByteArray &dictionary, const QByteArray &data) -> QByteArray {
        return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
               "\nendstream";
    };
    // 1 catalog, 2 page tree, 3 font, 4 picture; then a page and its content per page.
    const int first = 5;
    QByteArray kids;
    for (qsizetype i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(first + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object(stream(
        "/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8",
        QByteArray(64, '\x80')));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QByteArray content;
        if (pages[i].isEmpty()) {
            content = "q 595 0 0 842 0 0 cm /Im1 Do Q";
        } else {
            content = "BT /F1 11 Tf 14 TL 72 770 Td\n";
            for (const QString &line : pages[i]) {
                QByteArray text = line.toLatin1();
                text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
                content += "(" + text + ") Tj T*\n";
            }
            content += "ET";
        }
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
               QByteArray::number(first + 2 * i + 1) +
               " 0 R /Resources << /Font << /F1 3 0 R >> /XObject << /Im1 4 0 R >> >> >>");
        object(stream(QByteArray(), content));
    }
    return EndPdf(pdf, offsets);
}
