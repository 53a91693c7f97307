#include "app/caption_fitting.h"
#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/qt_translation.h"
#include "i18n/intake_texts.h"
#include "i18n/texts.h"
#include "search/sites.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using i18n::Text;

QString EditionTitle(bool english)
{
    return i18n::WindowTitle(english ? 1 : 0);
}

void TKorvex1::ApplyLanguage(int index)
{
    const i18n::Captions &c = i18n::CaptionsFor(index);
    const i18n::Positions &p = i18n::PositionsFor(index);
    // The dialogs and message boxes made from now on speak the edition's language too.
    UseQtTranslation(index);

    auto setLabel = [](QLabel *label, const char *text) {
        label->setText(Text(text));
        label->adjustSize();
    };

    BitBtn4->setText(Text(c.start));
    BitBtn1->setText(Text(c.stop));
    BitBtn2->setText(Text(c.load));
    BitBtn3->setText(Text(c.save));
    Button8->setText(Text(c.clear));
    ListView1->setHeaderLabels({Text(c.column0), Text(c.column1)});
    Button9->setText(Text(c.certificate));
    setLabel(Label2, c.remaining);
    setLabel(Label1, c.gauge);
    setLabel(Label31, c.speed);
    SetEngineChoiceTexts(index);
    ShowClock();
    Wklej1->setText(Text(c.paste));
    JoinLines1->setText(i18n::JoinWrappedLinesCaption(index));
    SetFindingsMenuCaptions(index);
    if (Options1) {
        SetOptionsMenuCaptions(index);
        ForgetLeftOut(); // the tooltips speak the new language
        ShowLeftOut();
    }
    if (m_run)
        ShowPossibleCount();

    Panel5->setText(Text(c.heading));
    setLabel(Label16, c.productTitle);
    setLabel(Label3, c.workTitle);
    setLabel(Label19, c.checkedBy);
    setLabel(Label26, c.systemName);
    setLabel(Label20, c.sentences);
    setLabel(Label21, c.characters);
    setLabel(Label22, c.plagiarism);
    Panel6->setText(Text(c.issuedOn));

    if (Form2) {
        Form2->setWindowTitle(Text(c.dialogCaption));
        Form2->Label1->setText(Text(c.titlePrompt));
        Form2->Label2->setText(Text(c.namePrompt));
    }

    auto setLeft = [](QWidget *w, int left) { w->move(left, w->y()); };
    setLeft(Label20, p.label20to22Left);
    setLeft(Label21, p.label20to22Left);
    setLeft(Label22, p.label20to22Left);
    setLeft(Label23, p.label23Left);
    setLeft(Label24, p.label24Left);
    setLeft(Label25, p.label25Left);
    setLeft(Label3, p.label3Left);
    setLeft(Label16, p.label16Left);
    if (p.panel6Left)
        setLeft(Panel6, *p.panel6Left);
    if (p.panel6Width)
        Panel6->resize(*p.panel6Width, Panel6->height());
    if (p.labellinijkiLeft)
        setLeft(Labellinijki, *p.labellinijkiLeft);

    setWindowTitle(i18n::WindowTitle(index));
    FitCaptions(*this);
}

void TKorvex1::ComboBox1Change()
{
    const int index = SiteIndex();
    Panel5->setVisible(false);
    Panel6->setVisible(false);
    WebBrowser1->Navigate(HomePage(index));
    ApplyLanguage(index); // index 3 moves Labellinijki through its position row
    if (index != 0) {
        Panel5->setVisible(true);
        Panel6->setVisible(true);
    }
}
