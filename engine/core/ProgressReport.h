#pragma once
// How far a long piece of work has come, for the person waiting on it: on a terminal one bar
// redrawn in place ("gallery [#####.....] 12/40 Level6 portrait"), in a log one line per step, so
// that neither a terminal fills with lines nor a log with bars.
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class ProgressReport {
public:
    // `total` steps of `task`, shown on `out`; a terminal is told from a file by `out` itself.
    ProgressReport(std::string task, int total, std::FILE* out = stderr);
    ProgressReport(std::string task, int total, std::FILE* out, bool terminal);
    ~ProgressReport();
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    // Says that `what` is under way, as the step after the ones done so far.
    void Begin(std::string_view what);
    // One more step done.
    void Done();

private:
    void Draw();

    std::string task;
    std::string current;
    int total;
    int done = 0;
    std::FILE* out;
    bool terminal;
    bool barShown = false;
};

} // namespace engine
