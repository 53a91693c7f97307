#pragma once

#include "search/check_run.h"
#include "sources/source_reader.h"

class QSettings;

// The run's clock as the user's settings file sets it, group "run":
//   second_ms          one second of the pace and the countdown, in milliseconds
//   analysis_delay_ms  from a search to the look at its page
//   max_tries          searches of one sentence without an answer before the run stops
//   page_wait_ms       how long a page may take to load and be read before the run stops
// A key that is missing, no whole number, or out of its range keeps the program's own value.
RunTiming RunTimingFromSettings(const QSettings &settings);

// How source pages are read, group "sources":
//   allow_local_addresses  true lets pages on this machine or a private network be read
//                          (the tests' fake site); anything else keeps them refused
//   timeout_ms             how long a source page may take, 1000 to 600000
SourceReading SourceReadingFromSettings(const QSettings &settings);

// The settings file the program reads: Korvex/Korvex.conf in the user's configuration folder.
QString SettingsFilePath();
