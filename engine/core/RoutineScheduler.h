#pragma once
// Keeps every pending timed routine and resumes them in the routine phase of the frame: those
// whose wait is over, in the order in which they began waiting.
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Name.h"
#include "engine/core/Routine.h"

namespace engine {

// Where an owner's routines start in the scheduler's per-owner list; kept by the owner so that
// stopping by name looks only at that owner's routines.
struct RoutineList {
    std::uint32_t head = 0; // slot + 1; 0 for none
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now; it stays pending if it stopped at a wait.
    void Start(RoutineList& owner, Name name, Routine routine);
    // Ends every pending routine of `name` started on `owner` (a running one, as soon as it
    // reaches its next wait or its end).
    void Stop(RoutineList& owner, Name name);
    void StopAll(RoutineList& owner);
    void RunPhase();

    std::size_t PendingCount(const RoutineList& owner, Name name) const;
    std::size_t PendingCount() const;

    // Called by the wait types when a routine suspends.
    void BeginWait(std::uint32_t slot, double seconds);

private:
    enum class State : std::uint8_t { Free, Running, Waiting };
    struct Record {
        Routine::Handle handle;
        RoutineList* owner = nullptr; // lives in the owning component, which outlives its routines
        std::uint32_t previous = 0;   // neighbours in the owner's list, slot + 1
        std::uint32_t next = 0;
        Name name;
        std::uint32_t generation = 1;
        State state = State::Free;
        bool stopRequested = false;
    };
    struct Wait {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t dueFrame;
        double dueTime;
    };

    void Resume(std::uint32_t slot);
    void Settle(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void RequestStop(std::uint32_t slot);

    const Clock& clock_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Wait> waits_; // always in the order in which the waits began
};

} // namespace engine
