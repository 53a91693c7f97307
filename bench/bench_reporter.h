#pragma once

// The console's table as ever, and each benchmark's time per iteration kept, so that a
// program can set them beside each other when all have run. Where a benchmark is repeated,
// the mean of its repetitions is kept.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TimesReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if ((run.run_type == Run::RT_Iteration && run.iterations > 0) || run.aggregate_name == "mean")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    // The time of a benchmark by its name ("BM_Prepare/16"); 0 when it did not run.
    double Time(const std::string &name) const
    {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> times; // per iteration, in each benchmark's own unit
};

// One line: how many times slower the first benchmark ran than the second.
inline void PrintRatio(const TimesReporter &r, const char *what, const std::string &slow,
                       const std::string &fast)
{
    const double s = r.Time(slow), f = r.Time(fast);
    if (s <= 0 || f <= 0)
        std::printf("%-58s n/a\n", what);
    else
        std::printf("%-58s %8.2f\n", what, s / f);
}
