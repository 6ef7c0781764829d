#pragma once
// The flight document as the windows, dialogs and commands of the folders from flight/ up find
// it: the application's active document. Model code takes the document it works for as an
// argument instead.
class FFlightDocument;

// None without an active document that serves flights.
FFlightDocument* GetFlightDocument();
