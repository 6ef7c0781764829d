#pragma once
// The folder of the program or shared library whose code holds an address, so that a library
// finds the files installed beside it.
#include <string>

namespace platform {

// Absolute, links resolved, without a trailing '/'; empty for an address in no loaded file.
std::string LoadedCodeFolder(const void* address);

}  // namespace platform
