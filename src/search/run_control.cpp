#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/texts.h"
#include "search/address.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr int kShortTextLines = 50; // texts with fewer lines run at the short pace
constexpr int kShortPaceMs = 2000;

QString SelectedSpeed(const TKorvex1 &w)
{
    if (w.RadioButton3->isChecked())
        return QStringLiteral("60");
    if (w.RadioButton2->isChecked())
        return QStringLiteral("30");
    return QStringLiteral("15");
}

int SelectedPaceMs(const TKorvex1 &w)
{
    return SelectedSpeed(w).toInt() * 1000;
}

// Changing the interval of a running QTimer restarts its period, which is what a pace
// change during a run is meant to do.
void SetPace(QTimer *timer, int ms)
{
    timer->setInterval(ms);
}

// One countdown step: n becomes n - 1; the countdown stays on unless n was 1. A label
// that holds no number starts again from the selected speed.
void CountdownStep(TKorvex1 &w)
{
    bool ok = false;
    int n = w.Labelodliczanie->text().toInt(&ok);
    if (!ok) {
        w.Labelodliczanie->setText(SelectedSpeed(w));
        n = SelectedSpeed(w).toInt();
    }
    w.Labelodliczanie->setText(QString::number(n - 1));
    if (n == 1)
        w.Timerodliczanie->stop();
    else if (!w.Timerodliczanie->isActive())
        w.Timerodliczanie->start();
}
} // namespace

void TKorvex1::BitBtn4Click()
{
    if (IsLoadingDocument())
        return; // the text is about to be replaced
    Timercertyfikat->start();
    WordsCount(RichEditText());
    setWindowTitle(i18n::WaitingTitle(SiteIndex()));
    BitBtn1Click();
    ShowTextPane();
    const int lines = RichEditLineCount();
    Label23->setText(QString::number(lines));
    Label23->adjustSize();
    SetPace(Timer3, SelectedPaceMs(*this));
    if (lines < kShortTextLines) {
        SetPace(Timer3, kShortPaceMs);
        Labelodliczanie->setText(QStringLiteral("2"));
    }
    CountdownStep(*this);
    BitBtn1->setVisible(true);
    BitBtn4->setVisible(false);
    if (Labelkliknieto != QLatin1String("kliknieto juz raz"))
        Button1Click();
    Timer3->start();
    Labellinijki->setText(QString::number(memoplagiat.Count()));
    if (lines >= 1)
        BitBtn4->setEnabled(false);
}

void TKorvex1::BitBtn1Click()
{
    BitBtn4->setVisible(true);
    BitBtn4->setEnabled(true);
    BitBtn1->setVisible(false);
    Timer3->stop();
    Timerodliczanie->stop();
}

void TKorvex1::Timer3Timer()
{
    Button3Click();
    Labelodliczanie->setText(SelectedSpeed(*this));
    if (RichEditLineCount() < kShortTextLines)
        Labelodliczanie->setText(QStringLiteral("2"));
    if (!memoplagiat.IsEmpty() && !Timerodliczanie->isActive())
        Timerodliczanie->start();
}

void TKorvex1::TimerodliczanieTimer()
{
    setWindowTitle(EditionTitle(CheckBox2));
    CountdownStep(*this);
}

void TKorvex1::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        Labelodliczanie->setText(QStringLiteral("15"));
    SetPace(Timer3, SelectedPaceMs(*this));
}

void TKorvex1::RadioButton2Click()
{
    if (RadioButton2->isChecked())
        Labelodliczanie->setText(QStringLiteral("30"));
    SetPace(Timer3, SelectedPaceMs(*this));
}

void TKorvex1::RadioButton3Click()
{
    if (RadioButton3->isChecked())
        Labelodliczanie->setText(QStringLiteral("60"));
    SetPace(Timer3, SelectedPaceMs(*this));
}

void TKorvex1::Button3Click()
{
    // A sentence whose search keeps going unanswered (a site that never answers it, or
    // drops the connection) would hold the run for ever: after its tries it counts as
    // checked, with nothing found, and the run goes on with the next one. The tries are
    // many enough to outlast the browser's recovery from a renderer crash.
    if (m_searchNavigation != 0 && !m_searchPageArrived) {
        if (++m_unansweredSearches >= kMaxUnansweredSearches) {
            m_unansweredSearches = 0;
            Timer1->stop();
            AnalysePage();
        }
    } else {
        m_unansweredSearches = 0;
    }
    const int checked = Memoplagiat2.Count();
    if (checked >= 1)
        ProgressBar1->SetPosition(checked);
    Label1zdanie = memoplagiat.Line(0);
    memoplagiat.Replace(0, EncodePolishLetters(memoplagiat.Line(0)));
    if (memoplagiat.Count() >= 1) {
        // The analysis waits for the page of this very search (see Timer1Timer).
        m_searchNavigation = WebBrowser1->Navigate(SearchAddress(SiteIndex(), memoplagiat.Line(0)));
        m_searchPageArrived = false;
        m_searchPageRead = false;
        m_analysisDue = false;
        Timer1->start();
    }
}
