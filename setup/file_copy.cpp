#include "setup/file_copy.h"

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/file.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/replacing_file.h"
#include "setup/progress_to_window.h"
#include "storage/string_ids.h"

BOOL PathCopyFile(const CString& source, const CString& target, CWnd* progress) {
  FFile input(source);
  if (!input.OpenForReading()) return FALSE;
  platform::ReplacingFile output;
  platform::CFileException cause;
  if (!output.Open(target, platform::CFile::typeBinary, &cause)) {
    FFile(target).ReportError(kIdsCreateFailed, &cause);
    return FALSE;
  }
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyPieceSize]);
  if (!buffer) return FALSE;
  // The whole 64-bit length: a file of 4 GiB or more is copied whole, not cut.
  LONGLONG remaining = input.GetLength();
  if (remaining < 0) return FALSE;
  while (remaining > 0) {
    const int piece = static_cast<int>(std::min<LONGLONG>(remaining, kCopyPieceSize));
    if (!input.Read(buffer.get(), piece)) return FALSE;
    if (!output.Write(buffer.get(), static_cast<UINT>(piece))) {
      FFile(target).ReportError(kIdsWriteFailed, &output.GetLastError());
      return FALSE;
    }
    remaining -= piece;
    SendProgressTo(progress, WM_PROGRESS_STEP, 0, static_cast<LPARAM>(piece));
  }
  input.Close();
  if (!output.Commit(&cause)) {
    FFile(target).ReportError(kIdsWriteFailed, &cause);
    return FALSE;
  }
  // A medium's mode bits are not the installation's: the copy is as new files are, executable
  // when the source is.
  platform::CopyExecutableMode(source, target);
  return TRUE;
}

BOOL FileCopy(const CString& source, const CString& target, CWnd* progress) {
  return PathCopyFile(source, target, progress);
}
