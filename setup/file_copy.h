#pragma once
// Copying a file in pieces of 32768 bytes, telling a progress window after each piece
// (WM_PROGRESS_STEP with the piece's byte count), so that a page can show a copy of hundreds
// of megabytes advancing. The target is written under a temporary name and takes its place
// only when every byte is written, so a failed copy leaves an existing target as it was; the
// copy gets the mode of a new file (0666 less the umask), 0777 less the umask when the source
// is executable, whatever else the source's mode says. Failures are shown by the file layer's coded
// messages and give false.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;

inline constexpr int kCopyPieceSize = 32768;

BOOL PathCopyFile(const CString& source, const CString& target, CWnd* progress);
// The same copy, under the name the free-function family uses.
BOOL FileCopy(const CString& source, const CString& target, CWnd* progress);
