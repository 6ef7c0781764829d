#pragma once
// The records of an IGC file as the importer reads them: each record object knows the type
// letter it expects, reads its line through the importer (a line put back comes first), checks
// the letter and parses its fields by fixed columns counted from 1 at the letter of the trimmed line. Every message goes through the
// importer's ReportError and ReportWarning, so it counts toward the limits; a parser never
// stops the import, the importer decides from the status.
#include <cstdint>
#include <string_view>

#include "foundation/date.h"
#include "foundation/item.h"
#include "foundation/object.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FIgcImport;
class FTextFile;

// A record's line and its number as an item, for messages and put-backs: the line copied into the
// name's own storage, so a long flight's lines go through one string, allocated once.
class FIgcLine : public FItem {
 public:
  using FItem::operator=;
  void Assign(LONG number, std::string_view text) {
    Id = number;
    Name.Empty();
    Name.Append(text.data(), static_cast<int>(text.size()));
  }
};

class FIgcRecord : public FObject {
 public:
  FIgcRecord(FIgcImport* importer, char typeLetter) : importer_(importer), typeLetter_(typeLetter) {}
  // A copy holds its line in its own item: the line read may lie in the file's read-ahead.
  FIgcRecord(const FIgcRecord& other);
  FIgcRecord& operator=(const FIgcRecord& other);

  // The letter of the line read, or a status: 4105 without importer or file, 4098 or 4099 at a
  // limit, 257 at the end of the file.
  int ReadNext(FTextFile* file);
  // The line's first character; 'M' for an empty line.
  char GetRecordLetter() const;
  // 256, 1 (a later letter, not reported), -3, -4 or -5.
  int CheckRecordType(bool report);
  static CString GetTypeName(char letter);
  CString GetOwnTypeName() const { return GetTypeName(GetRecordLetter()); }

  // The line read, trimmed: a view that may lie in the file's read-ahead, so it holds only until
  // the next read of the file (or another line given to the record). Most fixes need no more.
  std::string_view GetLine() const { return line_; }
  // The line and its number as an item, copied from the line on the first asking.
  const FItem& GetItem() const;
  void SetItem(const FItem& item);
  // Takes the other record's line and number as a view, valid while that line is: a header
  // read from the record just read needs no copy of it.
  void ViewLineOf(const FIgcRecord& other);
  // Puts the line back on the importer for the next ReadNext.
  void PutBack() const;
  char GetTypeLetter() const { return typeLetter_; }
  // Cols first to last; what lies past the end of the line is left out.
  CString Cols(int first, int last) const { return CString(ColsView(first, last)); }
  CString ColsFrom(int first) const { return CString(ColsFromView(first)); }
  // The same as views into the line (see GetLine).
  std::string_view ColsView(int first, int last) const;
  std::string_view ColsFromView(int first) const;

 protected:
  int Error(UINT messageId, int result, const CString& argument = CString());
  int Warning(UINT messageId, int result, const CString& argument = CString());
  // Appends a labelled line: the title-cased label, its colon and blank, a blank, the value.
  void AddHeaderLine(std::string_view label, std::string_view value);
  void AddHeaderLineFromId(UINT labelId, std::string_view value);
  // The same with the label already padded (header_labels.h).
  void AddPaddedHeaderLine(const CString& paddedLabel, std::string_view value);
  CString& HeaderText();

  FIgcImport* importer_ = nullptr;
  char typeLetter_ = 0;

 private:
  // The item made current, and the line seen in its storage.
  void UseItemLine();

  std::string_view line_;
  LONG lineNumber_ = 0;
  // Made from line_ and lineNumber_ when asked for (itemCurrent_ says it was).
  mutable FIgcLine item_;
  mutable bool itemCurrent_ = true;
};

class FIgcRecorderID : public FIgcRecord {
 public:
  explicit FIgcRecorderID(FIgcImport* importer) : FIgcRecord(importer, 'A') {}
  // The maker's name of a three-letter code; an unknown code stands for itself.
  static CString GetManufacturerName(std::string_view code);
  void AddToHeaderText();
};

// H records stand in any order after the A record: a header is known by its code alone.
class FIgcHeader : public FIgcRecord {
 public:
  explicit FIgcHeader(FIgcImport* importer) : FIgcRecord(importer, 'H') {}
  // The fields; 256 when they read.
  virtual int Parse() { return 256; }
  static CString GetHeaderName(std::string_view code);
  // The string id of a known header's name; 0 for another code.
  static UINT GetHeaderNameId(std::string_view code);
  CString GetOwnHeaderName() const { return GetHeaderName(CodeOf(GetLine())); }
  // A header's three-letter code as one number, 0 for a code of another length: each H line is
  // compared with every known code, so each comparison is one of numbers.
  static constexpr std::uint32_t PackedCode(std::string_view code) {
    if (code.size() != 3) return 0;
    const auto at = [code](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(code[i])); };
    return at(0) | at(1) << 8 | at(2) << 16;
  }
  // Cols 3 to 5 of an H line, as far as the line reaches: a view into the line.
  static std::string_view CodeOf(std::string_view line) {
    return line.size() > 2 ? line.substr(2, 3) : std::string_view();
  }
};

class FIgcTaggedHeader : public FIgcHeader {
 public:
  explicit FIgcTaggedHeader(FIgcImport* importer) : FIgcHeader(importer) {}
  // A line without a colon is warned of (9988) and read from col 6.
  int Parse() override;
  void AddToHeaderText();

 protected:
  int colon_ = 4;
};

class FIgcDatum : public FIgcTaggedHeader {
 public:
  explicit FIgcDatum(FIgcImport* importer) : FIgcTaggedHeader(importer) {}
  int Parse() override;
  WORD GetDatumCode() const { return datumCode_; }
  // The datum's name when the header gives a name the program has no code for; else empty.
  const CString& GetDatumName() const { return datumName_; }

 private:
  WORD datumCode_ = 0;
  CString datumName_;
};

// A date with the text it was set from.
class FIgcDate : public FDate {
 public:
  // Six digits: day, month, two-digit year. 0 on success (also for all zeros, which leave the
  // date undefined); else the message id.
  UINT SetFromText(const CString& text);
  const CString& GetText() const { return text_; }

 private:
  CString text_;
};

class FIgcDateRecord : public FIgcHeader {
 public:
  explicit FIgcDateRecord(FIgcImport* importer) : FIgcHeader(importer) {}
  // Reads both "HFDTEddmmyy" and "HFDTEDATE:ddmmyy,nn".
  int Parse() override;
  void AddToHeaderText();
  const FIgcDate& GetDate() const { return date_; }

 private:
  FIgcDate date_;
};

class FIgcAccuracy : public FIgcHeader {
 public:
  explicit FIgcAccuracy(FIgcImport* importer) : FIgcHeader(importer) {}
  int Parse() override;
  void AddToHeaderText();
  LONG GetAccuracy() const { return accuracy_; }

 private:
  LONG accuracy_ = 0;
};

// The rounded number of a decimal text; 0 when it holds none.
LONG IgcRoundedNumber(const CString& text);
