#pragma once
// A flight's airspace transits, held with its other analyses (FFlightAnalyses) and freed with
// them: made on request, and taken away when the flight or the airspace changes.
#include <memory>
#include <vector>

class CFlight;
class FFlightList;
class FTransitAnalysis;

// The flight's transits; null when none were made.
FTransitAnalysis* TransitAnalysisOf(const CFlight& flight);
// New transits for the flight in place of any it had (none after a memory error).
void MakeTransitAnalysis(CFlight& flight);
// The caller frees them once nothing can still read them (views hear of a change after it).
std::unique_ptr<FTransitAnalysis> TakeTransitAnalysis(CFlight& flight);
// The transits of every flight of the list that has some.
std::vector<std::unique_ptr<FTransitAnalysis>> TakeTransitAnalyses(const FFlightList& flights);
