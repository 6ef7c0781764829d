/*
 * Tells whether the flight carried by a posted hint has left the document before the hint is
 * handled. Hint kinds other than 31 and 42, and hints without an object, do not count as gone;
 * without a document the flight does.
 */
#include "app/posted_flight.h"

#include "app/skorvelan_doc.h"
#include "flight/flight_list.h"

BOOL IsFlightInDocument(const CObject* flight) {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  // Compared by address only: the object may already be freed.
  for (int i = 0; flight && flights && i < flights->GetCount(); ++i)
    if (static_cast<const CObject*>(flights->GetAtOrNull(i)) == flight) return TRUE;
  return FALSE;
}

BOOL IsPostedFlightGone(LPARAM hint, const CObject* hintObject) {
  const WORD kind = LOWORD(hint);
  if ((kind != 31 && kind != 42) || !hintObject) return FALSE;
  return !IsFlightInDocument(hintObject);
}
