// What the music costs as it plays: every shipped track streamed the way the sound output reads
// it, 1,024 frames a read at 48 kHz, as the CPU time per second of music (10 ms would be 1% of a
// core) and the allocations per read once a track has started (the output's thread must not wait
// on the heap).
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/SongStream.h"
#include "engine/audio/SoundLibrary.h"

namespace {

// The thread's own CPU time: the figure is the stream's cost, whatever else the machine runs.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void StreamTracks(benchmark::State& state) {
    engine::SoundLibrary sounds;
    const engine::AudioFormat format{48000, 2};
    if (!sounds.Load(std::filesystem::path(PRISM_SOURCE_DIR) / "content" / "sounds", format)) {
        state.SkipWithError("the shipped sounds did not load");
        return;
    }
    constexpr std::size_t kReadFrames = 1024;
    std::vector<std::int16_t> out(kReadFrames * 2);
    engine::SongStream stream;
    double seconds = 0.0, spent = 0.0;
    long long reads = 0, allocations = 0;
    for (auto _ : state) {
        for (const std::string& name : sounds.TrackNames()) {
            const engine::AudioClip* track = sounds.Find(name);
            stream.Start(track->Score());
            const long long before = bench::Allocations();
            const double start = CpuSeconds();
            while (!stream.Ended()) {
                stream.Read(out);
                ++reads;
            }
            spent += CpuSeconds() - start;
            allocations += bench::Allocations() - before;
            seconds += track->Duration();
        }
    }
    state.counters["stream_ms_per_music_second"] = spent * 1000.0 / seconds;
    state.counters["allocs_per_read"] = static_cast<double>(allocations) / static_cast<double>(reads);
}

} // namespace

BENCHMARK(StreamTracks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
