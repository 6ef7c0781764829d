/*
 * Copies the names of a units list into a combo box, one CB_ADDSTRING per unit; the box isn't
 * emptied first, so a second call appends the names again.
 */
#include "ui/units_combo.h"

#include "foundation/units_definitions.h"
#include "platform/mfc/wnd.h"
#include "platform/win/control_messages.h"

BOOL FillUnitsComboBox(const FUnitsList& units, CWnd* combo) {
  if (!combo) return FALSE;
  for (int index = 0; index < static_cast<int>(units.GetDefinitionCount()); ++index) {
    const FUnitsDefinition* unit = units.GetDefinitionAt(index);
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit->GetUnitsName().GetString()));
  }
  return TRUE;
}
