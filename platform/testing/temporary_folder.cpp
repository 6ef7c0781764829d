/*
 * Makes a uniquely named folder and removes it, contents included, with the object.
 */
#include "platform/testing/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform::testing {

TemporaryFolder::TemporaryFolder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/skorvelan-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = name.data();
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform::testing
