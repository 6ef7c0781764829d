#pragma once
// The fault points (platform/sys/fault_points.h) run over one save: the save is done in a child
// process that the k-th counted file call ends, as a kill at that call would, so the test then
// reads what the disk holds. The child does only the work given and ends with _exit: it runs no
// exit handlers and flushes nothing of the parent's.
#include <functional>

namespace platform::testing {

// Runs save in a child process armed to end at its k-th write, flush, length change or rename
// of a file under folder. True when the child ended there; false when the save finished before
// its k-th call (k has passed the save's last call) or the child could not be started.
bool EndsAtCall(int k, const char* folder, const std::function<void()>& save);

// Runs work in a child process, as the program's next start would (a process that has done
// nothing yet in any folder). True when work returned true.
bool RunsInNewProcess(const std::function<bool()>& work);

}  // namespace platform::testing
