/*
 * Keeps grid polylines in a deque and their addresses in the base pointer list, so an element is
 * first built in the store and then added to the list. Combine flattens the list into one polyline
 * and a list of counts, and Populate cuts such a pair up again in the same order, without the
 * names. Both do their work first and report afterwards if the counts do not add up to the points.
 */
#include "analysis/grid_polyline_list.h"

#include <algorithm>

#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "geo/grid_polyline.h"
#include "messages/object_describers.h"
#include "messages/trace_format.h"

// The elements are parts of the deque, not heap objects of their own, so the base must not delete
// them.
FGridPolylineList::FGridPolylineList() { OwnsElements = FALSE; }

// The nodes go before the store does: the base's destructor finds no element left to reach.
FGridPolylineList::~FGridPolylineList() { FGridPolylineList::RemoveAll(); }

// The base list lets go of its pointers before the store destroys what they point to. The other
// way round they would dangle in between.
int FGridPolylineList::RemoveAll() {
  const int removed = FObjectList::RemoveAll();
  store_.clear();
  return removed;
}

void FGridPolylineList::AddPolyline(const FGridPolyline& polyline, const CString& name) {
  Add(&store_.emplace_back(polyline, name));
}

FGridPolyline& FGridPolylineList::AddPolyline(std::unique_ptr<FGridPolyline> polyline) {
  // The new element is built from the FDecPolyline part of the argument, which must not be null.
  // The object handed in is freed on return, so callers go on with the returned reference.
  FGridPolyline& added = store_.emplace_back(static_cast<FDecPolyline&&>(*polyline));
  Add(&added);
  return added;
}

FGridPolyline& FGridPolylineList::AddEmptyPolyline() {
  FGridPolyline& added = store_.emplace_back();
  Add(&added);
  return added;
}

// The target and the counts are meant to start empty: the check is of the whole of both.
void FGridPolylineList::Combine(FGridPolyline& target, FIntegerList& counts) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* polyline = static_cast<const FGridPolyline*>(ElementAt(GetNext(pos)));
    target.AddPoints(*polyline, FALSE);
    counts.AddValue(polyline->GetCount());
  }
  const LONG sum = counts.Sum(-1);
  // A target that held one point before lists of 3, 0 and 2 points has 6 points against a sum of
  // 5, and is reported.
  if (target.GetCount() != sum)
    ReportLogic("GrdPolyLst:Cmbn:E001", StrDescribePointerList(this) + " " + StrDescribeObject(&target) + " " +
                                            StrDescribePointerList(&counts) + " " + StrTraceLong(sum));
}

void FGridPolylineList::Populate(const FGridPolyline& source, const FIntegerList& counts) {
  LONG taken = 0;
  LONG sum = 0;
  for (POSITION pos = counts.GetHeadPosition(); pos;) {
    const LONG count = FIntegerList::FromElement(ElementAt(counts.GetNext(pos)));
    sum += count;
    // A count of zero still adds an empty polyline, so that positions in the list match those in
    // the counts.
    FGridPolyline& polyline = AddEmptyPolyline();
    // The index runs on across the counts: 5 points with counts 4 and 9 give polylines of 4 and 1
    // points.
    for (LONG k = 0; k < count && taken < source.GetCount(); ++k) polyline.AddPoint(source.GetAt(taken++), FALSE);
  }
  // Compares what the counts ask for, not what was taken, so counts that are too large show up as
  // well as points left over.
  if (sum != source.GetCount())
    ReportLogic("GrdPolyLst:Pplte:E001", StrDescribePointerList(this) + " " + StrDescribeObject(&source) + " " +
                                             StrDescribePointerList(&counts) + " " + StrTraceLong(sum) + " " +
                                             StrTraceLong(taken));
}
