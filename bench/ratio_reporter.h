#pragma once

// What the benchmarks that measure the program against bare SQLite share: a run in which either
// side failed (bench/failures.h) is reported as an error with no time; after the usual table, a
// line per pair saying how many times slower the program's side was, where both were measured: of
// the medians, where a benchmark was repeated.

#include "bench/failures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The console's report, where a run during which anything failed shows as an error.
class CheckedReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a file keeps plain figures.
    CheckedReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> checked = runs;
        if (failureCount() > m_seen)
            for (Run& run : checked) {
                run.error_occurred = true;
                run.error_message = failureList()[m_seen].substr(0, failureList()[m_seen].find('\n'));
            }
        // A run the bench itself ended with an error (state.SkipWithError) is a failure too.
        for (const Run& run : runs)
            if (run.error_occurred)
                fail(run.benchmark_name() + ": " + run.error_message);
        m_seen = failureCount();
        for (const Run& run : checked)
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name());
        reportChecked(checked);
    }

    // The runs that failed, by name.
    const std::vector<std::string>& failed() const { return m_failed; }

protected:
    // The runs as reported, errors marked.
    virtual void reportChecked(const std::vector<Run>& runs) { ConsoleReporter::ReportRuns(runs); }

    bool hasFailed(const std::string& name) const
    {
        for (const std::string& f : m_failed)
            if (f == name)
                return true;
        return false;
    }

private:
    size_t m_seen = 0;
    std::vector<std::string> m_failed;
};

struct Ratio {
    std::string program;  // the benchmark of the program's side ("Submenu_Window")
    std::string bare;     // the benchmark of bare SQLite doing the same work ("Submenu_Bare")
    std::string caption;  // printed before " = ratio"
};

class RatioReporter : public CheckedReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void Finalize() override
    {
        CheckedReporter::Finalize();
        for (const Ratio& ratio : m_ratios) {
            if (hasFailed(ratio.program) || hasFailed(ratio.bare)) {
                std::printf("%s: not measured, a side failed\n", ratio.caption.c_str());
                continue;
            }
            const auto program = time(ratio.program);
            const auto bare = time(ratio.bare);
            if (program && bare && *bare > 0)
                std::printf("%s = %.2f\n", ratio.caption.c_str(), *program / *bare);
        }
    }

protected:
    void reportChecked(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
        }
        CheckedReporter::reportChecked(runs);
    }

private:
    std::optional<double> time(const std::string& name) const
    {
        if (const auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        if (const auto last = m_times.find(name); last != m_times.end())
            return last->second;
        return std::nullopt;
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

// Runs the benchmarks given on the command line with the reporter (a checked console's when null);
// the exit status is 1 when anything failed.
inline int run(int argc, char** argv, CheckedReporter* reporter = nullptr)
{
    CheckedReporter console;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter ? reporter : &console);
    benchmark::Shutdown();
    return exitStatus();
}

} // namespace bench
