#pragma once
// Timed routines: C++20 coroutines started by name on a component. Starting one runs its first
// step at once, inside the caller, up to its first wait:
//
//     engine::Routine Flash(float seconds) {
//         light.SetEnabled(true);
//         co_await engine::WaitSeconds(seconds);
//         light.SetEnabled(false);
//     }
//     StartRoutine("Flash", Flash(0.2f));
//
// Parameters are copied into the routine, so take them by value.
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/core/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) noexcept {
            RoutineFramePool::Release(memory, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits until the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Waits until the first routine phase at least `seconds` of game time after the wait began;
// 0 s (or less) waits until the next frame, as NextFrame does.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

} // namespace engine
