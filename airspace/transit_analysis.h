#pragma once
// FTransitAnalysis: which airspace zones a flight flew through between take-off and landing,
// and from when to when. Made for one flight (which owns it) and run whole at once by the
// constructor; a change of the flight or the airspace calls for a new one.
#include "foundation/container.h"
#include "foundation/pointer_list.h"

class CFlight;
class FAirspaceEntity;
class FTransitCursor;
class FTransitResult;

class FTransitAnalysis : public FContainer {
 public:
  explicit FTransitAnalysis(CFlight* flight);
  ~FTransitAnalysis() override;

  // Fills the transits; nothing without a flight or a chart airspace.
  void Analyse();
  // The transits as a plain-text report in the report file; nothing without a flight.
  virtual void WriteReport();

  CFlight* GetFlight() const { return flight_; }
  const FObjectList& GetTransits() const { return transits_; }
  int GetTransitCount() const { return static_cast<int>(transits_.GetCount()); }
  FTransitResult* GetTransitAt(int index) const;

 private:
  // The first zone of the list that contains the cursor's fix; null when none does.
  static FAirspaceEntity* FindContaining(const FPointerList& zones, const FTransitCursor& cursor);
  // The open transit appended to the list; none is open after.
  void Close(FTransitResult*& open);

  CFlight* flight_;
  FObjectList transits_;
};
