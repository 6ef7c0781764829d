#pragma once
// Record formats: a field (FFieldItem: number, definition text, kind, size, detail), a format
// (FFieldList: a named list of fields in order) and lists of formats (FFormatList). A format
// travels inside every block file as a block of descriptor kind 1 whose payload is its fields,
// each its number and its definition text.
#include "foundation/item.h"
#include "foundation/pointer_list.h"

class FFile;

class FFieldItem : public FItem {
 public:
  FFieldItem() = default;
  // Definition text "name,kind", or "name,kind,,length" when length is not 0.
  FFieldItem(LONG number, const CString& name, int kind, int length);
  // A structure field: "name,256,format".
  static FFieldItem OfStructure(LONG number, const CString& name, const CString& format);
  FFieldItem(const FFieldItem&) = default;
  FFieldItem& operator=(const FFieldItem&) = default;
  ~FFieldItem() override = default;

  // The field's name: the first part of the definition text.
  CString GetDisplayName() const override;
  // Reads the number and the definition text, then takes kind, size and detail from the text.
  int ExtractItemFrom(FBuffer* buffer) override;

  int GetKind() const { return Kind; }
  int GetSize() const { return Size; }
  const CString& GetDetail() const { return Detail; }

 private:
  void TakeParts();

  int Kind = 0;
  int Size = 0;
  CString Detail;
};

class FFieldList : public FItem {
 public:
  explicit FFieldList(const CString& name = CString());
  ~FFieldList() override = default;

  // Appends a copy of the field.
  void Append(const FFieldItem& field);
  INT_PTR GetFieldCount() const { return Fields.GetCount(); }
  const FFieldItem* GetField(int index) const { return static_cast<const FFieldItem*>(Fields.GetAtOrNull(index)); }
  const FPointerList& GetFields() const { return Fields; }

  // Reads fields until fewer bytes remain than an empty field takes; a field that cannot be
  // read is corrupt data ("FldLst:Extr:E001") and gives 0.
  int ExtractItemFrom(FBuffer* buffer) override;
  // Writes the format as a block at the end of the file and links it at the head of the chain
  // whose anchor link is stored at anchorPosition. 1 or 0.
  int WriteToFile(FFile* file, LONG anchorPosition) const;

 private:
  FObjectList Fields;
};

class FFormatList : public FPointerList {
 public:
  FFormatList() = default;
  // The first format of that name (exact case); none when there is none.
  const FFieldList* Find(const CString& name) const;
};
