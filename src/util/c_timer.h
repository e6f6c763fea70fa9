#pragma once

#include <cstdint>

namespace lumivex {

// A stopwatch on the monotonic high-resolution clock. It measures the time
// between Start and Halt in milliseconds, less the cost of reading the clock
// that Calibrieren measured. Not thread-safe; one instance per measurement.
class cTimer {
public:
    // A counter source: the current count of a monotonic counter.
    using CounterFn = uint64_t (*)();

    // Reads the steady clock; the frequency is its ticks per second
    // (1e9 on the platforms we build for).
    cTimer();
    // A given counter and its counts per second (frequency > 0); for tests
    // and for hosts with a counter of their own.
    cTimer(CounterFn counter, uint64_t frequency);

    // Reads the counter twice in direct succession into start and stop and
    // keeps their difference as the offset that RunTime subtracts.
    void Calibrieren();
    void Start();
    void Halt();
    // (stop - start) / frequency x 1000 - offset, in milliseconds. Each count
    // becomes a double as an unsigned 64-bit value before the subtraction, so
    // counts past 2^31 or 2^63 convert without wrapping. A Halt before Start
    // gives a meaningless (negative) value; nothing checks it.
    double RunTime() const;

    uint64_t frequency() const { return m_frequency; }

private:
    CounterFn m_counter;
    uint64_t m_frequency;
    uint64_t m_start = 0;
    uint64_t m_stop = 0;
    double m_offsetMs = 0.0;  // 0 until Calibrieren runs
};

}  // namespace lumivex
