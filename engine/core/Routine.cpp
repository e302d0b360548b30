/*
 * Records in the promise what a suspended routine waits for, which RoutineScheduler::Resume reads
 * later, and logs an exception that escapes a routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrows the exception in flight to learn its type. Returning normally then ends the
        // routine at its final suspend point.
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Frame;
    h.promise().afterFrame = Time::frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::GameSeconds;
    h.promise().until = Time::time + seconds;
    // Even a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
    h.promise().afterFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::RealSeconds;
    h.promise().until = Time::unscaledTime + seconds;
    h.promise().afterFrame = Time::frameCount;
}

} // namespace engine
