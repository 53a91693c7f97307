#include "app/korvex_window.h"
#include "i18n/close_texts.h"

#include <QCloseEvent>
#include <QTimer>
#include <QTreeWidget>

// Closing the window ends the program. During a check, or with findings the user has not
// saved, that would throw work away: ask first. Otherwise it closes as it always has.
void TKorvex1::closeEvent(QCloseEvent *event)
{
    const bool running = Timer3->isActive();
    const bool unsaved = m_findingsUnsaved && ListView1->topLevelItemCount() > 0;
    if ((running || unsaved) &&
        !Messages().Ask(this, i18n::CloseCaption(SiteIndex()), i18n::CloseQuestion(SiteIndex(), running, unsaved))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
