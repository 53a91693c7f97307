// The run's clock from the user's settings file: what a user or a test may set, and what a
// broken value leaves as it was.
#include "search/run_settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SettingsCase
{
    const char *name;
    const char *file; // the settings file's text; nullptr: no file at all
    int secondMs;
    int analysisDelayMs;
    int maxTries;
};

class RunSettings : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(RunSettings, KeysWithinTheirRangesAreTakenAndTheRestKeepsTheProgramsOwn)
{
    const SettingsCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korvex.conf"));
    if (c.file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
    }
    const RunTiming timing = RunTimingFromSettings(QSettings(path, QSettings::IniFormat));
    EXPECT_EQ(timing.secondMs, c.secondMs);
    EXPECT_EQ(timing.analysisDelayMs, c.analysisDelayMs);
    EXPECT_EQ(timing.maxTries, c.maxTries);
}

INSTANTIATE_TEST_SUITE_P(
    Run, RunSettings,
    ::testing::Values(
        SettingsCase{"NoFile", nullptr, 1000, 1000, 3},
        SettingsCase{"OtherGroupsOnly", "[window]\nsecond_ms=5\n", 1000, 1000, 3},
        SettingsCase{"AllSet", "[run]\nsecond_ms=250\nanalysis_delay_ms=100\nmax_tries=6\n", 250, 100, 6},
        SettingsCase{"Bounds", "[run]\nsecond_ms=10\nanalysis_delay_ms=0\nmax_tries=1000\n", 10, 0, 1000},
        SettingsCase{"BeyondTheBounds", "[run]\nsecond_ms=9\nanalysis_delay_ms=-1\nmax_tries=0\n", 1000, 1000, 3},
        SettingsCase{"TooLarge", "[run]\nsecond_ms=60001\nanalysis_delay_ms=99999999999\nmax_tries=1001\n", 1000,
                     1000, 3},
        SettingsCase{"NotWholeNumbers", "[run]\nsecond_ms=0.5\nanalysis_delay_ms=fast\nmax_tries=\n", 1000, 1000, 3},
        SettingsCase{"OneBrokenKeyLeavesTheOthers", "[run]\nsecond_ms=abc\nmax_tries=4\n", 1000, 1000, 4},
        // As the README shows the file.
        SettingsCase{"CommentsAfterTheValues",
                     "[run]\nsecond_ms=250          ; one second\nanalysis_delay_ms=100  ; a delay\n"
                     "max_tries=5             ; tries\n",
                     250, 100, 5}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) { return std::string(info.param.name); });

} // namespace
