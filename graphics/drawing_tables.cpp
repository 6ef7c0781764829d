/*
 * Lets commands look up their keywords in whichever document is active at the time of the call,
 * with an empty keyword when it serves no tables.
 */
#include "graphics/drawing_tables.h"

#include "foundation/item_list.h"
#include "graphics/active_document.h"
#include "shapes/command_keywords.h"

namespace {

CString ActiveCommandKeyword(LONG type) {
  const FDrawingTables* tables = ActiveDrawingTables();
  return tables ? tables->GetCommandNames().GetNameById(type) : CString();
}

}  // namespace

FDrawingTables::FDrawingTables() { InstallCommandKeywordLookup(&ActiveCommandKeyword); }

const FDrawingTables* ActiveDrawingTables() {
  return ActiveDocumentAs<const FDrawingTables>();
}
