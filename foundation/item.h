#pragma once
// FItem: an object with a signed 32-bit id and a name, the base of nearly every model object.
//
// In a block buffer an item is the id (32-bit, little-endian), the padded length P of the name
// (its length and NUL rounded up to a multiple of 4) and the name with NULs up to P bytes:
// (300, "abc") is 2C 01 00 00 04 00 00 00 61 62 63 00.
#include "foundation/object.h"

class FItem : public FObject {
 public:
  FItem() = default;
  FItem(LONG id, const CString& name) : Id(id) {
    if (!name.IsEmpty()) Name = name;
  }
  explicit FItem(const CString& name) {
    if (!name.IsEmpty()) Name = name;
  }
  // A copy of the item, or of the fallback when there is no item.
  FItem(const FItem* item, const FItem& fallback) : FItem(item ? *item : fallback) {}
  // Points and lines are made and copied by the million, nearly all without a name: an empty
  // name is left as made instead of copied.
  FItem(const FItem& other) : FObject(other), Id(other.Id) {
    if (!other.Name.IsEmpty()) Name = other.Name;
  }
  FItem& operator=(const FItem& other);
  ~FItem() override = default;

  // The name is the string-table text of the id (empty for 0).
  static FItem WithNameId(LONG id, UINT nameId);

  CString GetDisplayName() const override { return Name; }
  CString Describe() const override;
  CString Dump(const CString& detail) override;
  CString GetLabel(int flags) const override;

  virtual CString GetName() const { return Name; }
  virtual int GetItemBufferLength() const;
  virtual int AssignItemTo(FBuffer* buffer) const;
  virtual int ExtractItemFrom(FBuffer* buffer);
  virtual int SkipItemFrom(FBuffer* buffer);

  LONG GetId() const { return Id; }
  void SetId(LONG id) { Id = id; }
  const CString& GetNameRef() const { return Name; }
  void SetName(const CString& name) { Name = name; }
  // Id 0 and an empty name.
  void Clear() {
    Id = 0;
    Name.Empty();
  }

  // Same id and the same name, case respected.
  BOOL IsEqual(const FItem& other) const;
  BOOL IsDifferent(const FItem& other) const { return !IsEqual(other); }
  // Adds to the id (item sets count with it) and returns the new id.
  LONG AddToId(LONG amount);
  FItem AppendToName(const CString& part, char separator);
  FItem AppendToNameJoined(const CString& part, const CString& separator);
  // The id and the name as one CSV line.
  CString GetCSVLine(BOOL quoting) const;

  // Trace points: callers build an item of a trace code and a site label; they do nothing.
  void TracePoint(const CString&) const {}
  void TracePoint(const FObject*) const {}
  void TracePoint(void*, UINT, INT_PTR) const {}

 protected:
  LONG Id = 0;
  CString Name;
};
