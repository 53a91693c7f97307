// The engine selector's items and the message of an engine that waits, in every language.
#include "i18n/engine_texts.h"
#include "support/qt_printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Walks site indices 0 to 6, asking the i18n functions for the engine choice captions and the
// paused message, and checks that engine names land in their places and that the challenge flag
// alters the wording. Across the loop a set gathers one challenge message per site, so its size
// afterwards counts the distinct wordings.
TEST(EngineTexts, EachLanguageNamesBothEnginesAndSaysTheCheckGoesOn)
{
    QSet<QString> challenges;
    for (int site = 0; site < 7; ++site) {
        SCOPED_TRACE(site);
        EXPECT_TRUE(
            i18n::EngineChoiceText(site, EngineChoice::GoogleAlone).contains(QStringLiteral("Google")));
        EXPECT_EQ(i18n::EngineChoiceText(site, EngineChoice::GoogleAndBing), QStringLiteral("Google + Bing"));
        for (const bool challenge : {true, false}) {
            const QString said = i18n::EnginePausedMessage(site, Engine::Bing, Engine::Google, challenge);
            EXPECT_FALSE(said.contains(QLatin1Char('%'))) << said.toStdString(); // every place filled
            EXPECT_TRUE(said.startsWith(QStringLiteral("Bing "))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("Google"))) << said.toStdString();
            EXPECT_NE(said, i18n::EnginePausedMessage(site, Engine::Bing, Engine::Google, !challenge));
        }
        // The engines are swapped here against the checks above. Seven inserts with one repeated
        // wording leave six entries; another pair of sites with equal text would leave five.
        challenges.insert(i18n::EnginePausedMessage(site, Engine::Google, Engine::Bing, true));
    }
    EXPECT_EQ(challenges.size(), 6); // sites 1 and 4 share the English texts
    EXPECT_NE(i18n::EngineChoiceText(0, EngineChoice::GoogleAlone),
              i18n::EngineChoiceText(1, EngineChoice::GoogleAlone));
}

} // namespace
