#include "messages/append_file.h"

#include <algorithm>
#include <string_view>

namespace {

// Kept in memory up to this many bytes, then written.
constexpr std::size_t kMaxPending = 64 * 1024;

}  // namespace

FAppendFile::FAppendFile(const CString& path, bool buffered) : buffered_(buffered) {
  open_ = !path.IsEmpty() &&
          file_.Open(path, platform::CFile::modeWrite | platform::CFile::modeNoTruncate | platform::CFile::typeText) &&
          file_.SeekToEnd() >= 0;
  if (open_ && buffered_) flushedLength_ = file_.GetLength();
}

FAppendFile::~FAppendFile() {
  Flush();
  if (file_.IsOpen()) file_.Close();
}

void FAppendFile::Write(const CString& text) {
  if (!open_) return;
  if (buffered_) {
    // Up to a NUL, as an unkept write takes it.
    const std::string_view view(text.GetString());
    pending_.append(view);
    pendingBytes_ += static_cast<LONGLONG>(view.size() + std::count(view.begin(), view.end(), '\n'));
    if (pending_.size() >= kMaxPending) Flush();
    return;
  }
  // A writer nested on the same thread (a log line while a trace line is written) may have
  // added to the file since it was opened here.
  file_.SeekToEnd();
  file_.WriteString(text);
}

void FAppendFile::Flush() {
  if (!open_ || pending_.empty()) return;
  file_.SeekToEnd();
  file_.WriteString(pending_.c_str());
  pending_.clear();
  pendingBytes_ = 0;
  flushedLength_ = file_.GetLength();
}

void FAppendFile::WriteLine(const CString& text) {
  Write(text);
  if (text.Right(1) != "\n") Write("\n");
}

LONGLONG FAppendFile::Length() {
  if (!open_) return 0;
  // Held open, every writer of the process writes through this object: the length is not asked
  // of the file per line.
  return buffered_ ? flushedLength_ + pendingBytes_ : file_.GetLength();
}
