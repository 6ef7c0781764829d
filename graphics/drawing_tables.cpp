#include "graphics/drawing_tables.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

const FDrawingTables* ActiveDrawingTables() {
  FApplication* app = GetApplication();
  return dynamic_cast<const FDrawingTables*>(app ? app->GetActiveDocument() : nullptr);
}
