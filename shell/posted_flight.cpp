#include "shell/posted_flight.h"

#include "shell/shell_document.h"

BOOL IsFlightInDocument(const CObject* flight) {
  const FShellDocument* document = GetShellDocument();
  return flight && document && document->HoldsFlight(flight);
}

BOOL IsPostedFlightGone(LPARAM hint, const CObject* hintObject) {
  const WORD kind = LOWORD(hint);
  if ((kind != 31 && kind != 42) || !hintObject) return FALSE;
  return !IsFlightInDocument(hintObject);
}
