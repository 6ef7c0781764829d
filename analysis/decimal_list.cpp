/*
 * Keeps doubles as heap-allocated PDecimal elements of a pointer list and answers extremes and
 * interpolated look-ups over them. Walks go through FDecimalCursor, which takes a non-const list,
 * so const methods cast constness away just to read. Lookup treats two lists as the parallel
 * columns of a table: Bracket finds the place in this one, and the same indices are read in the
 * second. An absent element reads as 0.0, which a caller cannot tell from a stored zero.
 */
#include "analysis/decimal_list.h"

#include <new>

#include "analysis/string_ids.h"
#include "foundation/integer_list.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

FDecimalList::FDecimalList() {
  OwnsElements = TRUE;
  Item.SetName(StrPluralFromId(kIdsDecimal));
}

FDecimalList::FDecimalList(const FIntegerList& integers) : FDecimalList() {
  for (POSITION pos = integers.GetHeadPosition(); pos;) Add(FIntegerList::FromElement(ElementAt(integers.GetNext(pos))));
}

void FDecimalList::Add(double value) {
  auto* element = new (std::nothrow) PDecimal(value);
  // When memory runs out the value is reported and dropped, so the list stays one short and Lookup
  // refuses it beside a complete partner.
  if (!element) {
    ReportMemory("DecLst:Aldd:E001", StrDescribePointerList(this) + " " + StrTraceDouble(value));
    return;
  }
  FPointerList::Add(element);
}

double FDecimalList::GetValueAt(int index) const { return FromElement(GetAtOrNull(index)); }

double FDecimalList::FromElement(const FObject* element) {
  return element ? static_cast<const PDecimal*>(element)->GetValue() : 0.0;
}

double FDecimalList::RemoveFirst() {
  if (IsEmpty()) return 0.0;
  PDecimal* head = static_cast<PDecimal*>(PopHead());
  const double value = head ? head->GetValue() : 0.0;
  // Once popped, the element has left the list, so it is deleted here, after its value has been
  // read.
  delete head;
  return value;
}

template <typename Keep>
double FDecimalList::Extreme(int start, const char* site, Keep keep) const {
  // Only a start that is too high leaves here; a negative one passes, finds no element for the
  // cursor and is reported below.
  if (start >= GetCount()) return 0.0;
  FDecimalCursor cursor(const_cast<FDecimalList*>(this), start);
  if (!cursor.IsPositioned()) {
    ReportLogic(site, StrDescribePointerList(this) + " " + StrTraceInt(start));
    return 0.0;
  }
  double extreme = cursor.GetValue();
  while (cursor.Next()) {
    if (keep(cursor.GetValue(), extreme)) extreme = cursor.GetValue();
  }
  return extreme;
}

double FDecimalList::GetMinimum(int start) const {
  return Extreme(start, "DecLst:GetMin:E001", [](double v, double so) { return v <= so; });
}

double FDecimalList::GetMaximum(int start) const {
  return Extreme(start, "DecLst:GetMax:E001", [](double v, double so) { return v >= so; });
}

FIntegerRange FDecimalList::Bracket(double value) const {
  LONG lower = 0;
  LONG upper = 0;
  FDecimalCursor cursor(const_cast<FDecimalList*>(this), 0);
  for (LONG k = 0; cursor.IsPositioned(); ++k, cursor.Next()) {
    const double v = cursor.GetValue();
    // Both bounds move up together until a larger element sets the upper one alone: 5 in {0, 10,
    // 20} gives (0, 0) and then (0, 1).
    if (v <= value) lower = upper = k;
    // Stopping at the first equal element keeps later duplicates out: 10 in {0, 10, 10, 20} gives
    // (1, 1).
    if (v == value) break;
    if (v > value) {
      upper = k;
      break;
    }
  }
  return FIntegerRange(lower, upper);
}

double FDecimalList::Lookup(double value, const FDecimalList& second) const {
  const CString detail = StrDescribePointerList(this) + " " + StrTraceDouble(value) + " " +
                         StrDescribePointerList(&second);
  if (second.GetCount() != GetCount()) {
    ReportLogic("DecLst:Lkup:E001", detail);
    return 1.0;
  }
  const FIntegerRange range = Bracket(value);
  const double x0 = GetValueAt(range.GetLowInt());
  const double x1 = GetValueAt(range.GetHighInt());
  const double d = x1 - x0;
  if (d < 0) {
    ReportLogic("DecLst:Lkup:E002", detail + " " + StrTraceRange(range) + " " + StrTraceDouble(x0) + " " +
                                        StrTraceDouble(x1));
    return 1.0;
  }
  const double y0 = second.GetValueAt(range.GetLowInt());
  const double y1 = second.GetValueAt(range.GetHighInt());
  // Both indices are the same on an exact hit or outside the list; d is then 0, and the zero
  // fraction avoids the division and returns y0.
  const double fraction = d > 0 ? (value - x0) / d : 0.0;
  return y0 + (y1 - y0) * fraction;
}

double FDecimalCursor::GetValue() const {
  const auto* element = static_cast<const PDecimal*>(GetCurrent());
  return element ? element->GetValue() : 0.0;
}

int FDecimalCursor::GetRoundedInteger() const { return RoundToNearestInt(GetValue()); }
