#pragma once
// FMitreSection: the cross section where two pieces of a route meet. At a plain bend its ends
// are the crossings of the pieces' offset lines (the mitre); at a turn of 45 degrees or more
// the outer side also gets a rounded corner, and a turn so sharp that the inner lines do not
// cross within the pieces squares the first piece off instead. A missing piece makes the
// section the other piece's end.
#include "airspace/cross_section.h"
#include "geo/grid_arc.h"

class FGridBox;

class FMitreSection : public FCrossSection {
 public:
  FMitreSection(const FGridBox& first, const FGridBox& second);
  ~FMitreSection() override = default;

  const FGridArc& GetLeftArc() const { return leftArc_; }
  const FGridArc& GetRightArc() const { return rightArc_; }
  BOOL IsSquareEnd() const { return squareEnd_ != 0; }

  // Turns of at least this many radians are sharp.
  static constexpr double kSharpTurn = 0.7853981634;

 private:
  FGridArc leftArc_;
  FGridArc rightArc_;
  LONG squareEnd_ = 0;
};
