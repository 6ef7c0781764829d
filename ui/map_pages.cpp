#include "ui/map_pages.h"

ROroPages::ROroPages() {
  // The names are string-table texts 26000 to 26003.
  for (LONG id = 3; id <= 6; ++id) {
    CString name;
    name.LoadString(26000 + static_cast<UINT>(id) - 3);
    AddItem(id, name, FALSE);
  }
}
