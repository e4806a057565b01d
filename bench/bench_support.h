#pragma once

#include "platform/memory_tuning.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The time a benchmark should stay under, in seconds, by benchmark function
// name. A program declares each of its goals once, beside its benchmark:
//   const BenchmarkGoal loadGoal("BM_LoadFullModel", 0.5);
inline std::map<std::string, double> &benchmarkGoals()
{
    static std::map<std::string, double> goals;
    return goals;
}

struct BenchmarkGoal {
    BenchmarkGoal(const char *benchmark, double seconds) { benchmarkGoals()[benchmark] = seconds; }
};

// A goal on a counter that holds a time in seconds (a rate inverted, such
// as the time per drawn number), by benchmark function and counter name:
//   const BenchmarkCounterGoal perNumberGoal("BM_LottoNumber", "per_number", 0.0005);
inline std::map<std::string, std::map<std::string, double>> &benchmarkCounterGoals()
{
    static std::map<std::string, std::map<std::string, double>> goals;
    return goals;
}

struct BenchmarkCounterGoal {
    BenchmarkCounterGoal(const char *benchmark, const char *counter, double seconds)
    {
        benchmarkCounterGoals()[benchmark][counter] = seconds;
    }
};

// The most a counter may read (a count, such as the syncs of an operation),
// by benchmark function and counter name:
//   const BenchmarkCountLimit syncsLimit("BM_AddCard", "syncs", 1);
inline std::map<std::string, std::map<std::string, double>> &benchmarkCountLimits()
{
    static std::map<std::string, std::map<std::string, double>> limits;
    return limits;
}

struct BenchmarkCountLimit {
    BenchmarkCountLimit(const char *benchmark, const char *counter, double most)
    {
        benchmarkCountLimits()[benchmark][counter] = most;
    }
};

namespace benchgoals {

using Run = benchmark::BenchmarkReporter::Run;

// "< 50 ms: holds", the goal in the unit of the figure.
inline std::string verdict(double figure, double goalSeconds, benchmark::TimeUnit unit, bool &holds)
{
    const double multiplier = benchmark::GetTimeUnitMultiplier(unit);
    holds = figure <= goalSeconds * multiplier;
    char text[96];
    std::snprintf(text, sizeof text, "< %g %s: %s", goalSeconds * multiplier,
                  benchmark::GetTimeUnitString(unit), holds ? "holds" : "MISSED");
    return text;
}

// The unit a time in seconds reads best in.
inline benchmark::TimeUnit unitFor(double seconds)
{
    if (seconds >= 1)
        return benchmark::kSecond;
    if (seconds >= 1e-3)
        return benchmark::kMillisecond;
    if (seconds >= 1e-6)
        return benchmark::kMicrosecond;
    return benchmark::kNanosecond;
}

// Writes each figure's goal and verdict into the run: its label for every
// report, and, with `asCounters`, numbers a program reading the JSON can
// take (`goal` in the run's time unit, `goal_held` 1 or 0, and the same per
// counter with a goal). The spread of repetitions (`_stddev`, `_cv`) is no
// time to hold to a goal: no verdict there.
inline void markGoals(Run &run, bool asCounters)
{
    if (run.error_occurred)
        return;
    if (run.run_type == Run::RT_Aggregate
        && (run.aggregate_unit != benchmark::kTime || run.aggregate_name == "stddev"))
        return;
    std::string label;
    const auto goal = benchmarkGoals().find(run.run_name.function_name);
    if (goal != benchmarkGoals().end()) {
        bool holds = false;
        label = "goal " + verdict(run.GetAdjustedRealTime(), goal->second, run.time_unit, holds);
        if (asCounters) {
            run.counters["goal"] =
                benchmark::Counter(goal->second * benchmark::GetTimeUnitMultiplier(run.time_unit));
            run.counters["goal_held"] = benchmark::Counter(holds ? 1 : 0);
        }
    }
    const auto counterGoals = benchmarkCounterGoals().find(run.run_name.function_name);
    if (counterGoals != benchmarkCounterGoals().end()) {
        for (const auto &[name, seconds] : counterGoals->second) {
            const auto counter = run.counters.find(name);
            if (counter == run.counters.end())
                continue;
            const benchmark::TimeUnit unit = unitFor(seconds);
            bool holds = false;
            const std::string text =
                verdict(counter->second.value * benchmark::GetTimeUnitMultiplier(unit), seconds,
                        unit, holds);
            label += (label.empty() ? "" : "; ") + name + " goal " + text;
            if (asCounters) {
                run.counters[name + "_goal"] = benchmark::Counter(seconds);
                run.counters[name + "_goal_held"] = benchmark::Counter(holds ? 1 : 0);
            }
        }
    }
    const auto limits = benchmarkCountLimits().find(run.run_name.function_name);
    if (limits != benchmarkCountLimits().end()) {
        for (const auto &[name, most] : limits->second) {
            const auto counter = run.counters.find(name);
            if (counter == run.counters.end())
                continue;
            const bool holds = counter->second.value <= most;
            char text[96];
            std::snprintf(text, sizeof text, "%s goal <= %g: %s", name.c_str(), most,
                          holds ? "holds" : "MISSED");
            label += (label.empty() ? "" : "; ") + std::string(text);
            if (asCounters) {
                run.counters[name + "_goal"] = benchmark::Counter(most);
                run.counters[name + "_goal_held"] = benchmark::Counter(holds ? 1 : 0);
            }
        }
    }
    run.report_label = label.empty() ? "no goal set" : label;
}

// One of the library's reporters with each figure's goal and verdict,
// so a reader sees at once which figures miss.
template <typename Base> class WithGoals : public Base {
public:
    using Base::Base;
    bool asCounters = false;

    void ReportRuns(const std::vector<Run> &reports) override
    {
        std::vector<Run> marked = reports;
        for (Run &run : marked)
            markGoals(run, asCounters);
        Base::ReportRuns(marked);
    }
};

// The value of `--name=value` among the arguments, or `fallback`.
inline std::string argument(int argc, char **argv, const char *name, const char *fallback)
{
    const std::string prefix = std::string("--") + name + "=";
    std::string value = fallback;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
    return value;
}

// The reporter of a format with the goals in it: console or json; null for
// any other (the library's own reporter then writes it, without goals).
inline std::unique_ptr<benchmark::BenchmarkReporter> reporterFor(const std::string &format)
{
    if (format == "json") {
        auto reporter = std::make_unique<WithGoals<benchmark::JSONReporter>>();
        reporter->asCounters = true;
        return reporter;
    }
    if (format == "console")
        return std::make_unique<WithGoals<benchmark::ConsoleReporter>>(
            benchmark::ConsoleReporter::OO_None);
    return nullptr;
}

} // namespace benchgoals

// Runs the registered benchmarks with their goals beside their figures, in
// the format `--benchmark_format` asks (console or json), and in the file of
// `--benchmark_out` in `--benchmark_out_format` (json by default). Every
// figure is taken under the program's own memory settings, or it times an
// allocator the program never runs with.
inline int runBenchmarksWithGoals(int argc, char **argv)
{
    tuneMemoryForLargeDocuments();
    const std::string format = benchgoals::argument(argc, argv, "benchmark_format", "console");
    const std::string out = benchgoals::argument(argc, argv, "benchmark_out", "");
    const std::string outFormat = benchgoals::argument(argc, argv, "benchmark_out_format", "json");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto display = benchgoals::reporterFor(format);
    const auto file = out.empty() ? nullptr : benchgoals::reporterFor(outFormat);
    if (display && file)
        benchmark::RunSpecifiedBenchmarks(display.get(), file.get());
    else if (display && out.empty())
        benchmark::RunSpecifiedBenchmarks(display.get());
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks in a private data and settings folder, so a
// benchmark never touches the user's games. `after` runs before the folder
// goes (to keep an output for a look).
inline int runSandboxedBenchmarks(int argc, char **argv, const std::function<void()> &after = {})
{
    // As the program's start-up: before the application and any large block.
    tuneMemoryForLargeDocuments();
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = runBenchmarksWithGoals(argc, argv);
    if (after)
        after();
    return status;
}
