/*
 * Keeps pairs allocated one by one and owned by the list. They are made through CreatePair, which
 * a derived list can override to hold its own kind of element, and are deleted by RemoveAll or
 * PopHeadValue. Copying makes new pairs, so two lists do not share elements through it. AssignTo
 * writes the count and then the pairs, and ExtractFrom empties the list before reading them back.
 * Reads by value give (0, 0) where there is no pair.
 */
#include "foundation/ularge_list.h"

#include "foundation/block_buffer.h"
#include "foundation/index_range.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "foundation/string_ids.h"

namespace {

constexpr int kModePlain = 0;
constexpr int kModeList = 257;

CString ListBufferAndMode(const FPointerList& list, const FBuffer* buffer, int mode) {
  return StrJoin(StrDescribePointerListFields(list), DescribeBuffer(buffer), StrTraceHex(static_cast<DWORD>(mode)));
}

}  // namespace

FULargeList::FULargeList() {
  OwnsElements = TRUE;
  Item.SetName(StrPluralFromId(kIdsDuoWord));
}

// While this constructor runs, CreatePair resolves to the version of this class even for a derived
// list. A derived copy constructor that needs its own kind of element has to call CopyFrom from
// its own body.
FULargeList::FULargeList(const FULargeList& other) : FULargeList() { CopyFrom(other); }

void FULargeList::CopyFrom(const FULargeList& other) {
  Item = other.Item;
  AddCopiesOf(other);
}

FULargeList::FULargeList(const FULargeList* other, const CString& name) : FULargeList() {
  Item.SetName(name);
  if (other) AddCopiesOf(*other);
}

FULargeList& FULargeList::operator=(const FULargeList& other) {
  // Without this test RemoveAll would delete the very pairs that are about to be copied.
  if (this == &other) return *this;
  RemoveAll();
  AddCopiesOf(other);
  // Assignment brings over the pairs but not the name, unless this list has none; CopyFrom takes
  // the name in any case.
  if (Item.GetNameRef().IsEmpty()) Item.SetName(other.Item.GetNameRef());
  return *this;
}

// The pairs have to go here: once this destructor is done, a call to RemoveAll no longer reaches
// this class's version.
FULargeList::~FULargeList() { RemoveAll(); }

FULargeList FULargeList::FromPair(const FULarge& pair, const CString& name) {
  FULargeList list(nullptr, name);
  list.AddCopy(pair);
  return list;
}

FULargeList FULargeList::FromText(const CString& text, const CString& name) {
  FULargeList list(nullptr, name);
  const FNestedCSVList groups(text, FALSE, FALSE);
  for (POSITION pos = groups.GetHeadPosition(); pos;) list.AddCopy(FULarge::FromText(groups.GetNext(pos)));
  return list;
}

int FULargeList::RemoveAll() {
  while (!IsEmpty()) delete PopTail();
  // Both could still refer to an element just deleted, so they are cleared along with the list.
  Current = nullptr;
  Saved = nullptr;
  return 0;
}

FULarge* FULargeList::CreatePair(DWORD low, DWORD high) const { return new FULarge(low, high); }

void FULargeList::AddNew(DWORD low, DWORD high) {
  FULarge* pair = CreatePair(low, high);
  // The list owns the pair only once Add has accepted it; a refused one is deleted here or it
  // would leak.
  if (!Add(pair)) delete pair;
}

void FULargeList::AddCopiesOf(const FULargeList& other) {
  // Appending to the list being walked would keep giving the loop new elements. The pairs are
  // copied to a second list first, so a list of 2 added to itself ends with 4.
  if (&other == this) {
    const FULargeList copy(other);
    AddCopiesOf(copy);
    return;
  }
  for (POSITION pos = other.GetHeadPosition(); pos;) {
    if (const auto* pair = static_cast<const FULarge*>(ElementAt(other.GetNext(pos)))) AddCopy(*pair);
  }
}

void FULargeList::PrependCopy(const FULarge& pair) {
  FULarge* copy = CreatePair(pair.GetLow(), pair.GetHigh());
  if (!AddHeadIfSet(copy)) delete copy;
}

void FULargeList::PrependPoint(const POINT& point) {
  PrependCopy(FULarge(static_cast<DWORD>(point.x), static_cast<DWORD>(point.y)));
}

FULarge FULargeList::GetHeadValue() const {
  const auto* pair = static_cast<const FULarge*>(GetHeadOrNull());
  return pair ? FULarge(pair->GetLow(), pair->GetHigh()) : FULarge(0, 0);
}

FULarge FULargeList::GetTailValue() const {
  const auto* pair = static_cast<const FULarge*>(GetTailOrNull());
  return pair ? FULarge(pair->GetLow(), pair->GetHigh()) : FULarge(0, 0);
}

FULarge FULargeList::PopHeadValue() {
  auto* pair = static_cast<FULarge*>(PopHead());
  if (!pair) return FULarge(0, 0);
  // The words are taken out before the delete, since the popped pair now belongs to this method
  // alone.
  const FULarge value(pair->GetLow(), pair->GetHigh());
  delete pair;
  return value;
}

// For a list read from "(3,2),(20,1)" these are 3 and 20, the numerators of the ratios.
FDWORDList FULargeList::GetHighValues() const {
  FDWORDList highs(TRUE);
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (const auto* pair = static_cast<const FULarge*>(ElementAt(GetNext(pos)))) highs.AddValue(pair->GetHigh());
  }
  return highs;
}

BOOL FULargeList::AssignTo(FBuffer* buffer, int mode) const {
  if (mode != kModePlain && mode != kModeList) {
    ReportLogic("DuoLst:Assgn:E001", CString());
    return FALSE;
  }
  if (!buffer || !buffer->WriteDword(static_cast<DWORD>(GetCount()), kKindDword)) {
    ReportLogic("DuoLst:Assgn:E002", CString());
    return FALSE;
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* pair = static_cast<const FULarge*>(ElementAt(GetNext(pos)));
    // A null element fails the write, where the copying loops pass over it: the count already
    // written includes it, and skipping it would leave fewer pairs than the count promises.
    if (!pair || !pair->AssignTo(buffer, kModePlain)) {
      ReportLogic("DuoLst:Assgn:E003", CString());
      return FALSE;
    }
  }
  return TRUE;
}

BOOL FULargeList::ExtractFrom(FBuffer* buffer, int mode) {
  // Tested before RemoveAll, so a wrong mode leaves the old pairs in place. After this point they
  // are gone, and a read that fails part way leaves the pairs read so far.
  if (mode != kModePlain && mode != kModeList) {
    ReportLogic("DuoLst:Extr:E001", ListBufferAndMode(*this, buffer, mode));
    return FALSE;
  }
  RemoveAll();
  DWORD stored = 0;
  if (!buffer || !buffer->ReadDword(stored, kKindDword)) {
    ReportCorruptIn(buffer, "DuoLst:Extr:E002", ListBufferAndMode(*this, buffer, mode));
    return FALSE;
  }
  const LONG count = static_cast<LONG>(stored);
  for (LONG index = 0; index < count; ++index) {
    FULarge pair;
    if (!pair.ExtractFrom(buffer, kModePlain)) {
      // A stored count past what the buffer holds is damage in the file, not a program fault.
      ReportCorruptIn(buffer, "DuoLst:Extr:E003",
                      StrJoin(ListBufferAndMode(*this, buffer, mode), StrTraceInt(count), StrTraceInt(index)));
      return FALSE;
    }
    // The pair read is a local, so the list gets its own copy, made through CreatePair like its
    // other elements.
    AddCopy(pair);
  }
  return TRUE;
}

FULarge FULargeCursor::GetCurrentValue() const {
  const auto* pair = static_cast<const FULarge*>(GetCurrent());
  return pair ? FULarge(pair->GetLow(), pair->GetHigh()) : FULarge(0, 0);
}

FIndexRange FULargeCursor::GetCurrentIndexRange() const {
  const auto* pair = static_cast<const FULarge*>(GetCurrent());
  return pair ? FIndexRange::FromLarge(*pair) : FIndexRange();
}
