/*
 * Each function builds its text from the string table and passes it to ShowBox; the warnings go
 * through LogAndWarn, which writes the log first, while the two information boxes call ShowBox
 * directly and leave the log alone.
 */
#include "foundation/message_boxes.h"

#include "messages/message.h"
#include "messages/message_box.h"
#include "messages/run_log.h"
#include "messages/str_build.h"

namespace {

// String id 10339 with help id 5 gives 5, with help id 0 it gives 10339.
UINT HelpFor(UINT stringId, UINT helpId) { return helpId != 0 ? helpId : stringId; }

int LogAndWarn(const CString& text, UINT stringId, UINT helpId) {
  // Without a log only the writing is skipped; ShowBox is called either way.
  if (FRunLog* runLog = GetRunLog()) {
    runLog->WriteLog("\n", 0, 1);
    runLog->WriteLog(text, 0, 1);
  }
  ShowBox(text, MB_ICONEXCLAMATION | MB_OK, HelpFor(stringId, helpId));
  return 0;
}

}  // namespace

int ShowInformationBox(UINT stringId, UINT helpId) {
  ShowBox(StrLoad(stringId), MB_ICONINFORMATION | MB_OK, HelpFor(stringId, helpId));
  return 0;
}

int ShowArgumentMessage(UINT stringId, const std::vector<CString>& texts, UINT helpId) {
  ShowBox(FMessage::WithArgumentList(stringId, texts, 0).GetText(), MB_ICONINFORMATION | MB_OK,
          HelpFor(stringId, helpId));
  return 0;
}

int ShowStringMessage(UINT stringId, UINT helpId) { return LogAndWarn(StrLoad(stringId), stringId, helpId); }

int ShowFormattedMessage1(UINT stringId, const CString& text1, UINT helpId) {
  return LogAndWarn(StrFormatId1(stringId, text1), stringId, helpId);
}

int ShowFormattedMessage2(UINT stringId, const CString& text1, const CString& text2, UINT helpId) {
  return LogAndWarn(StrFormatId2(stringId, text1, text2), stringId, helpId);
}
