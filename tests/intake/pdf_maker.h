#pragma once

// PDFs written by hand for the tests that need one LibreOffice does not make: hundreds of
// pages, or pages that are pictures only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A PDF written object by object: each Object is numbered from 1 (object 1 the catalog), and
// End adds the cross-reference table and trailer that say where each one starts.
class PdfWriter
{
public:
    void Object(const QByteArray &body)
    {
        m_offsets.append(m_pdf.size());
        m_pdf += QByteArray::number(m_offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    }
    QByteArray End()
    {
        QByteArray pdf = m_pdf;
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const qsizetype offset : m_offsets)
            pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return pdf;
    }

private:
    QByteArray m_pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> m_offsets;
};

// One page: lines of text (Latin-1) in Helvetica from the top, or, with no lines, a grey
// picture over the page, as a scanner makes it.
inline QByteArray MakePdf(const QList<QStringList> &pages)
{
    PdfWriter writer;
    const auto object = [&](const QByteArray &body) { writer.Object(body); };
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
    return writer.End();
}
