#pragma once

// The console report of Google Benchmark that also keeps each benchmark's mean real time per
// iteration, in seconds, so that a program can print the ratios its goals are stated in. A
// benchmark is named as it was registered with its arguments ("BM_Open/1"), without the
// "/min_time:…" the library appends.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class MeanTimeReporter : public benchmark::ConsoleReporter {
private:
    std::map<std::string, std::pair<double, int>> m_seconds; // by name: sum, runs

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const std::string name = r.benchmark_name();
                auto& [sum, count] = m_seconds[name.substr(0, name.find("/min_time"))];
                sum += r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1e-3 : 1e-9);
                ++count;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean in seconds; 0 when the benchmark did not run.
    double mean(const std::string& name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() || it->second.second == 0 ? 0.0 : it->second.first / it->second.second;
    }
};

} // namespace bench
