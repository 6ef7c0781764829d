#pragma once
// FFlightDocument: the program document's open flights, as the folders above flight/ ask for
// them. The program's document serves it; they find it as the application's active document.
class CFlight;
class FFlightList;

class FFlightDocument {
 public:
  virtual ~FFlightDocument() = default;
  // The open flights; null without the list.
  virtual FFlightList* GetFlightList() const = 0;
  // The list's current flight; null when none is open.
  virtual CFlight* GetCurrentFlight() const = 0;
};

// The application's active document as the flight folders see it; none without one.
FFlightDocument* GetFlightDocument();
