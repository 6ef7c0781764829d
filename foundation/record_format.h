#pragma once
// Record formats: a field (FFieldItem: number, definition text, kind, size, detail), a format
// (FFieldList: a named list of fields in order), cursors over a format's fields and over lists
// of formats, and lists of formats (FFormatList, FFormatOblist). A format travels inside every
// block file as a block of descriptor kind 1 whose payload is its fields, each its number and
// its definition text.
//
// A definition text is a CSV line without quoting: name, kind, detail (the nested format of a
// structure field), length (written, never read back), size (the stored width of fixed bytes)
// and a sixth part read only on request. Trailing empty parts are left out: «latitude,6»,
// «burns,257,,10», «geopoint,256,geopoint», «x,8,,4,16».
#include "foundation/item.h"
#include "foundation/item_cursor.h"
#include "foundation/item_list.h"
#include "foundation/pointer_list.h"

class FDWORDList;
class FFile;

// Formats read from a file may nest themselves: a walk never follows them deeper than this.
inline constexpr int kDeepestNesting = 8;

class FFieldItem : public FItem {
 public:
  FFieldItem() = default;
  // Definition text "name,kind", or "name,kind,,length" when length is not 0.
  FFieldItem(LONG number, const CString& name, int kind, int length);
  // A structure field: "name,256,format".
  static FFieldItem OfStructure(LONG number, const CString& name, const CString& format);
  // A field whose definition text is given whole and whose kind is given apart (formats read
  // from template statics, whose kind is the static's top edge).
  static FFieldItem OfText(LONG number, const CString& text, int kind);
  FFieldItem(const FFieldItem&) = default;
  FFieldItem& operator=(const FFieldItem&) = default;
  ~FFieldItem() override = default;

  // The field's name: the first part of the definition text, trimmed.
  CString GetDisplayName() const override;
  // Reads the number and the definition text, then takes kind, size and detail from the text.
  int ExtractItemFrom(FBuffer* buffer) override;

  int GetKind() const { return kind_; }
  int GetSize() const { return size_; }
  const CString& GetDetail() const { return detail_; }
  // Kinds 2 to 6 and 11 to 13.
  static BOOL IsNumericKind(int kind);
  BOOL IsNumericKind() const { return IsNumericKind(kind_); }
  // The sixth part of the definition text, empty when absent.
  CString GetPart5() const;

 private:
  void TakeParts();

  int kind_ = 0;
  int size_ = 0;
  CString detail_;
};

class FFieldList : public FItem {
 public:
  explicit FFieldList(const CString& name = CString());
  FFieldList(const FFieldList&) = delete;
  FFieldList& operator=(const FFieldList&) = delete;
  ~FFieldList() override = default;

  // Appends a copy of the field.
  void Append(const FFieldItem& field);
  // Inserts a copy before the first field of a greater kind (compared unsigned), else at the end.
  void InsertByCode(const FFieldItem& field);

  INT_PTR GetFieldCount() const { return fields_.GetCount(); }
  const FFieldItem* GetField(int index) const { return static_cast<const FFieldItem*>(fields_.GetAtOrNull(index)); }
  const FItemList& GetFields() const { return fields_; }

  // The number of the first field of that name (exact case); 0 when none.
  LONG FindFieldNumber(const CString& name) const;
  // A new list of the numbers of the named fields, in the order of the names; names without
  // a field are left out. The caller owns it.
  FDWORDList* GetFieldNumbers(const FStringList& names) const;
  // The field of that number has a numeric kind; false when no field has it.
  BOOL IsNumericField(LONG number) const;
  BOOL NameIs(const CString& text) const { return Name == text; }

  // One report line: the format's name as the label of its fields' CSV lines.
  void Trace(int width, INT_PTR value) override;

  // Reads fields, after those held, until fewer bytes remain than an empty field takes; a field
  // that cannot be read is corrupt data ("FldLst:Extr:E001") and gives 0.
  int ExtractItemFrom(FBuffer* buffer) override;
  // Writes the format as a block at the end of the file and links it at the head of the chain
  // whose anchor link is stored at anchorPosition. 1 or 0.
  int WriteToFile(FFile* file, LONG anchorPosition) const;

 private:
  FItemList fields_;
};

// Walks the fields of one format; built on no format it walks nothing.
class FFieldCursor : public FItemCursor {
 public:
  explicit FFieldCursor(const FFieldList* format);

  const FFieldItem* GetCurrentField() const { return static_cast<const FFieldItem*>(GetCurrent()); }
  // Of the current field; 0 or empty at the end (GetCurrentId gives its number).
  int GetCurrentKind() const;
  CString GetCurrentDetail() const;
  CString GetCurrentPart5() const;
  CString GetDisplayName() const override;
  // The current field's name equals the text: exactly with caseMode 1, ignoring case with 0.
  BOOL CurrentNameIs(const CString& text, int caseMode) const;
};

class FFormatList : public FPointerList {
 public:
  FFormatList() = default;
  // The first format of that name (exact case); none when there is none.
  const FFieldList* Find(const CString& name) const;
  // The title's text, the list's name, the count of formats, each format's line and the end.
  void WriteReport(UINT titleId, int width, const FStringList* extraLines) override;
  void WriteReport(UINT titleId, int width) { WriteReport(titleId, width, nullptr); }
};

// A list of formats that owns them.
class FFormatOblist : public FFormatList {
 public:
  FFormatOblist() { SetOwnsElements(TRUE); }
};

class FFormatCursor : public FConstantCursor {
 public:
  explicit FFormatCursor(const FFormatList* formats) : FConstantCursor(const_cast<FFormatList*>(formats)) {}
  const FFieldList* GetCurrentFormat() const { return static_cast<const FFieldList*>(GetCurrent()); }
};

// The report of a list of formats, shared by the format lists and the dictionary: the title,
// the name line when one is given, the count, each format's line, and "End of" the title.
void WriteFormatsReport(const FPointerList& formats, UINT titleId, int width, const CString* name);
