/*
 * Holds the program folder at folder_; the destructor's body runs before folder_ is destroyed.
 */
#include "platform/testing/program_folder.h"

#include "platform/sys/paths.h"

namespace platform::testing {

TemporaryProgramFolder::TemporaryProgramFolder() { SetProgramFolder(folder_.Path().c_str()); }

TemporaryProgramFolder::~TemporaryProgramFolder() { SetProgramFolder(""); }

}  // namespace platform::testing
