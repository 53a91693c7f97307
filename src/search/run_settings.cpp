#include "search/run_settings.h"

#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The value of key when it is a whole number within [low, high]; otherwise fallback, and
// a line on stderr says why the value was not taken.
int Setting(const QSettings &settings, const QString &key, int fallback, int low, int high)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    if (ok && n >= low && n <= high)
        return n;
    std::fprintf(stderr, "korvex: setting %s=%s is not a whole number from %d to %d; %d is used\n",
                 qPrintable(key), qPrintable(value.toString()), low, high, fallback);
    return fallback;
}

} // namespace

RunTiming RunTimingFromSettings(const QSettings &settings)
{
    const RunTiming defaults;
    RunTiming timing;
    timing.secondMs = Setting(settings, QStringLiteral("run/second_ms"), defaults.secondMs, 10, 60'000);
    timing.analysisDelayMs =
        Setting(settings, QStringLiteral("run/analysis_delay_ms"), defaults.analysisDelayMs, 0, 600'000);
    timing.maxTries = Setting(settings, QStringLiteral("run/max_tries"), defaults.maxTries, 1, 1000);
    timing.pageWaitMs =
        Setting(settings, QStringLiteral("run/page_wait_ms"), defaults.pageWaitMs, 100, 3'600'000);
    return timing;
}

SourceReading SourceReadingFromSettings(const QSettings &settings)
{
    const SourceReading defaults;
    SourceReading reading;
    const QVariant local = settings.value(QStringLiteral("sources/allow_local_addresses"));
    reading.allowLocalAddresses =
        local.isValid() && local.toString().trimmed().toLower() == QLatin1String("true");
    reading.timeoutMs =
        Setting(settings, QStringLiteral("sources/timeout_ms"), defaults.timeoutMs, 1000, 600'000);
    return reading;
}

QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Korvex/Korvex.conf");
}
