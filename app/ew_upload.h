#pragma once
// The parts of File > Device > EW that stand on their own: the uploader's arguments and the
// files it wrote.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The uploader's file name in the program folder, and the name its messages give it.
inline constexpr const char* kEwUploaderName = "EW Windows Uploader.exe";

// The uploader's arguments, each passed whole as it is: the program path, "-p<port>" unless the
// port is "< all >" (13), "-d" joined to the folder, and "-q". A folder's quotes or blanks stay
// in its one argument.
std::vector<std::string> EwUploaderArguments(const CString& program, LONG port, const CString& folder);

// The IGC files of the folder changed at or after the time (nanoseconds, as the file system
// stamps files), in the order of their names.
FStringList IgcFilesWrittenSince(const CString& folder, std::int64_t start);

// "1 flight was", "3 flights were": the phrase of the question after a transfer.
CString TransferredPhrase(int count);
