// Temporary weak definitions so the program links while the subsystems land; each is
// replaced by the strong definition in its subsystem folder. This file goes away then.
#include "app/korvex_window.h"
#include "app/real_services.h"
#include "reports/certificate_background.h"
#include "reports/form2.h"

#define KORVEX_WEAK __attribute__((weak))

KORVEX_WEAK void TKorvex1::BitBtn2Click() {}
KORVEX_WEAK void TKorvex1::Wklej1Click() {}
KORVEX_WEAK void TKorvex1::RichEdit1Change() {}
KORVEX_WEAK void TKorvex1::Button8Click() {}
KORVEX_WEAK void TKorvex1::WordsCount(const QString &) {}
KORVEX_WEAK void TKorvex1::Button1Click() {}
KORVEX_WEAK void TKorvex1::Button2Click() {}
KORVEX_WEAK void TKorvex1::Button4Click() {}
KORVEX_WEAK void TKorvex1::Button6Click() {}
KORVEX_WEAK void TKorvex1::Button16Click() {}
KORVEX_WEAK void TKorvex1::Button7Click() {}
KORVEX_WEAK void TKorvex1::BitBtn3Click() {}
KORVEX_WEAK void TKorvex1::TimercertyfikatTimer() {}
KORVEX_WEAK void TKorvex1::Button9Click() {}
KORVEX_WEAK void TKorvex1::Timer5Timer() {}
KORVEX_WEAK void TKorvex1::Button12Click() {}
KORVEX_WEAK void TForm2::Button1Click() {}
KORVEX_WEAK void FillDefaultIntakeServices(KorvexServices &) {}
KORVEX_WEAK QImage CertificateBackground() { return {}; }
