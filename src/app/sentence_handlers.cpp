#include "app/korvex_window.h"
#include "app/widgets.h"
#include "sentences/sentences.h"

namespace {

// The findings gauges and the checked-sentence bar measure against the queue as the
// preparation left it.
void FollowQueueLength(TKorvex1 &w)
{
    const int count = w.memoplagiat.Count();
    w.Gauge1->SetMaxValue(count);
    w.Gauge1->SetMinValue(0);
    w.Gauge2->SetMaxValue(count);
    w.Gauge2->SetMinValue(0);
    w.ProgressBar1->SetMax(count);
}

} // namespace

void TKorvex1::Button1Click()
{
    Gauge1->SetProgress(0);
    Gauge2->SetProgress(0);
    if (PrepareQueue(RichEditText(), memoplagiat, Labelkliknieto))
        FollowQueueLength(*this);
}

void TKorvex1::Button2Click()
{
    TrimPass(memoplagiat);
}

void TKorvex1::Button4Click()
{
    LastCharacterStep(memoplagiat);
    FollowQueueLength(*this);
}
