/*
 * Copies a file at its first request and hands out that copy afterwards. The map is keyed by the
 * normalized absolute path, and one lock covers lookup, copy and entry, so two threads cannot copy
 * a file at once.
 */
#include "platform/testing/fixture_copy.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include <gtest/gtest.h>

namespace platform::testing {

std::string FixtureCopy(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::filesystem::path> copies;
  const std::filesystem::path source = std::filesystem::absolute(path).lexically_normal();
  std::lock_guard lock(mutex);
  std::error_code error;
  // A test that moved the temporary folder for a while may have taken the first copy with it.
  if (auto found = copies.find(source); found != copies.end() && std::filesystem::exists(found->second, error))
    return found->second.string();
  // The source /a/b/x.igc goes to fixtures/a/b/x.igc in the temporary folder. Without
  // relative_path the absolute path would replace everything before it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "fixtures" / source.parent_path().relative_path();
  const std::filesystem::path copy = folder / source.filename();
  if (!std::filesystem::is_regular_file(source, error)) {
    ADD_FAILURE() << "no fixture file at " << path;
    return copy.string();
  }
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, error)) {
    ADD_FAILURE() << "cannot copy the fixture " << path << " to " << copy << ": " << error.message();
    return copy.string();
  }
  // Entered only after a successful copy, so a failed one is tried again.
  copies[source] = copy;
  return copy.string();
}

}  // namespace platform::testing
