#pragma once
// For tests: a profile of the test's own text, loaded as the run's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/profile_map.h"
#include "messages/run_tables.h"
#include "platform/testing/file_bytes.h"

namespace storage_testing {

// The file at the path holds exactly the text and is the tables' profile.
inline void UseProfileText(FRunTables& tables, const std::string& path, const std::string& text) {
  platform::testing::WriteBytes(path, text);
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
  tables.SetProfile(profile);
}

}  // namespace storage_testing
