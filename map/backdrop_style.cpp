/*
 * Reads one option string and cuts the scheme out of it, so both functions follow the same choice
 * of section; a null context counts as not printing and reads the map styles.
 */
#include "map/backdrop_style.h"

#include "foundation/dword_option.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_option.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"

CString GetBackdropStyleValue(const ROroContext* context) {
  const bool printing = context && context->HasGraphicsFlags(kPlusZoom) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
  return FStringOption(printing ? "PRINT LAYER STYLES" : "MAP LAYER STYLES", "Backdrop", CString()).GetValue();
}

CString GetBackdropScheme(const ROroContext* context) {
  const FNestedCSVList styles(GetBackdropStyleValue(context), FALSE, TRUE);
  return styles.GetAt(0);
}
