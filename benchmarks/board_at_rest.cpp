// What a frame of a large board at rest costs the game itself, and what the board holds in memory:
// the lit board of LitBoard.h at 5,000 pieces and at 50,000 (its peer: a frame that costs what
// changes, not what exists, grows far slower than the board). Per frame: the logic and physics
// step, and the collection of the draw list a renderer would draw (meshes and textures named as
// content names them, given ids as a renderer gives them); the resident memory after building.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <unordered_map>

#include "AllocationCounter.h"
#include "LitBoard.h"
#include "engine/core/Screen.h"
#include "engine/draw/FrameCollector.h"

namespace {

// Ids by name, made on first use, as a renderer's mesh library makes them.
class NamedIds : public engine::DrawIds {
public:
    engine::MeshId Mesh(std::string_view name) override { return Id(meshes_, name); }
    engine::TextureId Texture(std::string_view name) override { return Id(textures_, name); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Ids = std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>>;
    static std::uint32_t Id(Ids& ids, std::string_view name) {
        if (auto found = ids.find(name); found != ids.end()) return found->second;
        return ids.emplace(std::string(name), static_cast<std::uint32_t>(ids.size() + 1)).first->second;
    }
    Ids meshes_, textures_;
};

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void BoardAtRest(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    bench::LitBoard lit(pieces / 5);
    if (const std::string fault = lit.Fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const engine::Screen screen{1280, 720};
    NamedIds ids;
    engine::FrameCollector collector(ids, screen);
    collector.Collect(lit.world());
    using Clock = std::chrono::steady_clock;
    Clock::duration logic{}, collect{};
    long long frames = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        const auto start = Clock::now();
        lit.world().Step(support::kFrame);
        const auto stepped = Clock::now();
        benchmark::DoNotOptimize(collector.Collect(lit.world()).meshes().size());
        collect += Clock::now() - stepped;
        logic += stepped - start;
        ++frames;
    }
    const auto us = [&](Clock::duration spent) {
        return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(frames);
    };
    state.counters["own_us_per_frame"] = us(logic + collect);
    state.counters["logic_us_per_frame"] = us(logic);
    state.counters["collect_us_per_frame"] = us(collect);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["rss_mb"] = ResidentMb();
    state.counters["pieces"] = pieces;
}

} // namespace

BENCHMARK(BoardAtRest)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_MAIN();
