#pragma once
// FFile: the system's one file class. Every failure is shown to the user as a coded message
// naming the path (and the cause, where the system gives one) and turned into a failure
// result: 0, or -1 for positions. Reads are strict: fewer bytes than asked is a failure.
// Opens are binary and exclusive (a source only read excepted). The path keeps its case.
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/file_exception.h"
#include "platform/sys/stdio_file.h"

class FIntegerRangeList;

class FFile {
 public:
  // Open modes.
  enum { kNotOpened = 0, kBinaryOpen = 1, kTextOpen = 2 };

  explicit FFile(const CString& path = CString(), const CString& description = CString());
  virtual ~FFile();
  FFile(const FFile&) = delete;
  FFile& operator=(const FFile&) = delete;

  CString GetPath() const { return path_; }
  CString CopyPath() const { return path_; }
  // The name part of the path.
  CString GetFileName() const;
  const CString& GetDescription() const { return description_; }
  // The text that names the file in its own messages.
  void SetDescription(const CString& description) { description_ = description; }
  BOOL IsOpen() const { return handle_.IsOpen(); }
  int GetOpenMode() const { return openMode_; }
  BOOL IsAtEndOfFile() const { return endOfFile_; }
  // Sets the end-of-file flag; 0, so that a text reader can return it directly.
  int MarkEndOfFile();
  // Replaces the stored path.
  void TakePath(const CString& path);
  // The path its messages name from now on, where that is not the file written (a save's work
  // file stands for the file the pilot chose).
  void NameInMessages(const CString& path) { shownPath_ = path; }
  // The path its messages name.
  const CString& GetPathInMessages() const { return shownPath_.IsEmpty() ? path_ : shownPath_; }

  // Each 1 on success, 0 on failure (shown). An empty path uses the stored one.
  BOOL OpenForReading(const CString& path = CString());
  // A file the program only reads and never writes (a recorder's flight), opened without a lock
  // against other processes; this process's own opens are still refused while it is open.
  BOOL OpenSourceForReading(const CString& path = CString());
  BOOL OpenForUpdate(const CString& path = CString());
  BOOL Create(const CString& path = CString());

  BOOL Read(void* buffer, int count);
  BOOL Write(const void* buffer, int count);
  BOOL ReadAt(LONG position, void* buffer, int count);
  BOOL WriteAt(LONG position, const void* buffer, int count);
  BOOL WriteInt32(LONG value);
  BOOL WriteInt32At(LONG position, LONG value);
  // The value stored there; 0 when the read fails (shown).
  LONG ReadInt32At(LONG position);

  // Positions: -1 on failure.
  LONGLONG SeekToBegin();
  LONGLONG Seek(LONGLONG position);
  // The length of the file (files stay below 2 GB: appends past that are refused).
  LONGLONG SeekToEnd();
  virtual LONGLONG GetPosition();
  // The length of the open file as it stands now; -1 when unknown (nothing shown).
  LONGLONG GetLength();
  // The size recorded by the last open or absolute seek.
  LONGLONG GetStatusSize() const { return statusSize_; }

  // Writes the file through to the disk; 0 after E0312.
  BOOL Flush();
  virtual void Close();

  // Shows the coded message with %1 = the path and, when a cause is given, %2 = its text. 0.
  int ReportError(UINT stringId, const platform::CFileException* cause = nullptr);

  // The last modification or access time of the file at the path, 0 when unknown.
  LONGLONG GetModifiedTime() const;
  LONGLONG GetAccessTime() const;

  // The text shown for a cause code.
  static CString GetCauseText(int cause);

  // Read timings, while "REPORTS,FileIO" has the flag "timings": every read adds (bytes asked
  // for, elapsed milliseconds) to the file's list, kept from construction on; a close that
  // succeeds writes the "File Timings Report" of the reads timed so far to the report file.
  static BOOL IsTimingOn();
  void StartTiming();
  void AddTiming(int bytes);
  const FIntegerRangeList* GetTimings() const { return timings_.get(); }
  // Milliseconds from start to end by their times of day; an end before the start has passed
  // midnight.
  static LONG ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& end);

  // The largest position a block file may reach: its positions are stored as signed 32-bit.
  static constexpr LONGLONG kMaxFileLength = 0x7FFFFFFF;

 protected:
  BOOL OpenWith(const CString& path, UINT flags, UINT failureId, BOOL readStatus);
  // Before count bytes are written at the position (-1: unknown): a file that keeps what its
  // writes replace (a journal) takes the old bytes here. 0 refuses the write (shown).
  virtual BOOL BeforeWriteAt(LONGLONG position, int count);
  // The handle the text files read and write through.
  platform::CStdioFile& GetHandle() { return handle_; }
  void SetOpenMode(int mode) { openMode_ = mode; }

 private:
  void WriteTimingsReport();
  // A positioned read wholly within the length known: no size query. FALSE (nothing shown)
  // when it came short or failed, for the checked path to find out why.
  BOOL ReadWithinKnownLength(LONG position, void* buffer, int count);

  platform::CStdioFile handle_;
  LONGLONG statusSize_ = 0;
  platform::CFileException openError_;
  CString path_;
  CString shownPath_;
  CString description_;
  int openMode_ = kNotOpened;
  int endOfFile_ = 0;
  // The length last found, or grown to by this file's own writes; -1 when not known. Files are
  // opened exclusively, so reads within it need not ask the size again.
  LONGLONG knownLength_ = -1;
  // The timings switch as it stood at the opening: a read does not look up the profile.
  BOOL timed_ = FALSE;
  SYSTEMTIME timingStart_{};
  std::unique_ptr<FIntegerRangeList> timings_;
};

// The folder of the running program, ending in '/'.
CString GetProgramFolder();

// Gives the source file the target's name, replacing the target in one step. A target
// that is read-only is refused with E0351, as is a rename that fails; the target then stays as
// it was. 1 when the file now has the target name.
BOOL RenameFile(const CString& source, const CString& target);
