#pragma once
// FTextFile: the line-oriented text file under every reader and writer of a text format.
//
// Reading goes through the text-mode stream, so CR LF arrives as one line end and a lone CR
// stays in the text; one read takes at most the buffer size - 2 characters (8191 for the
// usual 8190), and each piece of a longer line counts as a line. The offsets of the current
// and next line count the bytes each read really took from the file, so going back to a line
// or to a remembered offset lands on its first byte whatever the line ends (CR LF or LF).
//
// Lines are written with CR LF. With a write buffer (OpenForAppend with a size) whole lines
// collect in memory and reach the file when the next one does not fit, or at Close.
#include <memory>
#include <string_view>

#include "foundation/file.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBuffer;
class FItem;
class FStringList;
class FStringMap;
class PXMLItem;

class FTextFile : public FFile {
 public:
  FTextFile(const CString& path, int bufferSize);
  ~FTextFile() override;

  // Opening; each sets the text mode and reports its own failure (E0301, E0300).
  BOOL OpenForReading();
  // A file the program only reads and never writes (a recorder's flight): no lock against other
  // processes, so another copy of the program may read it at the same time. This process's own
  // opens, all exclusive, are still refused while it is open.
  BOOL OpenSourceForReading();
  // An existing file, positioned at its end; a positive size makes the write buffer.
  BOOL OpenForAppend(int writeBufferSize);
  // Creates or empties the file; a non-empty first line is written at once.
  BOOL Create(const CString& firstLine);
  // Writes out the write buffer, closes, frees both buffers. When the write-out fails the
  // file stays open with its buffers (reported).
  void Close() override;
  // Shows the coded warning, closes, and gives FALSE for the caller to return.
  BOOL CloseWithWarning(UINT stringId);

  // Reading.
  BOOL ReadLine(CString& line);
  BOOL ReadNonBlankLine(CString& line, BOOL trim);
  // The item's id is the 1-based number of the line in the file, blank lines counted.
  BOOL ReadNumberedLine(FItem& item, BOOL trim);
  // ReadNonBlankLine's line left where it was read, for a reader that copies it once. The view
  // may lie in the handle's read-ahead, which the next read refills: it holds only until the next
  // read of any kind, unread, move or close. Empty when nothing was read.
  // plain tells whether the line is plain ASCII (every byte below 0x80), found in the pass that
  // found its end. Inline for its reader of many lines (forced: grown by the handle's inline
  // read, it would otherwise be a call of its own): a line read that starts and ends above the
  // blank is its own trimmed text.
  [[gnu::always_inline]] BOOL ReadNonBlankLineInPlace(std::string_view& line, BOOL trim, bool& plain) {
    const BOOL found = ReadLineInPlace(line, plain);
    if (found && !line.empty() && static_cast<unsigned char>(line.front()) > ' ' &&
        static_cast<unsigned char>(line.back()) > ' ')
      return TRUE;
    return ReadNonBlankLineOn(line, found, trim, plain);
  }
  BOOL ReadNumberedRawLine(FItem& item);
  BOOL ReadTagLine(FItem& item);
  // A CSV record whose quoted field runs over several lines comes back joined by CR LF with
  // the number of its first line; FALSE when the file ends inside the quotes.
  BOOL ReadCsvRecord(FItem& item);
  BOOL ReadCsvFields(FStringList& fields);
  // The next non-blank line, trimmed and without its angle brackets, as the item's element
  // text (not checked to be XML); FALSE at the end of the file.
  BOOL ReadXMLItem(PXMLItem& item);
  // The next read gives the last line read again, from memory; a second unread in a row
  // reopens the file at the offset the first left (the start).
  BOOL UnreadLine();
  LONGLONG Rewind();
  LONGLONG SeekToOffset(LONG offset);
  BOOL SkipToOffset(LONG offset);
  // "name - line: n".
  CString DescribePosition() const;

  // Writing.
  BOOL WriteLine(const CString& line, int blankLines);
  BOOL WriteBufferedLine(const CString& line, int blankLines);
  BOOL WriteLines(const FStringList& lines, BOOL progress);
  // A line that a read takes back whole; a longer one is refused (E0312) and nothing is
  // written, so a file written whole keeps its old contents.
  BOOL WriteWholeLine(const CString& line);
  // Each value as a whole line.
  BOOL WriteMapValues(const FStringMap& map);
  BOOL WriteIndentedLine(const CString& line, int blanks);
  BOOL WriteBlankLine(BOOL avoidDouble);
  // Each text as an XML comment indented by 4, after one blank line; a blank line between two
  // texts that are both the rule character only. TRUE with nothing written for no texts.
  BOOL WriteXmlComments(const FStringList* texts, char rule);

  int GetLineCount() const { return lineCount_; }
  LONG GetNextLineOffset() const { return nextLineOffset_; }
  LONG GetLastLineOffset() const { return lastLineOffset_; }
  BOOL HasWriteBuffer() const { return writeBuffer_ != nullptr; }
  // Whether any line or write-out failed since the file was made: a writer that goes on after
  // a failed line still leaves a file that must not count as written.
  BOOL HasWriteFailed() const { return writeFailed_; }

  static constexpr int kStandardBufferSize = 8190;
  // The longest line one read takes back (a line of exactly this length reads back followed
  // by an empty line, which readers of non-blank lines pass over).
  static constexpr int kLongestWholeLine = kStandardBufferSize + 1;

 private:
  // Writes the used bytes of the write buffer to the file and empties it.
  BOOL WriteOutBuffer();
  void FreeBuffers();
  // Any move of the read position drops the line kept for a put-back.
  void ForgetLastLine();
  // ReadLine's work, the line left where it was read (as ReadNonBlankLineInPlace gives it): the
  // common case, open with nothing put back and a line found, inline (forced, as above); the rest
  // in ReadLineAside.
  [[gnu::always_inline]] BOOL ReadLineInPlace(std::string_view& line, bool& plain) {
    if (putBack_ || GetOpenMode() != kTextOpen || !lineBuffer_) return ReadLineAside(line, plain);
    platform::CStdioFile& handle = GetHandle();
    std::string_view read = handle.ReadStringView(lineBuffer_.get(), static_cast<UINT>(lineBufferSize_ - 1), plain);
    if (read.empty()) return ReadLineAside(line, plain);
    if (read.back() == '\n') read.remove_suffix(1);
    line = read;
    // Kept for a put-back where it was read (the read-ahead or the line buffer), copied out only
    // when it is put back. A line copied into the line buffer sends the next copy to the other
    // buffer, so a read that fails part way leaves the kept line whole.
    lastLineRead_ = read;
    if (read.data() == lineBuffer_.get()) lineBuffer_.swap(lastLineBuffer_);
    lastLineBytes_ = static_cast<LONG>(handle.GetLastReadByteCount());
    lastLineKept_ = TRUE;
    ++lineCount_;
    lastLineOffset_ = nextLineOffset_;
    nextLineOffset_ += lastLineBytes_;
    return TRUE;
  }
  // ReadNonBlankLineInPlace past a line read (found or not) that is blank or has blanks at its ends.
  BOOL ReadNonBlankLineOn(std::string_view& line, BOOL found, BOOL trim, bool& plain);
  // ReadLineInPlace when the file is not open for reading, a line was put back, or the handle
  // found nothing.
  BOOL ReadLineAside(std::string_view& line, bool& plain);
  BOOL OpenToRead(UINT share);

  std::unique_ptr<char[]> lineBuffer_;
  // The characters of the last line read when they were copied, until the next line is read.
  std::unique_ptr<char[]> lastLineBuffer_;
  // The last numbered line, kept so that its storage serves the next.
  CString lineText_;
  int lineBufferSize_;
  // The sharing of the last open for reading, which a put-back that goes to the file opens again.
  UINT readShare_ = platform::CFile::shareExclusive;
  int lineCount_ = 0;
  LONG nextLineOffset_ = 0;
  LONG lastLineOffset_ = 0;
  BOOL lastLineBlank_ = FALSE;
  // The last line read as ReadLine gave it (once put back; where it was read until then) and the
  // bytes it took from the file.
  CString lastLine_;
  std::string_view lastLineRead_;
  LONG lastLineBytes_ = 0;
  BOOL lastLineKept_ = FALSE;
  BOOL putBack_ = FALSE;
  BOOL writeFailed_ = FALSE;
  std::unique_ptr<FBuffer> writeBuffer_;
};
