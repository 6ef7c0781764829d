#pragma once
// Fault points for tests: the file layer asks here before each write, flush, length change and
// rename of a file, so a test can make the k-th of them fail with a real system error (ENOSPC,
// EIO, EXDEV...) or end the process there, as a kill or a full disk would. Unarmed (as the
// program always runs) each ask is one relaxed atomic load.
namespace platform::fault_points {

// anyCall is every call that changes a file; the opening of a file to be read is counted only
// when asked for (stores that read a file whole before they change it ask here).
enum Call : unsigned { write = 1, flush = 2, truncate = 4, rename = 8, anyCall = 15, readOpen = 16 };

// Counts the calls of the kinds in calls on files whose path starts with folder (every file when
// empty or null) from now on; the k-th (1 = the next) fails with osError, or, when osError is 0,
// ends the process at once by SIGKILL, before the call changes anything. k 0 only counts.
void Arm(int k, int osError, const char* folder = nullptr, unsigned calls = anyCall);
void Disarm();
// The calls counted since the last Arm.
int CallsCounted();

// Asked by the file layer before the call on path: 0 to go on, else the error to fail with.
int Pass(Call call, const char* path);

}  // namespace platform::fault_points
