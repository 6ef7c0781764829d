#pragma once
// The "ComboBox" control class: drop-down lists and drop-downs (with an "Edit" child, id 1001),
// sorted or not, pointer-sized item data, owner-drawn rows and selection field (WM_MEASUREITEM
// for the field, itemID -1, and the rows; WM_DRAWITEM of the field with the selected index and
// ODS_COMBOBOXEDIT), CBN_ notifications for the user's choices and the edit's changes.

namespace platform {

void RegisterComboBoxClass();

}  // namespace platform
