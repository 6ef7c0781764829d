#pragma once
// FDecimalList: an owning list of doubles with minimum, maximum and the look-up of one list
// through another (interpolating where a value falls in an ascending list). FDecimalCursor
// walks one.
#include "foundation/integer_range.h"
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"

class FIntegerList;

class FDecimalList : public FPointerList {
 public:
  FDecimalList();
  // Each integer as a double, in order.
  explicit FDecimalList(const FIntegerList& integers);
  FDecimalList(const FDecimalList&) = delete;
  FDecimalList& operator=(const FDecimalList&) = delete;
  ~FDecimalList() override = default;

  void Add(double value);
  // 0.0 for an empty list or an index outside it.
  double GetFirstValue() const { return GetValueAt(0); }
  double GetValueAt(int index) const;
  // The value of an element of the list; 0 for none. Walks read so, not by index.
  static double FromElement(const FObject* element);
  double RemoveFirst();
  // Over the values from the start index on; 0.0 for a start at or past the end (silently)
  // or below 0 (a logic error).
  double GetMinimum(int start) const;
  double GetMaximum(int start) const;
  // In an ascending list: the last element not above the value and the first above it; (k, k)
  // at the first element equal to it, (0, 0) below the first, (last, last) above the last.
  FIntegerRange Bracket(double value) const;
  // The second list's value where the value lies in this ascending list, linearly between the
  // bracketing elements and held at the second list's ends outside; 1.0 (reported) when the
  // lists differ in length or this one descends there.
  double Lookup(double value, const FDecimalList& second) const;

 private:
  // From start on, the value kept when keep(candidate, so far) holds.
  template <typename Keep>
  double Extreme(int start, const char* site, Keep keep) const;
};

class FDecimalCursor : public FConstantCursor {
 public:
  explicit FDecimalCursor(FDecimalList* list) : FConstantCursor(list) {}
  FDecimalCursor(FDecimalList* list, int index) : FConstantCursor(list, index) {}

  // 0.0 on no element.
  double GetValue() const;
  // Half away from zero.
  int GetRoundedInteger() const;
};
