#pragma once
// The heap of a program that builds tens of megabytes of small objects at its start (a national
// waypoint table's labels and marks): grown in large steps, the first of them backed by huge
// pages where the system gives them on request. Each fresh 4 KB page otherwise costs a fault, and
// those faults and the heap's many small growths took a fifth of such a start. Not a Windows call.
#include <cstddef>

namespace platform {

// The step the heap grows by, ahead of what it is asked for.
constexpr std::size_t kHeapGrowthStep = std::size_t{64} << 20;

// Called once, early in the program's start, before the bulk of its allocations. Memory the heap
// has not yet handed out stays untouched until it is (huge pages are made as it is first used).
void GrowHeapInLargeSteps();

}  // namespace platform
