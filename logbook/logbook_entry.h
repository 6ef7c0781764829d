#pragma once
// FLogbookEntry: one record of the logbook, 142 little-endian bytes, plus the entry's two texts
// (the flight-file path and the pilot's notes), which live in text blocks of the logbook file.
// The "S" record flag makes it a type-summary record (previous experience of one glider type and
// crew capacity): its count and minutes then are 32-bit values where an entry keeps its text links.
//
//   0 int32  notes link (-1 none)      | summary: flight count
//   4 int32  flight-file link (-1)     | summary: minutes
//   8 int32  reserved, -1
//  12 int32  record flags (1 I, 2 S)
//  16 double distance in km
//  24 uint16 flight count              | summary: 0
//  26 uint16 minutes                   | summary: 0
//  28 char8  date digits yyyymmdd, the key ("00000000" for a summary)
//  36 char24 glider type   60 char6 glider number   66 char24 launch site
//  90 char2  launch type   92 char2 crew capacity   94 char48 task name
#include "storage/record_table.h"

class CTableCursor;
class FBinaryFile;
class FDate;
class FFieldList;
class FLogbook;
class FStringList;

class FLogbookEntry : public FRecord {
 public:
  static constexpr int kRecordLength = 142;
  // Record flags.
  static constexpr LONG kInstructing = 1;
  static constexpr LONG kSummary = 2;
  // Results of SetFieldText.
  enum { kFieldTaken = 0, kFieldInvalid = 1, kFieldCut = 3 };
  // Text-block types of the two texts.
  static constexpr WORD kNotesBlock = 2;
  static constexpr WORD kFlightFileBlock = 3;

  // A copy of the record at the cursor, its number, table (as owner) and, from a running-totals
  // cursor, its serial; no texts.
  explicit FLogbookEntry(const CTableCursor& cursor);
  // A new record of the flags: a summary dated "00000000"; an entry of today, one flight, "P1",
  // launch "A", no text links.
  explicit FLogbookEntry(LONG flags);
  // A type-summary record of one cell of a glider type's previous experience.
  FLogbookEntry(const CString& gliderType, LONG flights, LONG minutes, double km, BOOL pilotInCommand,
                BOOL instructing);
  FLogbookEntry(const FLogbookEntry&) = default;
  FLogbookEntry& operator=(const FLogbookEntry&) = delete;
  ~FLogbookEntry() override = default;

  const BYTE* GetBytes() const { return record_; }
  LONG GetSerial() const { return serial_; }
  void SetSerial(LONG serial) { serial_ = serial; }
  LONG GetRecordFlags() const;
  void SetRecordFlags(LONG flags);
  BOOL IsSummary() const { return (GetRecordFlags() & kSummary) != 0; }
  BOOL IsInstructing() const { return (GetRecordFlags() & kInstructing) != 0; }

  LONG GetFlightCount() const;
  void SetFlightCount(LONG count);
  LONG GetDuration() const;
  void SetDuration(LONG minutes);
  double GetDistance() const;
  void SetDistance(double km);
  FDate GetDate() const;
  CString GetDateDigits() const;
  // Eight digits; false (nothing stored) for any other text.
  BOOL SetDateDigits(const CString& digits);
  CString GetGliderType() const;
  CString GetGliderNumber() const;
  CString GetLaunchSite() const;
  CString GetLaunchType() const;
  CString GetCrewCapacity() const;
  CString GetTaskName() const;
  // True when the whole text fitted; a longer one is cut at a character boundary.
  BOOL SetGliderType(const CString& text);
  BOOL SetGliderNumber(const CString& text);
  BOOL SetLaunchSite(const CString& text);
  BOOL SetLaunchType(const CString& text);
  BOOL SetCrewCapacity(const CString& text);
  BOOL SetTaskName(const CString& text);

  // The text in memory, else the one in the owner's file when the entry links one (not kept).
  CString GetFlightFile() const;
  void SetFlightFile(const CString& path) {
    flightFile_ = path;
    flightFileKnown_ = TRUE;
  }
  CString GetNotes() const { return notes_; }
  void SetNotes(const CString& notes) {
    notes_ = notes;
    notesKnown_ = TRUE;
  }
  CString& NotesText() {
    notesKnown_ = TRUE;
    return notes_;
  }
  BOOL HasFlightFileLink() const;
  BOOL HasTextLinks() const;
  void ClearTextLinks();
  // Both texts were read or set, rather than left out when the record was read.
  BOOL KnowsTexts() const { return flightFileKnown_ && notesKnown_; }
  // Each text neither read nor set becomes the stored record's, with its link.
  void KeepTextsOf(const FLogbookEntry& stored);
  // A copy of a previous entry made a new one: one flight today, no time, distance, task or
  // texts; glider, launch and crew stay.
  void ResetForNewEntry();
  // Every filter of the list accepts the entry; no list or an empty one passes.
  BOOL PassesFilters(const FPointerList* filters);
  // A statistics filter (FFilter) evaluates the entry; other conditions as any entity.
  int Test(const FObject* condition) override;

  // Values by dialog and column identifier; the caller deletes the decimal.
  FDecimal* MakeValue(int id) const;
  FTime GetTime(int id) const override;
  CString GetTextById(int id) const;
  FDecimal* GetDecimal(int id) const override { return MakeValue(id); }
  CString GetString(int id) const override { return GetTextById(id); }

  // Values by field number of the "logbook record" format; element 2 of the conversion list is
  // the picture.
  CString GetFieldText(int field, const FStringList& conversion) const;
  CString GetStringByFieldName(const FFieldList* format, const CString& name, const FStringList& conversion) const;
  // kFieldTaken, kFieldInvalid (nothing stored) or kFieldCut.
  int SetFieldText(int field, const CString& text, const FStringList& conversion);

  // The record's part of the table: the bytes, the texts in their blocks, the key.
  BOOL StoreFixed(BYTE* address) override;
  BOOL StoreParts(FFile* file) override;
  BOOL LoadParts(FFile* file) override;
  BOOL WriteTexts(FBinaryFile& file);
  BOOL ReadTexts(FBinaryFile& file);
  CString GetKey() const override { return GetDateDigits(); }

  CString Describe() const override;
  CString Dump(const CString& detail) override;

 private:
  LONG GetLong(int offset) const;
  void SetLong(int offset, LONG value);
  CString GetChars(int offset, int width) const;
  BOOL SetChars(int offset, int width, const CString& text);
  FLogbook* GetLogbook() const;

  BYTE record_[kRecordLength] = {};
  LONG serial_ = 0;
  CString flightFile_;
  CString notes_;
  BOOL flightFileKnown_ = FALSE;
  BOOL notesKnown_ = FALSE;
};

// A character field of a stored record: its text up to the first NUL or the width.
CString LogbookRecordText(const BYTE* record, int offset, int width);

// "<number date "type" "crew" "file">", or "null" for none.
CString StrDescribeLogbookEntry(const FLogbookEntry* entry);
