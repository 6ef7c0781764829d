#include "graphics/drawing_tables.h"

#include "messages/active_document.h"

const FDrawingTables* ActiveDrawingTables() {
  return ActiveDocumentAs<const FDrawingTables>();
}
