// A definition set's columns measured in a window's font, for the combo boxes that show them.
#include "ui/definition_column_extent.h"

#include "foundation/definition_set.h"
#include "foundation/string_list.h"
#include "graphics/string_list_measure.h"

SIZE GetDefinitionColumnExtent(const FDefinitionSet& set, CWnd* window, int column) {
  SIZE widest{0, 0};
  const FStringList fields = set.GetFieldOfEach(column);
  for (POSITION pos = fields.GetHeadPosition(); pos;) {
    const SIZE extent = GetWidestLineExtentIn(FStringList::Of(fields.GetNext(pos)), window);
    if (extent.cx > widest.cx) widest = extent;
  }
  return widest;
}
