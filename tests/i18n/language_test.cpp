#include "app/widgets.h"
#include "i18n/edition.h"
#include "i18n/texts.h"
#include "search/sites.h"
#include "support/fakes.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QString U(const char *s)
{
    return QString::fromUtf8(s);
}

void Pick(TKorvex1 &w, int index)
{
    w.ComboBox1->setCurrentIndex(index);
    w.ComboBox1Change();
}

struct Expected
{
    int index;
    const char *start, *load, *remaining, *speed, *paste, *column0, *heading, *sentences,
        *issuedOn, *namePrompt, *systemName;
    const char *title;
    int label20Left, label3Left, label16Left, label24Left;
    bool panelsVisible;
};

// Straight from the language tables, one row per index; a sample of every table.
const Expected kRows[] = {
    {0, "Start", "Wczytaj tekst z pliku", "Zostalo zdań", "Szybkość", "Wklej", "Splagiatowany tekst", "CERTIFICATE",
     "Ilość zdań:", "Certyfikat nadany w dniu:", "Imię i nazwisko ", "Korvex.example",
     "Program Korvex - www.korvex.example/pl", 344, 272, 248, 456, false},
    {1, "Start", "Load text from file", "Remaining", "Speed", "Paste", "Plagiarized text", "CERTIFICATE",
     "Number of sentences:", "Certificate of Compliance issued on:", "Name", "Korvex",
     "Korvex software 1.0.0.1 - www.korvex.example", 248, 230, 225, 432, true},
    {2, "Starten", "Legen Sie Text aus Datei", "Satz wurde", "Schnelligkeit", "Paste", "Plagiate Text", "ZERTIFIKAT",
     "Anzahl der Sätze:", "Zertifikat ausgestellt am:", "Name", "Korvex", "Korvex 1.0.0.1 - www.korvex.example",
     248, 230, 245, 432, true},
    {3, "Inizio", "Caricare testo da file", "e di parere", "Velocita", "Incollare", "Testo plagiato", "CERTIFICATO",
     "Numero di frasi:", "Certificato di conformita rilasciato su:", "Nome", "Korvex",
     "Korvex 1.0.0.1 - www.korvex.example", 248, 260, 275, 432, true},
    {4, "Start", "Load text from file", "Remaining", "Speed", "Paste", "Plagiarized text", "CERTIFICATE",
     "Number of sentences:", "Certificate of Compliance issued on:", "Name", "Korvex",
     "Korvex 1.0.0.1 - www.korvex.example", 248, 230, 225, 432, true},
    {5, "Commencer", "Charger le texte a partir du fichier", "Est d avis", "accélérer", "Coller", "Texte plagié",
     "CERTIFICAT", "Nombre de condamnations:", "Certificat de conformité délivré sur:", "Nom", "Korvex",
     "Korvex 1.0.0.1 - www.korvex.example", 228, 270, 275, 432, true},
    {6, "Comenzar", "Cargar texto desde un archivo", "Ha sido", "acelerar", "Pegar", "Texto plagiado", "CERTIFICADO",
     "Número de sentencias:", "Certificado de Conformidad emitido el:", "Nombre", "Korvex",
     "Korvex 1.0.0.1 - www.korvex.example", 248, 260, 275, 432, true},
};

} // namespace

TEST(Languages, EveryIndexSetsItsCaptionsPositionsTitleAndHomePage)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    for (const Expected &e : kRows) {
        SCOPED_TRACE(e.index);
        Pick(w, e.index);
        EXPECT_EQ(t.browser->urls.last(), HomePage(e.index));
        EXPECT_EQ(w.BitBtn4->text(), U(e.start));
        EXPECT_EQ(w.BitBtn2->text(), U(e.load));
        EXPECT_EQ(w.Label2->text(), U(e.remaining));
        EXPECT_EQ(w.Label31->text(), U(e.speed));
        EXPECT_EQ(w.Wklej1->text(), U(e.paste));
        EXPECT_EQ(w.ListView1->headerItem()->text(0), U(e.column0));
        EXPECT_EQ(w.Panel5->text(), U(e.heading));
        EXPECT_EQ(w.Label20->text(), U(e.sentences));
        EXPECT_EQ(w.Panel6->text(), U(e.issuedOn));
        EXPECT_EQ(w.Form2->Label2->text(), U(e.namePrompt));
        EXPECT_EQ(w.Label26->text(), U(e.systemName));
        EXPECT_EQ(w.Label16->text(), QStringLiteral("Korvex ")); // the final blank stays
        EXPECT_EQ(w.windowTitle(), U(e.title));
        EXPECT_EQ(w.Label20->x(), e.label20Left);
        EXPECT_EQ(w.Label21->x(), e.label20Left);
        EXPECT_EQ(w.Label22->x(), e.label20Left);
        EXPECT_EQ(w.Label3->x(), e.label3Left);
        EXPECT_EQ(w.Label16->x(), e.label16Left);
        EXPECT_EQ(w.Label24->x(), e.label24Left);
        EXPECT_EQ(w.Panel5->isVisibleTo(w.Panel4), e.panelsVisible);
        EXPECT_EQ(w.Panel6->isVisibleTo(w.Panel4), e.panelsVisible);
    }
}

TEST(Languages, PositionsThatAreNotSetKeepTheirLastValue)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    // Start-up (index 1) moved Panel6 to 238 / 305; index 0 does not set it.
    EXPECT_EQ(w.Panel6->geometry().left(), 320);
    w.show();
    EXPECT_EQ(w.Panel6->x(), 238);
    EXPECT_EQ(w.Panel6->width(), 305);
    EXPECT_EQ(w.Labellinijki->x(), 616);
    Pick(w, 3);
    EXPECT_EQ(w.Labellinijki->x(), 632);
    Pick(w, 0);
    EXPECT_EQ(w.Panel6->x(), 238);
    EXPECT_EQ(w.Panel6->width(), 305);
    EXPECT_EQ(w.Labellinijki->x(), 632); // leaving index 3 does not move it back
    // A later pick of 0 restores the design positions of the certificate labels.
    EXPECT_EQ(w.Label3->x(), 272);
    EXPECT_EQ(w.Label25->x(), 464);
}

TEST(Languages, FourAfterOneChangesOnlyTitleAndHomePage)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    auto snapshot = [&] {
        QStringList s;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            QString text;
            if (auto *l = qobject_cast<QLabel *>(c))
                text = l->text();
            if (auto *b = qobject_cast<QPushButton *>(c))
                text = b->text();
            s << c->objectName() + QLatin1Char('|') + text + QLatin1Char('|') +
                     QString::number(c->x()) + QLatin1Char(',') + QString::number(c->width());
        }
        return s;
    };
    const QStringList before = snapshot();
    const QString titleBefore = w.windowTitle();
    Pick(w, 4);
    EXPECT_EQ(snapshot(), before);
    EXPECT_NE(w.windowTitle(), titleBefore);
    EXPECT_EQ(t.browser->urls.last(), QStringLiteral("http://www.google.co.uk/"));
}

TEST(Languages, SettingTheIndexFromCodeRunsNoHandler)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    const int navigations = int(t.browser->urls.size());
    w.ComboBox1->setCurrentIndex(5);
    EXPECT_EQ(t.browser->urls.size(), navigations);
    EXPECT_EQ(w.BitBtn4->text(), QStringLiteral("Start"));
}

TEST(Languages, TheStartUpEditionFollowsTheUsersFirstLanguage)
{
    const struct
    {
        const char *name;
        QStringList languages;
        bool english;
    } cases[] = {
        {"Polish", {QStringLiteral("pl-PL")}, false},
        {"Polish without a country", {QStringLiteral("pl")}, false},
        {"Polish first", {QStringLiteral("pl-PL"), QStringLiteral("en-US")}, false},
        {"English", {QStringLiteral("en-US")}, true},
        {"German", {QStringLiteral("de-DE")}, true},
        {"Polish only second", {QStringLiteral("de-DE"), QStringLiteral("pl-PL")}, true},
        {"the C locale", {QStringLiteral("C")}, true},
        {"nothing known", {}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EnglishEditionFor(c.languages), c.english) << c.name;
}
