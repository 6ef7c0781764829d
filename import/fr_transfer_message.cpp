/*
 * Fills the subject's string resource into one of two texts and shows it as information or as a
 * warning.
 */
#include "import/fr_transfer_message.h"

#include "import/string_ids.h"
#include "messages/message.h"
#include "messages/str_build.h"

void ShowTransferResult(BOOL transferred, UINT subjectId) {
  const CString subject = StrLoad(subjectId);
  if (transferred) FMessage::WithArgument(kIdsTransferCompleted, subject).ShowInformation();
  else FMessage::WithArgument(kIdsTransferIncomplete, subject).ShowWarning();
}
