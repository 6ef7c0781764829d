#pragma once
// Writing a text file whole: the lines go to a work file beside the target, which is written
// through to the disk and then put in the target's place (see FReplacement). Until then the old
// file stays as it was; any failure leaves it so, drops the work file and is reported by the
// file layer, naming the target.
#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FTextFile;

// write gets the created file and returns FALSE at its first failed line. 1 when the target
// now holds what was written.
BOOL WriteWholeTextFile(const CString& path, const std::function<BOOL(FTextFile&)>& write);
