#include "app/korvex_window.h"
#include "app/widgets.h"
#include "intake/document_kind.h"
#include "intake/plain_reading.h"

#include <QFile>
#include <QLabel>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

QByteArray FileHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kDocumentSniffBytes);
}

} // namespace

void TKorvex1::LoadDocument(const QString &path)
{
    bool converted = false;
    if (m_services.converter && NeedsConverter(path, FileHead(path))) {
        if (const std::optional<QString> html = m_services.converter->ToHtml(path)) {
            SetTextBoxHtml(RichEdit1, *html);
            converted = true;
        }
    }
    if (!converted) {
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
