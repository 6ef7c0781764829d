#pragma once
// FGeopointWindow: a box that shows a geographic point as latitude over longitude, each with its
// sense letter at the left and the degrees and minutes at the right; only its background while
// the point is undefined.
#include "geo/geo_point.h"
#include "ui/static.h"

class FGeopointWindow : public FStatic {
 public:
  using FStatic::SubclassItem;
  // FStatic::SubclassItem with mode 0, then SetPoint.
  virtual BOOL SubclassItem(UINT id, CWnd* dialog, const FGeoPoint& point);
  // Copies the point and repaints at once.
  void SetPoint(const FGeoPoint& point);
  // Back to the undefined point, repainted at once.
  void Clear() { SetPoint(FGeoPoint::Undefined()); }
  const FGeoPoint& GetGeoPoint() const { return point_; }

  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FGeoPoint point_;
};

// The sense letter and the rest of a coordinate's text, a blank after each degree sign.
void SplitCoordinateText(char axis, double value, CString& letter, CString& rest);
