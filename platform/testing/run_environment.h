#pragma once
// What every test binary's main does around the run, windows or not. Every temporary file of a
// run goes below one folder removed at the end, so that death tests' children, which end without
// running destructors, leave nothing behind. The home and desktop folders are the run's own too,
// so no test (nor a program a test starts) writes into the user's menus, settings or caches. A
// decimal-comma locale is chosen when one is installed, so that a locale-dependent number
// conversion shows at once. A thread of the run still going at the end fails the run: one ending
// while the leak check stops the world at exit crashes the check.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {

class RunEnvironment {
 public:
  // Notes the threads already there, makes the run's folder (TMPDIR, HOME and the desktop's
  // folders below it) and chooses the locale. Folder() is empty when no folder could be made.
  RunEnvironment();

  const std::filesystem::path& Folder() const { return folder_; }

  // Initialises GoogleTest and has the binary's share of the tests, which CTest may hand it,
  // forgotten once read, so that a test binary or program a test starts runs whole.
  static void InitTests(int* argc, char** argv);

  // Removes the run's folder; the threads of the run still going, each reported on stderr, make
  // the result 1.
  int End(int result);

 private:
  std::set<std::string> threadsBefore_;
  std::filesystem::path folder_;
};

}  // namespace platform::testing
