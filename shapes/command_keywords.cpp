#include "shapes/command_keywords.h"

#include <atomic>

namespace {

// The map's drawing thread names commands in its traces while the program runs.
std::atomic<FCommandKeywordLookup> installedLookup{nullptr};

}  // namespace

void InstallCommandKeywordLookup(FCommandKeywordLookup lookup) { installedLookup.store(lookup); }

CString LookUpCommandKeyword(LONG type) {
  const FCommandKeywordLookup lookup = installedLookup.load();
  return lookup ? lookup(type) : CString();
}
