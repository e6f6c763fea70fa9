#pragma once

#include <cstddef>
#include <vector>

namespace lumivex {

// Scratch vectors the views keep on their thread between loads, so that a
// year loaded again is read into memory already there. Each keeps at most a
// year of minutes (527,040 values, 4.2 MB of doubles); what a longer load
// took is given back, so that the memory of a long load is not held after it.
inline constexpr size_t kKeptScratchValues = 527040;

// After a load: v's storage goes when it holds more than a year of minutes.
template <typename T>
void giveBackLongScratch(std::vector<T>& v) {
    if (v.capacity() > kKeptScratchValues) std::vector<T>().swap(v);
}

// Before a use that needs n values: storage of a longer earlier load goes
// first when n is less than half of it, then v holds at least n.
template <typename T>
void fitScratch(std::vector<T>& v, size_t n) {
    if (v.capacity() > kKeptScratchValues && n < v.capacity() / 2) std::vector<T>().swap(v);
    if (v.size() < n) v.resize(n);
}

}  // namespace lumivex
