#pragma once
// FCrossSection: a line across a segment's centreline at one of its points, with the distance
// to each end; an end once fixed keeps its flag.
#include "geo/grid_point.h"

class FClipLine;
class FProjection;
class FGridArc;
class FGridLine;
class FGridPolyline;
class FPointerList;

class FCrossSection : public FItem {
 public:
  // Named by the centre's name; the widths are the distances to the ends.
  FCrossSection(const FGridPoint& centre, const FDecPoint& leftEnd, const FDecPoint& rightEnd);
  ~FCrossSection() override = default;

  const FGridPoint& GetCentre() const { return centre_; }
  const FDecPoint& GetLeftEnd() const { return leftEnd_; }
  const FDecPoint& GetRightEnd() const { return rightEnd_; }
  double GetLeftWidth() const { return leftWidth_; }
  double GetRightWidth() const { return rightWidth_; }
  BOOL IsLeftFixed() const { return leftFixed_; }
  BOOL IsRightFixed() const { return rightFixed_; }

  // Only a defined point is taken; whether it was.
  BOOL SetLeftEnd(const FDecPoint& point);
  BOOL SetRightEnd(const FDecPoint& point);
  BOOL FixLeftEnd(const FDecPoint& point);
  BOOL FixRightEnd(const FDecPoint& point);

  // From the centre towards the end, as long as the side's own width.
  FGridLine GetLeftArm() const;
  FGridLine GetRightArm() const;

  // The centre, and the ends scaled for another width (-1: the end itself). The distance is
  // scaled by how far the end now lies against its recorded width, so that a neighbour reading
  // this section at its own width meets a moved end in proportion.
  FGridPoint GetCentrePoint() const { return centre_; }
  FGridPoint GetLeftPoint(double distance = -1) const;
  FGridPoint GetRightPoint(double distance = -1) const;
  // Left end, centre, right end (reversed: right first), repeats once.
  FGridPolyline GetCrossLine(BOOL reversed) const;
  // About the centre from the left end to the right (reversed: right to left).
  FGridArc GetEndArc(BOOL reversed, LONG direction) const;
  // A clip line of side LEFT (RIGHT) that crosses the centre-to-end line moves that end onto
  // itself and fixes it: a corner only ever moves towards the centre.
  void ApplyClipLine(const FClipLine* clipLine);
  void ApplyClipLines(const FPointerList* clipLines);
  // Left end, centre (with its name in parentheses), right end, as geographic texts through the
  // projection (the chart's; empty texts without one).
  CString GetGeographicText(const FProjection* projection) const;
  CString AddDetail(const CString& text);

 protected:
  void SetSection(const FGridPoint& centre, const FDecPoint& leftEnd, const FDecPoint& rightEnd, double leftWidth,
                  double rightWidth);

 private:
  FGridPoint centre_;
  FDecPoint leftEnd_;
  FDecPoint rightEnd_;
  double leftWidth_ = 0;
  double rightWidth_ = 0;
  LONG leftFixed_ = 0;
  LONG rightFixed_ = 0;
};
