/*
 * Routes boxes to the installed run log and, without one, picks an answer from the button set
 * alone.
 */
#include "messages/message_box.h"

#include <utility>

#include "messages/run_log.h"

int ShowBox(const CString& text, UINT type, UINT helpId) { return AskBox(text, type, helpId, {}); }

int AskBox(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) {
  if (FRunLog* runLog = GetRunLog()) return runLog->AskInBox(text, type, helpId, std::move(answered));
  return SafeBoxAnswer(type);
}

int SafeBoxAnswer(UINT type) {
  // The mask drops the icon bits, so MB_ICONQUESTION | MB_YESNO still gives IDNO.
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}
