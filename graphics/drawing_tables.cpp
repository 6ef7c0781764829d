#include "graphics/drawing_tables.h"

#include "graphics/active_document.h"

const FDrawingTables* ActiveDrawingTables() {
  return ActiveDocumentAs<const FDrawingTables>();
}
