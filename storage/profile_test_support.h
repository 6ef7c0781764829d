#pragma once
// For tests: a profile of the test's own text, loaded as the application's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "messages/application.h"
#include "storage/profile_map.h"

namespace storage_testing {

// The file at the path holds exactly the text and is the application's profile.
inline void UseProfileText(FApplication& app, const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
  app.SetProfile(profile);
}

}  // namespace storage_testing
