// A command's keyword, looked up in the tables the map document serves the drawing code.
#include "foundation/item_list.h"
#include "graphics/drawing_tables.h"
#include "shapes/command.h"

CString FCommand::GetTypeName() const {
  const FDrawingTables* tables = ActiveDrawingTables();
  return tables ? tables->GetCommandNames().GetNameById(GetType()) : CString();
}
