#pragma once
// FFlightRow: a flight as the object of a list control's row, so that the row's graphic cell is
// painted in the flight's colours without the flight being a list item itself. The flight is
// held, not owned.
#include "foundation/object.h"

class CFlight;

class FFlightRow : public FObject {
 public:
  explicit FFlightRow(CFlight* flight) : flight_(flight) {}

  CFlight* GetFlight() const { return flight_; }
  // The flight's colours framed (the second colour when highlighted), the text centred.
  void DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted) override;

 private:
  CFlight* flight_;
};
