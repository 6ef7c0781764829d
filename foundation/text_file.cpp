/*
 * Reads and writes a text file line by line, keeping a line count and the byte offsets of the last
 * and next line. The readers all rest on ReadLineInPlace, which turns to ReadLineAside for a
 * put-back line, the end of the file or an error. The line writers go through WriteLine, either
 * straight to the stream or into the write buffer that WriteOutBuffer empties. A file must be
 * opened before use, and buffered writes need a Close, since the destructor only frees the
 * buffers.
 */
#include "foundation/string_ids.h"
#include "foundation/text_file.h"

#include <new>

#include "foundation/block_buffer.h"
#include "foundation/csv_list.h"
#include "foundation/item.h"
#include "foundation/main_window_progress.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"
#include "foundation/xml_item.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"
#include "platform/sys/line_end.h"

namespace {

// The standard size of 8190 plus the 3 the constructor adds; OpenToRead raises a smaller request
// to this.
constexpr int kMinimumLineBufferSize = 8193;
constexpr UINT kTextFlags = platform::CFile::shareExclusive | platform::CFile::typeText;

// An empty text counts as blank too.
bool IsBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case ' ':
      case '\t':
      case '\n':
      case '\v':
      case '\f':
      case '\r':
        break;
      default:
        return false;
    }
  }
  return true;
}

// What CString::Trim leaves.
inline std::string_view Trimmed(std::string_view text) {
  // Nearly every line starts and ends with a character above the blank, none of them a space.
  if (!text.empty() && static_cast<unsigned char>(text.front()) > ' ' && static_cast<unsigned char>(text.back()) > ' ')
    return text;
  while (!text.empty() && platform::IsAsciiSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && platform::IsAsciiSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

CString Repeat(const char* piece, int times) {
  CString text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

FTextFile::FTextFile(const CString& path, int bufferSize) : FFile(path, CString()), lineBufferSize_(bufferSize + 3) {}

FTextFile::~FTextFile() { FreeBuffers(); }

void FTextFile::FreeBuffers() {
  lineBuffer_.reset();
  lastLineBuffer_.reset();
  writeBuffer_.reset();
}

BOOL FTextFile::OpenForReading() { return OpenToRead(platform::CFile::shareExclusive); }

BOOL FTextFile::OpenSourceForReading() { return OpenToRead(platform::CFile::shareDenyNone); }

// The line count is not reset here, because UnreadLine reopens the file through this method and
// goes on counting. The sharing is remembered for the same reopening.
BOOL FTextFile::OpenToRead(UINT share) {
  ForgetLastLine();
  nextLineOffset_ = 0;
  lastLineOffset_ = 0;
  readShare_ = share;
  BOOL opened = OpenWith(CString(), platform::CFile::typeText | share | platform::CFile::modeRead, kIdsOpenFailed, TRUE);
  SetOpenMode(kTextOpen);
  if (!opened) return FALSE;
  if (lineBufferSize_ < kMinimumLineBufferSize) lineBufferSize_ = kMinimumLineBufferSize;
  lineBuffer_.reset(new (std::nothrow) char[static_cast<std::size_t>(lineBufferSize_)]);
  lastLineBuffer_.reset(new (std::nothrow) char[static_cast<std::size_t>(lineBufferSize_)]);
  // Reading swaps the two buffers, so one without the other is of no use and the open fails.
  if (!lastLineBuffer_) lineBuffer_.reset();
  return lineBuffer_ != nullptr;
}

BOOL FTextFile::OpenForAppend(int writeBufferSize) {
  BOOL opened = OpenWith(CString(), kTextFlags | platform::CFile::modeWrite, kIdsOpenFailed, FALSE);
  SetOpenMode(kTextOpen);
  if (!opened) return FALSE;
  SeekToEnd();  // a failure is shown there and does not stop the open
  if (writeBufferSize > 0) writeBuffer_ = std::make_unique<FBuffer>(writeBufferSize);
  return TRUE;
}

BOOL FTextFile::Create(const CString& firstLine) {
  writeFailed_ = FALSE;
  // A bad path is caught before the stream is touched and reported under the same message as a
  // failed create.
  if (!PathIsValid(GetPath())) {
    platform::CFileException invalid(platform::CFileException::badPath, -1, GetPath());
    return ReportError(kIdsCreateFailed, &invalid);
  }
  BOOL created = OpenWith(CString(), kTextFlags | platform::CFile::modeCreate | platform::CFile::modeWrite,
                          kIdsCreateFailed, FALSE);
  SetOpenMode(kTextOpen);
  if (!created) return FALSE;
  if (firstLine.IsEmpty()) return TRUE;
  return WriteLine(firstLine, 0);
}

void FTextFile::Close() {
  ForgetLastLine();
  // Buffered lines must go out while the file is still open. After a failure both file and buffer
  // stay as they are, so the lines are not lost with the buffer.
  if (writeBuffer_ && writeBuffer_->GetPosition() > 0 && !WriteOutBuffer()) {
    ReportSystem("TxtFil:Clse:E001", CString());
    return;
  }
  if (IsOpen()) {
    FFile::Close();
    if (IsOpen()) return;  // shown; the buffers go with the object
  }
  FreeBuffers();
}

BOOL FTextFile::CloseWithWarning(UINT stringId) {
  FMessage::FromId(stringId).ShowWarning();
  Close();
  return FALSE;
}

BOOL FTextFile::ReadLine(CString& line) {
  std::string_view text;
  bool plain;
  const BOOL found = ReadLineInPlace(text, plain);
  // Into the line's own storage: a reader of many lines allocates once.
  line.Empty();
  line.Append(text.data(), static_cast<int>(text.size()));
  return found;
}

// Gives a put-back line from memory, or else tells a read error from the end of the file. The line
// is emptied first, so callers that ignore the result see no old text.
BOOL FTextFile::ReadLineAside(std::string_view& line, bool& plain) {
  line = {};
  plain = true;
  if (GetOpenMode() != kTextOpen || !lineBuffer_) return FALSE;
  if (putBack_) {
    putBack_ = FALSE;
    line = lastLine_.view();
    // The kept text has already lost its line end; the scan is made only to set plain again.
    platform::FindLineEnd(line.data(), line.size(), plain);
    ++lineCount_;
    // The offsets move as if the line had come from the file: with the next line at 100 and 20
    // bytes taken, the last offset becomes 100 and the next 120.
    lastLineOffset_ = nextLineOffset_;
    nextLineOffset_ += lastLineBytes_;
    return TRUE;
  }
  // The read found nothing.
  platform::CStdioFile& handle = GetHandle();
  // An empty read alone does not tell why it stopped; the stream's last error does.
  if (handle.GetLastError().m_cause != platform::CFileException::none)
    return ReportError(kIdsReadFailed, &handle.GetLastError());
  return MarkEndOfFile();
}

// Starts from a line already read and goes on only while lines are found and blank. Without trim
// the line keeps its outer blanks, though the trimmed text decides whether it is blank.
BOOL FTextFile::ReadNonBlankLineOn(std::string_view& line, BOOL found, BOOL trim, bool& plain) {
  std::string_view trimmed = Trimmed(line);
  while (found && trimmed.empty()) {
    found = ReadLineInPlace(line, plain);
    trimmed = Trimmed(line);
  }
  if (trim) line = trimmed;
  return found;
}

BOOL FTextFile::ReadNonBlankLine(CString& line, BOOL trim) {
  std::string_view text;
  bool plain;
  const BOOL found = ReadNonBlankLineInPlace(text, trim, plain);
  line.Empty();
  line.Append(text.data(), static_cast<int>(text.size()));
  return found;
}

BOOL FTextFile::ReadNumberedLine(FItem& item, BOOL trim) {
  const int before = lineCount_;
  std::string_view text;
  bool plain;
  const BOOL found = ReadNonBlankLineInPlace(text, trim, plain);
  item.SetId(found ? lineCount_ : before);
  lineText_.Empty();
  lineText_.Append(text.data(), static_cast<int>(text.size()));
  item.SetName(lineText_);
  return found;
}

BOOL FTextFile::ReadNumberedRawLine(FItem& item) {
  // Set before the read, so that at the end of the file the item holds the last line's number and
  // no text.
  item = FItem(lineCount_, CString());
  CString text;
  if (!ReadLine(text)) return FALSE;
  item = FItem(lineCount_, text);
  return TRUE;
}

BOOL FTextFile::ReadTagLine(FItem& item) {
  if (!ReadNumberedLine(item, TRUE)) return FALSE;
  CString name = item.GetName();
  name.Trim();
  int n = name.GetLength();
  // Brackets are removed only as a pair, then the inside is trimmed again: "< Name >" becomes
  // "Name", while "<Name" stays as it is.
  if (n >= 2 && name[0] == '<' && name[n - 1] == '>') {
    name = name.Mid(1, n - 2);
    name.Trim();
  }
  item.SetName(name);
  return TRUE;
}

BOOL FTextFile::ReadCsvRecord(FItem& item) {
  item = FItem(lineCount_, CString());
  CString text;
  if (!ReadNonBlankLine(text, FALSE)) return FALSE;
  // Taken now, since the continuation lines read below raise the count.
  int lineNumber = lineCount_;
  int quotes = 0;
  for (int i = 0; i < text.GetLength(); ++i) quotes += text[i] == '"';
  BOOL complete = TRUE;
  // An odd number of quotes means a field is still open. A line with one quote is joined to the
  // next, and a second quote there closes the record; a doubled quote inside a field adds two and
  // changes nothing.
  while (quotes % 2 != 0) {
    CString next;
    if (!ReadLine(next)) {
      complete = FALSE;
      break;
    }
    for (int i = 0; i < next.GetLength(); ++i) quotes += next[i] == '"';
    text += "\r\n";
    text += next;
  }
  text.Trim();
  item = FItem(lineNumber, text);
  return complete;
}

// Splits a single line; unlike ReadCsvRecord it does not join a quoted field that runs on. The
// list is emptied even when no line is found.
BOOL FTextFile::ReadCsvFields(FStringList& fields) {
  fields.RemoveAll();
  CString text;
  if (!ReadNonBlankLine(text, FALSE)) return FALSE;
  FCSVList parts(text, TRUE);
  parts.UnquoteAll();
  fields.AddAll(parts);
  return TRUE;
}

BOOL FTextFile::ReadXMLItem(PXMLItem& item) {
  CString line;
  if (!ReadNonBlankLine(line, TRUE)) return FALSE;
  StrStripAngleBrackets(line);
  item.SetName(line);
  return TRUE;
}

BOOL FTextFile::UnreadLine() {
  if (lineCount_ > 0) --lineCount_;
  // Saved first, because Close and OpenToRead below lead to the offsets being cleared.
  LONG offset = lastLineOffset_;
  // The last line read is still in memory: the next read gives it again without touching the
  // file. Once it is put back, a further unread goes to the file as before.
  if (lastLineKept_ && !putBack_ && GetOpenMode() == kTextOpen && lastLineBuffer_) {
    // Until now the text was only a view into memory that later reads reuse, so it is copied for
    // the next read to give out.
    lastLine_ = CString(lastLineRead_.data(), static_cast<int>(lastLineRead_.size()));
    putBack_ = TRUE;
    nextLineOffset_ = offset;
    lastLineOffset_ = 0;
    return TRUE;
  }
  Close();
  if (!OpenToRead(readShare_)) return FALSE;
  // A failed seek has shown its message; reading from the start again would repeat lines.
  return SeekToOffset(offset) >= 0;
}

void FTextFile::ForgetLastLine() {
  putBack_ = FALSE;
  lastLineKept_ = FALSE;
}

LONGLONG FTextFile::Rewind() {
  ForgetLastLine();
  LONGLONG position = SeekToBegin();
  if (position < 0) return -1;
  // Only a rewind can restart the count; SeekToOffset leaves it alone, since a byte offset tells
  // no line number.
  lineCount_ = 0;
  nextLineOffset_ = static_cast<LONG>(position);
  lastLineOffset_ = 0;
  return position;
}

// On a failed seek the offsets keep their old values, but the kept line is gone.
LONGLONG FTextFile::SeekToOffset(LONG offset) {
  ForgetLastLine();
  LONGLONG position = Seek(offset);
  if (position < 0) return -1;
  nextLineOffset_ = static_cast<LONG>(position);
  lastLineOffset_ = 0;
  return position;
}

// Reads its way forward instead of seeking, so the line count stays right. It stops at a line
// start: with lines starting at 20 and 40, offset 25 ends at 40 and still gives TRUE.
BOOL FTextFile::SkipToOffset(LONG offset) {
  CString scratch;
  while (nextLineOffset_ < offset) {
    if (!ReadLine(scratch)) break;
  }
  return nextLineOffset_ >= offset;
}

CString FTextFile::DescribePosition() const {
  return FMessage::WithTwoArguments(kIdsPositionText, GetFileName(), CString(std::to_string(lineCount_))).GetText();
}

BOOL FTextFile::WriteLine(const CString& line, int blankLines) {
  if (writeBuffer_) {
    if (!WriteBufferedLine(line, blankLines)) {
      writeFailed_ = TRUE;
      return FALSE;
    }
  } else {
    CString text = Repeat("\n", blankLines) + line;
    // The text-mode stream turns this into CR LF, whereas the buffered path writes both characters
    // itself. A line that already ends in a line feed gets no second one.
    if (line.IsEmpty() || line[line.GetLength() - 1] != '\n') text += '\n';
    if (!GetHandle().WriteString(text)) {
      writeFailed_ = TRUE;
      return ReportError(kIdsWriteFailed, &GetHandle().GetLastError());
    }
    lastLineBlank_ = IsBlank(line);
  }
  // Reached only on success, so a failed line is not counted.
  lineCount_ += blankLines + 1;
  return TRUE;
}

BOOL FTextFile::WriteBufferedLine(const CString& line, int blankLines) {
  if (!writeBuffer_ || !writeBuffer_->GetData()) {
    ReportLogic("TxtFil:WrtBufdLin:E001", CString());
    return FALSE;
  }
  CString before = Repeat("\r\n", blankLines);
  // Blank lines and the line's own end take two bytes each: 2 blank lines before 10 characters
  // need 4 + 10 + 2 = 16.
  int length = before.GetLength() + line.GetLength() + 2;
  if (writeBuffer_->GetRemaining() < length && writeBuffer_->GetPosition() > 0 && !WriteOutBuffer()) {
    ReportSystem("TxtFil:WrtBufdLin:E002", CString());
    return FALSE;
  }
  // A line larger than the whole buffer enlarges it. Whatever was waiting has been written out
  // just above, so the new allocation drops no lines.
  if (writeBuffer_->GetSize() < length && !writeBuffer_->Allocate(length)) {
    ReportMemory("TxtFil:WrtBufdLin:E002", CString());
    return FALSE;
  }
  if (!writeBuffer_->WriteBytes(before.GetString(), before.GetLength())) {
    ReportMemory("TxtFil:WrtBufdLin:E003B", CString());
    return FALSE;
  }
  if (!writeBuffer_->WriteBytes(line.GetString(), line.GetLength())) {
    ReportMemory("TxtFil:WrtBufdLin:E003A", CString());
    return FALSE;
  }
  if (!writeBuffer_->WriteBytes("\r\n", 2)) {
    ReportMemory("TxtFil:WrtBufdLin:E003B", CString());
    return FALSE;
  }
  return TRUE;
}

BOOL FTextFile::WriteOutBuffer() {
  if (!FFile::Write(writeBuffer_->GetData(), writeBuffer_->GetPosition())) {
    writeFailed_ = TRUE;
    return FALSE;
  }
  // Allocating the same size again empties the buffer for the next lines; on the failure path
  // above its contents stay.
  writeBuffer_->Allocate(writeBuffer_->GetSize());
  return TRUE;
}

// Stops at the first line that fails; the lines before it stay written.
BOOL FTextFile::WriteLines(const FStringList& lines, BOOL progress) {
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const CString& line = lines.GetNext(pos);
    if (progress) SendProgressStep(1);
    if (!WriteLine(line, 0)) return FALSE;
  }
  return TRUE;
}

BOOL FTextFile::WriteWholeLine(const CString& line) {
  // Checked before any output: 8191 characters pass, 8192 are refused with the two lengths as the
  // cause inside the write message.
  if (line.GetLength() > kLongestWholeLine) {
    const CString cause = FMessage::WithTwoArguments(kIdsLineTooLong, StrFromInt(line.GetLength()),
                                                     StrFromInt(kLongestWholeLine))
                              .GetText();
    FMessage::WithTwoArguments(kIdsWriteFailed, GetPath(), cause).ShowWarning();
    return FALSE;
  }
  return WriteLine(line, 0);
}

BOOL FTextFile::WriteMapValues(const FStringMap& map) {
  FStringMapCursor cursor(map);
  while (cursor.Next()) {
    if (!WriteWholeLine(cursor.GetValue())) return FALSE;
  }
  return TRUE;
}

BOOL FTextFile::WriteIndentedLine(const CString& line, int blanks) { return WriteLine(CString(' ', blanks) + line, 0); }

BOOL FTextFile::WriteBlankLine(BOOL avoidDouble) {
  // A skipped blank line counts as success and leaves the line count unchanged.
  if (avoidDouble && lastLineBlank_) return TRUE;
  return WriteLine(CString(), 0);
}
