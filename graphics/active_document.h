#pragma once
// The application's active document seen as one of the interfaces it serves.
#include "foundation/kept_cast.h"
#include "graphics/application.h"
#include "platform/mfc/document.h"

// Null without an application, an active document or that interface.
template <class Interface>
Interface* ActiveDocumentAs() {
  FApplication* application = GetApplication();
  return application ? KeptCast<Interface>(application->GetActiveDocument()) : nullptr;
}
