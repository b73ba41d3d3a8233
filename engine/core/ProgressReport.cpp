#include "engine/core/ProgressReport.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

constexpr int kBarWidth = 30;

} // namespace

ProgressReport::ProgressReport(std::string task, int total, std::FILE* out)
    : ProgressReport(std::move(task), total, out, isatty(fileno(out)) == 1) {}

ProgressReport::ProgressReport(std::string task, int total, std::FILE* out, bool terminal)
    : task(std::move(task)), total(std::max(total, 1)), out(out), terminal(terminal) {}

ProgressReport::~ProgressReport() {
    // The bar's line is ended so that what is printed next starts on a line of its own.
    if (barShown) std::fputc('\n', out);
    std::fflush(out);
}

void ProgressReport::Begin(std::string_view what) {
    current = what;
    if (terminal) {
        Draw();
        return;
    }
    std::fprintf(out, "%s: %d/%d %s\n", task.c_str(), std::min(done + 1, total), total, current.c_str());
    std::fflush(out);
}

void ProgressReport::Done() {
    done = std::min(done + 1, total);
    if (terminal) Draw();
}

void ProgressReport::Draw() {
    const int filled = done * kBarWidth / total;
    char bar[kBarWidth + 1];
    std::fill_n(bar, filled, '#');
    std::fill_n(bar + filled, kBarWidth - filled, '.');
    bar[kBarWidth] = '\0';
    // "\r" returns to the line's start and "\033[K" clears what a longer line left behind.
    std::fprintf(out, "\r%s [%s] %d/%d %s\033[K", task.c_str(), bar, done, total, current.c_str());
    std::fflush(out);
    barShown = true;
}

} // namespace engine
