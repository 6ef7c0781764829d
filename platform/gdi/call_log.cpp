/*
 * Keeps drawing calls in the order they were added and turns them into text for comparison. One
 * mutex guards the list.
 */
#include "platform/gdi/call_log.h"

namespace platform::gdi {

std::string GdiCall::ToString() const {
  std::string s = name + "(";
  bool first = true;
  for (long long a : args) {
    if (!first) s += ", ";
    s += std::to_string(a);
    first = false;
  }
  if (!text.empty()) {
    if (!first) s += ", ";
    s += text;
  }
  return s + ")";
}

void CallLog::Add(GdiCall call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

// Returns a copy made under the lock, so later calls of Add or Clear leave the caller's list
// unchanged.
std::vector<GdiCall> CallLog::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> CallLog::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const GdiCall& c : calls_) out.push_back(c.ToString());
  return out;
}

void CallLog::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace platform::gdi
