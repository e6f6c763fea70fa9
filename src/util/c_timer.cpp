#include "util/c_timer.h"

#include <chrono>

namespace lumivex {

namespace {

uint64_t steadyCount() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

constexpr uint64_t steadyFrequency() {
    using P = std::chrono::steady_clock::period;
    return static_cast<uint64_t>(P::den / P::num);
}

double countsToMs(uint64_t start, uint64_t stop, uint64_t frequency) {
    // The difference is formed in doubles of the unsigned counts, so counts
    // past 2^63 (or a stop below start) never wrap through a signed type.
    return (static_cast<double>(stop) - static_cast<double>(start)) / static_cast<double>(frequency) * 1000.0;
}

}  // namespace

cTimer::cTimer() : cTimer(&steadyCount, steadyFrequency()) {}

cTimer::cTimer(CounterFn counter, uint64_t frequency) : m_counter(counter), m_frequency(frequency) {}

void cTimer::Calibrieren() {
    m_start = m_counter();
    m_stop = m_counter();
    m_offsetMs = countsToMs(m_start, m_stop, m_frequency);
}

void cTimer::Start() {
    m_start = m_counter();
}

void cTimer::Halt() {
    m_stop = m_counter();
}

double cTimer::RunTime() const {
    return countsToMs(m_start, m_stop, m_frequency) - m_offsetMs;
}

}  // namespace lumivex
