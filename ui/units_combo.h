#pragma once
// A units list shown in a combo box.
#include "platform/core/types.h"

class CWnd;
class FUnitsList;

// Adds every unit's name to the combo box, in the list's order; FALSE without a combo box.
BOOL FillUnitsComboBox(const FUnitsList& units, CWnd* combo);
