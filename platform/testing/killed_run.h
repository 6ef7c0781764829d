#pragma once
// A change killed part way, as a power cut or a kill -9 leaves it: the work runs in a child
// process that this one traces, and the child is killed (SIGKILL) as it enters its k-th system
// call that changes a file in the folder (write, pwrite, fsync, fdatasync, ftruncate, rename,
// unlink), so that call and all after it never happen. Run with k = 0 to count the calls of a
// whole run, then with every k from 1 to that count.
#include <functional>
#include <string>

namespace platform::testing {

struct KilledRun {
  int calls = 0;        // the file-changing calls the child entered (the k-th included)
  bool killed = false;  // killed at the k-th
  bool succeeded = false;  // ran to its end and the work gave true
};

KilledRun RunKilledAt(int k, const std::string& folder, const std::function<bool()>& work);

}  // namespace platform::testing
