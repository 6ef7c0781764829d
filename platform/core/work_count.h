#pragma once
// Work done on this thread that costs no allocation: the nodes a list walks past to reach an
// index or a value. The fuzz driver counts it into a reader's steps beside its allocations, so
// that a reader that walks a list from its head for every element shows as quadratic.
namespace platform {

inline thread_local long long workSteps = 0;

inline void CountWork(long long steps) { workSteps += steps; }
inline long long WorkSteps() { return workSteps; }

}  // namespace platform
