#pragma once
// The question a window asks before it closes a flight whose data other than fixes changed
// (Q1710): the flight only tells what changed; the window that closes it asks the pilot.
class CFlight;
class FReportSink;

// Asked only when there is such a change; true when the pilot wants the changes saved.
bool AskToSaveFlightChanges(const CFlight& flight, FReportSink& reports);
