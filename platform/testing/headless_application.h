#pragma once
// The window system started headless (the offscreen platform) once for a program that has no
// test main of its own, such as the benchmarks; it lives until the program ends.
namespace platform::testing {

void EnsureHeadlessApplication();

}  // namespace platform::testing
