#pragma once
// Writing a text file whole: the lines go to a temporary file beside the target, which is
// written through to the disk and then renamed over the target. Until the rename the old file
// stays as it was; any failure leaves it so, drops the temporary file and is reported by the
// file layer.
#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FTextFile;

// write gets the created file and returns FALSE at its first failed line. 1 when the target
// now holds what was written.
BOOL WriteWholeTextFile(const CString& path, const std::function<BOOL(FTextFile&)>& write);

// The temporary file's name beside the target.
CString WholeTextFileTemporary(const CString& path);
