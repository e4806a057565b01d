#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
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

// The console report with each figure's goal beside it, and whether it holds,
// so a reader sees at once which figures miss.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run> &reports) override
    {
        std::vector<Run> labelled = reports;
        for (Run &run : labelled) {
            if (run.error_occurred)
                continue;
            const auto goal = benchmarkGoals().find(run.run_name.function_name);
            if (goal == benchmarkGoals().end()) {
                run.report_label = "no goal set";
                continue;
            }
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const bool holds = run.GetAdjustedRealTime() <= goal->second * unit;
            char text[96];
            std::snprintf(text, sizeof text, "goal < %g %s: %s", goal->second * unit,
                          benchmark::GetTimeUnitString(run.time_unit), holds ? "holds" : "MISSED");
            run.report_label = text;
        }
        benchmark::ConsoleReporter::ReportRuns(labelled);
    }
};

// Runs the registered benchmarks with their goals beside their figures.
inline int runBenchmarksWithGoals(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks in a private data and settings folder, so a
// benchmark never touches the user's games. `after` runs before the folder
// goes (to keep an output for a look).
inline int runSandboxedBenchmarks(int argc, char **argv, const std::function<void()> &after = {})
{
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
