#include "app/korvex_window.h"
#include "search/check_run.h"

// The hidden preparation buttons; the run cuts and trims its own queue.

void TKorvex1::Button1Click()
{
    m_run->Cut(RichEditText());
}

void TKorvex1::Button2Click()
{
    m_run->TrimQueue();
}

void TKorvex1::Button4Click()
{
    m_run->LastCharacterStep();
}
