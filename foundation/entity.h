#pragma once
// FEntity: an item that belongs to an owner (not owned) and shows itself as a row of tables,
// lists and reports: a test against a condition, a kind, a description, texts and colours by
// column code. The defaults pass every test and show nothing.
#include "foundation/decimal.h"
#include "foundation/item.h"
#include "foundation/index_range.h"
#include "foundation/time_of_day.h"

class FColourList;
class FPointerList;

class FEntity : public FItem {
 public:
  FEntity() = default;
  FEntity(LONG id, const CString& name, FObject* owner) : FItem(id, name), Owner(owner) {}
  FEntity(const CString& name, FObject* owner) : FItem(name), Owner(owner) {}
  FEntity(const FEntity&) = default;
  FEntity& operator=(const FEntity& other);
  ~FEntity() override = default;

  void SetOwner(FObject* owner) override { Owner = owner; }
  FObject* GetOwner() const { return Owner; }

  // The row protocol.
  virtual int Test(const FObject* condition);
  virtual int IsSameAs(const FObject* other) const;
  virtual int GetKind() const;
  virtual CString GetDescription() const;
  virtual FIndexRange GetIndexRange() const;
  // A new value of the column for the caller to own and delete.
  virtual FDecimal* GetDecimal(int columnCode) const;
  // The column's time; undefined by default.
  virtual FTime GetTime(int columnCode) const;
  virtual CString GetString(int columnCode) const;
  virtual COLORREF GetTextColour(BOOL selected) const;
  virtual COLORREF GetBackColour(BOOL selected) const;
  // Empty by default.
  virtual FColourList GetColourList() const;
  virtual void DrawCell(CDC* dc, const RECT& cell);
  // The entity's picture in the rectangle (a printed paragraph's picture square); none here.
  virtual void DrawInRect(CDC* dc, const RECT& rect);
  // The row's symbol on a printed table row (the whole row given; the symbol picks its part of
  // it); none here.
  virtual void DrawRowSymbol(CDC* dc, const RECT& row);
  virtual COLORREF GetSymbolColour(BOOL selected) const;

  // Test with the condition; no condition passes.
  int PassesCondition(const FObject* condition);
  // Every condition of the list, from the head, until one fails; an empty list passes.
  int PassesAll(const FPointerList& conditions);

 protected:
  FObject* Owner = nullptr;
};
