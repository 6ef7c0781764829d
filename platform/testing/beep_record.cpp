/*
 * Collects the beep types the installed handler receives in one process-wide list; every access
 * takes the mutex, and readers get a copy rather than the list.
 */
#include "platform/testing/beep_record.h"

#include <mutex>

#include "platform/win/message_box.h"

namespace platform::testing {

namespace {

std::mutex mutex;
std::vector<UINT> beeps;

}  // namespace

std::vector<UINT> RecordedBeeps() {
  std::lock_guard lock(mutex);
  return beeps;
}

void InstallBeepRecord() {
  SetBeepHandler([](UINT type) {
    std::lock_guard lock(mutex);
    beeps.push_back(type);
  });
}

void ResetBeepRecord() {
  std::lock_guard lock(mutex);
  beeps.clear();
}

}  // namespace platform::testing
