#pragma once
// FCrossSection: a line across a segment's centreline at one of its points, with the distance
// to each end; an end once fixed keeps its flag.
#include "geo/grid_point.h"

class FGridLine;

class FCrossSection : public FItem {
 public:
  // Named by the centre's text; the widths are the distances to the ends.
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

 private:
  FGridPoint centre_;
  FDecPoint leftEnd_;
  FDecPoint rightEnd_;
  double leftWidth_ = 0;
  double rightWidth_ = 0;
  LONG leftFixed_ = 0;
  LONG rightFixed_ = 0;
};
