/*
 * Runs each coroutine from a slot in records_. Start links the record into its owner's list and
 * runs the first step; a wait calls BeginWait, which queues an entry that RunPhase later resumes.
 * After every resume, Settle leaves the routine waiting or hands it to Finish, which frees the
 * slot. Ending a routine does not search the queue: its entry goes stale through the generation
 * and RunPhase drops it.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame durations add up in floating point; a wait of 0.1 s over frames of 1/60 s must not miss
// its frame by a rounding error.
constexpr double kTimeTolerance = 1e-9;
constexpr std::uint32_t kConsumed = std::numeric_limits<std::uint32_t>::max();
} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Write("a timed routine threw an exception");
    std::terminate();
}

void NextFrame::await_suspend(Routine::Handle routine) const {
    // Zero seconds leaves the frame number as the sole condition.
    routine.promise().scheduler->BeginWait(routine.promise().slot, 0.0);
}

void WaitSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().scheduler->BeginWait(routine.promise().slot, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : records_)
        if (record.handle) record.handle.destroy();
}

void RoutineScheduler::Start(RoutineList& owner, Name name, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[slot];
    record.handle = handle;
    record.owner = &owner;
    record.name = name;
    record.previous = 0;
    // New routines go in at the head. Links are slot + 1, so slot 4 is stored as 5 and 0 can end
    // the list.
    record.next = owner.head;
    if (owner.head) records_[owner.head - 1].previous = slot + 1;
    owner.head = slot + 1;
    record.state = State::Running;
    record.stopRequested = false;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    // The body may start other routines and make records_ grow, so `record` must not be used after
    // this call.
    handle.resume();
    Settle(slot);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    records_[slot].state = State::Running;
    Routine::Handle handle = records_[slot].handle;
    handle.resume();
    Settle(slot);
}

// After a routine gave control back: it either waits now, or it has ended or was stopped.
void RoutineScheduler::Settle(std::uint32_t slot) {
    Record& record = records_[slot];
    // A routine stopped while running is ended here even if it has just begun a wait; Finish makes
    // that queued wait stale.
    if (record.handle.done() || record.stopRequested) {
        Finish(slot);
        return;
    }
    assert(record.state == State::Waiting && "a routine may only wait for NextFrame or WaitSeconds");
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Routine::Handle handle = records_[slot].handle;
    Record& record = records_[slot];
    if (record.previous)
        records_[record.previous - 1].next = record.next;
    else
        record.owner->head = record.next;
    if (record.next) records_[record.next - 1].previous = record.previous;
    record.owner = nullptr;
    record.handle = {};
    record.state = State::Free;
    record.stopRequested = false;
    // Waits still queued for the old routine stop matching, so they cannot resume whichever
    // routine takes the slot next.
    if (++record.generation == 0) record.generation = 1;
    freeSlots_.push_back(slot);
    // Destroying the frame runs the destructors of its locals, which may call back into the
    // scheduler, so the record is unlinked and its slot freed first.
    handle.destroy();
}

void RoutineScheduler::BeginWait(std::uint32_t slot, double seconds) {
    Record& record = records_[slot];
    record.state = State::Waiting;
    // At time 2.0 a wait of 0.5 is due at 2.5; zero or less gives minus infinity, which passes the
    // time test at once.
    double dueTime = seconds > 0.0 ? clock_.time + seconds : -std::numeric_limits<double>::infinity();
    waits_.push_back(Wait{slot, record.generation, clock_.frame + 1, dueTime});
}

void RoutineScheduler::RequestStop(std::uint32_t slot) {
    Record& record = records_[slot];
    if (record.state == State::Running)
        record.stopRequested = true; // it is on the stack: end it when it yields
    else if (record.state == State::Waiting)
        Finish(slot);
}

void RoutineScheduler::Stop(RoutineList& owner, Name name) {
    for (std::uint32_t link = owner.head; link;) {
        std::uint32_t slot = link - 1;
        link = records_[slot].next; // read first: stopping may free this slot
        if (records_[slot].name == name) RequestStop(slot);
    }
}

void RoutineScheduler::StopAll(RoutineList& owner) {
    for (std::uint32_t link = owner.head; link;) {
        std::uint32_t slot = link - 1;
        link = records_[slot].next;
        RequestStop(slot);
    }
}

void RoutineScheduler::RunPhase() {
    // Waits that begin during this phase land behind `count` and are not due before the next frame.
    const std::size_t count = waits_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied because Resume may queue new waits and reallocate waits_.
        Wait wait = waits_[i];
        const Record& record = records_[wait.slot];
        if (record.generation != wait.generation || record.state != State::Waiting) {
            waits_[i].slot = kConsumed;
            continue;
        }
        // Both tests must pass: a wait begun in frame 10 is not resumed before frame 11, however
        // short it is.
        if (clock_.frame < wait.dueFrame || clock_.time + kTimeTolerance < wait.dueTime) continue;
        waits_[i].slot = kConsumed;
        Resume(wait.slot);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits_.size(); ++i) {
        const Wait& wait = waits_[i];
        // The generation is tested again because a routine resumed later in the loop may have
        // stopped one whose wait was already passed over. Compacting in place keeps the remaining
        // waits in order.
        if (wait.slot == kConsumed || records_[wait.slot].generation != wait.generation) continue;
        waits_[kept++] = wait;
    }
    waits_.resize(kept);
}

std::size_t RoutineScheduler::PendingCount(const RoutineList& owner, Name name) const {
    std::size_t count = 0;
    for (std::uint32_t link = owner.head; link; link = records_[link - 1].next)
        if (!records_[link - 1].stopRequested && records_[link - 1].name == name) ++count;
    return count;
}

std::size_t RoutineScheduler::PendingCount() const {
    std::size_t count = 0;
    // Counts running and waiting routines of every owner, leaving out those already asked to stop.
    for (const auto& record : records_)
        if (record.state != State::Free && !record.stopRequested) ++count;
    return count;
}

} // namespace engine
