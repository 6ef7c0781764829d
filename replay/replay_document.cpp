#include "replay/replay_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FReplayDocument* GetReplayDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FReplayDocument*>(application->GetActiveDocument()) : nullptr;
}
