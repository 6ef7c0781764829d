/*
 * Looks up the active document on each call, storing nothing.
 */
#include "replay/replay_document.h"

#include "graphics/active_document.h"

FReplayDocument* GetReplayDocument() {
  return ActiveDocumentAs<FReplayDocument>();
}
