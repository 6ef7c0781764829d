#pragma once
// FImportStatus: the account of one command that reads or merges outside data. It counts what
// happened under names ("inserted", "errors" ...), keeps the error and warning texts for the
// summary, logs the start, end or abort of the command with its duration, and collects report
// lines that WriteReport lays out in the report file by their kind. Its additions never fail.
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "foundation/time_stamp.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBinaryFile;

class FImportStatus : public FItem {
 public:
  // Count flags of DeclareCounts and DropZeroCounts, in this order.
  enum CountFlags : DWORD {
    kInserted = 0x01,
    kReplaced = 0x02,
    kErrors = 0x04,
    kWarnings = 0x08,
    kInformation = 0x10,
    kAlerts = 0x20,
  };
  // Kinds of report lines.
  enum LineKind : LONG {
    kPlainLine = 3,
    kBoxedLine = 4,
    kBlockStart = 5,
    kBlockLine = 6,
    kTextStart = 7,
    kTextLine = 8,
    kClosingHeading = 9,
    kRule = 10,
  };

  explicit FImportStatus(const CString& file = CString(), DWORD countFlags = 0);
  FImportStatus(const FImportStatus& other);
  // Copies all but the start time, the report lines and the further texts.
  FImportStatus& operator=(const FImportStatus& other);
  void Assign(const FImportStatus& other) { *this = other; }
  // As Assign; with no other status, a reset to a new empty one.
  void CopyFrom(const FImportStatus* other);

  void SetFile(const CString& path, int fileType);
  // The file's path and its file type.
  void SetFile(const FBinaryFile& file);
  // Also empties the messages and the warned texts.
  void SetSubject(const CString& subject);
  void SetMode(int mode, UINT textId);
  void ResetMode() { SetMode(2, kNullTextId); }
  int SetModeTextId(UINT textId);
  void ClearModeTextId() { modeTextId_ = kNullTextId; }
  BOOL IsModeOne() const { return mode_ == 1; }
  void SetContext(LONG first, LONG second);

  // Counts, by name (case-sensitive).
  void DeclareCounts(DWORD flags);
  void DropZeroCounts(DWORD flags);
  void SetCount(const CString& name, LONG value);
  void AddToCount(const CString& name, LONG amount);
  LONG GetCount(const CString& name) const;
  void RemoveCount(const CString& name);
  void DropCountIfZero(const CString& name);
  void RenameCount(const CString& name, const CString& newName);
  void AddInserted(LONG n);
  void AddReplaced(LONG n);
  BOOL CountError(LONG n);
  BOOL CountWarning(LONG n);
  LONG GetInserted() const;
  LONG GetReplaced() const;
  LONG GetErrors() const;
  LONG GetWarnings() const;
  LONG GetInformation() const;
  // TRUE while the count is below the value of the option the descriptor names.
  BOOL IsWithinErrorLimit(const CString& descriptor) const;
  // The same against a limit read once, for a reader that asks at every line.
  BOOL IsWithinErrorLimit(DWORD limit) const { return static_cast<DWORD>(GetErrors()) < limit; }
  BOOL IsWithinWarningLimit(const CString& descriptor) const;

  // Messages; each is logged first.
  void AddInformation(const CString& text);
  BOOL AddError(const CString& text);
  BOOL AddWarning(const CString& text);
  void AddWarningOnce(const CString& text);
  // line: the input line's number (id) and text (name).
  BOOL AddLineError(const FItem& line, const CString& text);
  BOOL AddLineWarning(const FItem& line, const CString& text);
  BOOL AddLineErrorIfAny(const FItem* line, const CString& text);
  BOOL AddLineWarningIfAny(const FItem* line, const CString& text);
  // Moves every message to the end of list.
  void TakeMessages(FStringList& list);

  // Command log lines.
  void LogStarted() const;
  void LogCompleted() const;
  void LogAborted(const CString& reason) const;
  void LogCounts(const CString& subject) const;
  void LogCountsFromId(UINT subjectId) const;

  void BumpRecursion(BOOL entering);

  // Traces the tag with the file the counts are for, then the counts; gives the tag back.
  CString Dump(const CString& tag) override;
  CString AddDetail(const CString& tag) { return Dump(tag); }

  void AddReportLine(LONG kind, const CString& text);
  // Copies of the lines go before those already held.
  void PrependReportLines(const FItemList& lines);
  // Lays the report lines out in the report file; the width used.
  int WriteReport(int width);

  // The lines a reader read from its file.
  void SetLinesRead(LONG lines) { linesRead_ = lines; }
  LONG GetLinesRead() const { return linesRead_; }
  int GetMode() const { return mode_; }
  UINT GetModeTextId() const { return modeTextId_; }
  LONG GetContextFirst() const { return contextFirst_; }
  LONG GetContextSecond() const { return contextSecond_; }
  int GetDepth() const { return depth_; }
  const CString& GetSubject() const { return subject_; }
  const CString& GetFile() const { return file_; }
  int GetFileType() const { return fileType_; }
  const FTimeStamp& GetStarted() const { return started_; }
  const FItemList& GetCounts() const { return counts_; }
  const FStringList& GetMessages() const { return messages_; }
  const FItemList& GetReportLines() const { return reportLines_; }
  FStringList& GetFurtherTexts() { return furtherTexts_; }
  // Words that, at the start of a line, mark text that belongs to no record (a bulletin's
  // "SNOWTAM" messages amid its NOTAMs).
  FStringList& GetExcludedKinds() { return excludedKinds_; }

 private:
  static constexpr UINT kNullTextId = 10106;

  FItem* FindCount(const CString& name) const;
  void CopyState(const FImportStatus& other);
  // The elapsed time since the start, wrapped over midnight, and the time of day now.
  CString ElapsedText(CString& now) const;
  int FlushBlockAndText(int width, FStringList& block, FStringList& text);
  int FlushAll(int width, FStringList& block, FStringList& text, FStringList& plain);

  int mode_ = 2;
  UINT modeTextId_ = kNullTextId;
  LONG contextFirst_ = 0;
  LONG contextSecond_ = 0;
  int depth_ = 0;
  LONG linesRead_ = 0;
  CString subject_;
  CString file_;
  int fileType_ = 0;
  FTimeStamp started_;
  FItemList counts_;
  FStringList messages_;
  FStringList warnedTexts_;
  FItemList reportLines_;
  FStringList furtherTexts_;
  FStringList excludedKinds_;
};
