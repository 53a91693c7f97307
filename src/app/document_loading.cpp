#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/intake_texts.h"
#include "intake/document_kind.h"
#include "intake/plain_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The first bytes of a file; nothing when it cannot be opened, which the plain reading
// then reports with the system's reason.
std::optional<QByteArray> FileHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kDocumentSniffBytes);
}

} // namespace

void TKorvex1::LoadDocument(const QString &path)
{
    const std::optional<QByteArray> head = FileHead(path);
    if (m_services.converter && head && NeedsConverter(path, *head)) {
        // A document only the converter can read: shown as raw bytes it would only look
        // like text, and a check of it would search nonsense. Say why, and keep the text.
        const Conversion conversion = m_services.converter->Convert(path);
        const QString name = QFileInfo(path).fileName();
        switch (conversion.outcome) {
        case Conversion::Outcome::Converted:
            SetTextBoxHtml(RichEdit1, conversion.html);
            break;
        case Conversion::Outcome::Missing:
            m_services.messages->ReportError(this, i18n::ConverterMissing(SiteIndex(), name));
            return;
        case Conversion::Outcome::Failed:
            m_services.messages->ReportError(this, i18n::ConversionFailed(SiteIndex(), name));
            return;
        }
    } else {
        QString error;
        if (!ReadFilePlain(path, RichEdit1, &error)) {
            m_services.messages->ReportError(this, error);
            return;
        }
    }

    ListView1->clear();
    labelplagiatow->setText(QStringLiteral("0"));
    Gauge1->SetProgress(0);
    Gauge2->SetProgress(0);
    ProgressBar1->SetPosition(0);
    memoplagiat.Clear();
    Memoplagiat2.Clear();
}
