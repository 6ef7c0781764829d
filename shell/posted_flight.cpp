/*
 * Puts a ticket in the hint message to the main window and turns it back into an object through
 * the active document; without a main window nothing is posted.
 */
#include "shell/posted_flight.h"

#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_pointer.h"
#include "shell/shell_document.h"

void PostFlightHint(LPARAM hint, LPARAM ticket) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), ticket);
}

std::optional<CObject*> UnpackPostedHintObject(LPARAM hint, LPARAM object) {
  const WORD kind = LOWORD(hint);
  if (kind != kHintFlightOpened && kind != kHintTrackSelection) return platform::PostedPointer<CObject>(object);
  // An optional that holds null, distinct from the empty one for a flight that is gone.
  if (!object) return nullptr;
  const FShellDocument* document = GetShellDocument();
  CObject* flight = document ? document->RedeemPostedFlight(object) : nullptr;
  if (!flight) return std::nullopt;
  return flight;
}
