#pragma once
// FScaleList: the zoom steps of a chart, an owning list of distinct scales in strictly
// ascending order of value, named "map scales". Zooming moves through the list and on beyond
// its ends along the halving and doubling ladders of its end values. FScaleCursor walks it.
#include "foundation/ularge_list.h"
#include "geo/scale.h"

class FScaleList : public FULargeList {
 public:
  FScaleList();
  // "16,8,(1,2)": each entry a scale, inserted in order of value.
  explicit FScaleList(const CString& text);
  // Copies of the scales, under the list's own name.
  FScaleList(const FScaleList& other);
  FScaleList& operator=(const FScaleList& other) {
    FULargeList::operator=(other);
    return *this;
  }
  ~FScaleList() override = default;

  // A copy before the first larger scale; nothing when one of the same value is there.
  void Insert(const FScale& scale);
  void InsertAll(const FScaleList& other);
  void InsertScale(const FScale& scale) { Insert(scale); }
  void InsertScales(const FScaleList& other) { InsertAll(other); }

  // Values of the first and last scale; 0 for an empty list.
  double GetSmallest() const;
  double GetLargest() const;
  // The first scale at least as large (the last one when none is); -1 for an empty list.
  int FindScaleIndex(const FScale& scale) const;
  FScale GetScaleAt(int index) const;

  // The next smaller (larger) value; a logic error and GetDefaultZoomScale for an empty
  // list, a list without a positive value, or a current value of 0 or less.
  double ZoomIn(double current) const;
  double ZoomOut(double current) const;

 protected:
  FULarge* CreatePair(DWORD low, DWORD high) const override;

 private:
  double ValueAt(int index) const { return GetScaleAt(index).GetValue(); }
};

class FScaleCursor : public FULargeCursor {
 public:
  explicit FScaleCursor(FScaleList* list) : FULargeCursor(list) {}

  // Off the list the scale 0/1.
  FScale GetCurrentScale() const;
  double GetCurrentValue() const { return GetCurrentScale().GetValue(); }
};
