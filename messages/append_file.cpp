#include "messages/append_file.h"

FAppendFile::FAppendFile(const CString& path) {
  open_ = !path.IsEmpty() &&
          file_.Open(path, platform::CFile::modeWrite | platform::CFile::modeNoTruncate | platform::CFile::typeText) &&
          file_.SeekToEnd() >= 0;
}

FAppendFile::~FAppendFile() {
  if (file_.IsOpen()) file_.Close();
}

void FAppendFile::Write(const CString& text) {
  if (!open_) return;
  // A writer nested on the same thread (a log line while a trace line is written) may have
  // added to the file since it was opened here.
  file_.SeekToEnd();
  file_.WriteString(text);
}

void FAppendFile::WriteLine(const CString& text) {
  Write(text);
  if (text.Right(1) != "\n") Write("\n");
}

LONGLONG FAppendFile::Length() { return open_ ? file_.GetLength() : 0; }
