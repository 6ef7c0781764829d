// The notes dialog on its own: the browser's Save label, the edit buttons following the
// selection, and Cancel leaving the caller's text.
#include "logbook_ui/logbook_notes_dialog.h"

#include "logbook_ui/logbook_dialog_test_support.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

using platform::testing::WhenNextDialogStarts;

namespace {

using LogbookNotesDialogTest = LogbookDialogTest;

TEST_F(LogbookNotesDialogTest, TheEditButtonsFollowTheSelectionAndCancelKeepsTheText) {
  CString notes("ridge soaring at Dunstable");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDOK).str(), "&Save") << "opened from the browser";
    HWND edit = GetDlgItem(dialog, FLogbookNotesDlg::kEditId);
    EXPECT_FALSE(Enabled(dialog, FLogbookNotesDlg::kCutId));
    EXPECT_FALSE(Enabled(dialog, FLogbookNotesDlg::kCopyId));
    // The focus comes first: on EN_SETFOCUS the dialog moves the caret to the end, which would
    // undo a selection set earlier.
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, 6);
    // EM_SETSEL sends no key or click, so the buttons learn of the selection from this WM_KEYUP,
    // which is posted and has to be processed before the checks.
    PostMessage(edit, WM_KEYUP, VK_SHIFT, 1);
    platform::testing::ProcessPendingMessages();
    EXPECT_TRUE(Enabled(dialog, FLogbookNotesDlg::kCutId));
    EXPECT_TRUE(Enabled(dialog, FLogbookNotesDlg::kCopyId));
    // Positions 0 to 6 cover "ridge " with its blank, so the cut leaves "soaring at Dunstable" and
    // an empty selection, which disables Cut again.
    Click(dialog, FLogbookNotesDlg::kCutId);
    EXPECT_EQ(ItemText(dialog, FLogbookNotesDlg::kEditId).str(), "soaring at Dunstable");
    EXPECT_TRUE(Enabled(dialog, FLogbookNotesDlg::kUndoId));
    EXPECT_FALSE(Enabled(dialog, FLogbookNotesDlg::kCutId));
    EXPECT_TRUE(Enabled(dialog, IDOK)) << "the cut changed the text";
    Click(dialog, FLogbookNotesDlg::kUndoId);
    EXPECT_EQ(ItemText(dialog, FLogbookNotesDlg::kEditId).str(), "ridge soaring at Dunstable");
    return IDCANCEL;
  });
  // Mode 2 gives OK the label checked above.
  EXPECT_EQ(FLogbookNotesDlg(&notes, nullptr, 2).DoModal(), IDCANCEL);
  EXPECT_EQ(notes, "ridge soaring at Dunstable");
}

}  // namespace
