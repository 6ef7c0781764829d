#include "replay/replay_document.h"

#include "messages/active_document.h"

FReplayDocument* GetReplayDocument() {
  return ActiveDocumentAs<FReplayDocument>();
}
