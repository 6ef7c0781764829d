#pragma once
// Test helper: whether a box naming the site was shown since the harness was last reset.
#include <string>

#include "platform/testing/modal_script.h"

inline bool WasReported(const std::string& site) {
  for (const auto& box : platform::testing::ShownMessageBoxes())
    if (box.text.find(site) != std::string::npos) return true;
  return false;
}
