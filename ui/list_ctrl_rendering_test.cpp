// The report list controls as they show in a dialog, read at interior points: the header, a
// row's small image, the selected and focused row of a plain list, and the owner-drawn list's
// rows with a graphic cell. With SKORVELAN_SAVE_PNG set to a folder the dialog is also written
// there as list_controls.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/object.h"
#include "foundation/rect.h"
#include "foundation/string_map.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/system_metrics.h"
#include "ui/list_ctrl.h"
#include "ui/p_list_ctrl.h"
#include "ui/ui_test_support.h"
#include "ui/window.h"

namespace {

// One dialog holds both lists, so one snapshot covers them. Only the first keeps its selection
// visible without the focus.
const char* const kListsDialog =
    "dialog\t915\t0\t0\t330\t200\tWS_POPUP|WS_VISIBLE\n"
    "control\tSysListView32\t30\t5\t5\t320\t90\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|LVS_REPORT|LVS_SHOWSELALWAYS\n"
    "control\tSysListView32\t31\t5\t100\t320\t90\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|LVS_REPORT|LVS_OWNERDRAWFIXED\n";

// A flight's trace cell: a bar across the cell, its length from the text.
class Trace : public FObject {
 public:
  void DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted) override {
    FRect bar(cell);
    // The bar takes one tenth of the cell for each character: five characters fill half of it,
    // eight fill four fifths. More than ten would run past the cell's right edge.
    bar.right = bar.left + (bar.right - bar.left) * text.GetLength() / 10;
    PaintRect(bar, dc, highlighted ? RGB(255, 255, 0) : RGB(0, 0, 160));
  }
};

COLORREF System(int index) { return GetSysColor(index); }

TEST(ListControlsRendering, ShowColumnsImagesSelectionAndGraphicCells) {
  FApplication app;
  AnswerErrorBoxes();
  platform::DialogTemplate dialogTemplate = platform::testing::TemplateFromText(kListsDialog);
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));
  const RECT unset{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};

  FListCtrl flights;
  ASSERT_TRUE(flights.SubclassItem(
      30, &dialog,
      FDefinitionList::FDefinitionListFromText(
          "(Date,Date,14),(Duration,Duration,8,R),(Takeoff,Takeoff,10),(Pilot,Pilot,14,L)", 1),
      unset));
  CImageList images;
  // Bitmap 1222 is cut into images 20 pixels wide, and pixels in the mask colour (128, 128, 0)
  // become transparent; the check near the icon's corner depends on that.
  ASSERT_TRUE(images.Create(1222, 20, 10, RGB(128, 128, 0)));
  flights.SetImageList(&images, LVSIL_SMALL);
  const char* const rows[][4] = {{"29/05/16", "2:14:05", "Lasham", "J. Smith"},
                                 {"30/05/16", "4:02:51", "Dunstable", "A. Pilot"},
                                 {"02/06/16", "0:45:10", "Lasham", "B. Jones"}};
  for (int i = 0; i < 3; ++i) {
    FStringMap values;
    values.Store("Date", rows[i][0]);
    values.Store("Duration", rows[i][1]);
    values.Store("Takeoff", rows[i][2]);
    values.Store("Pilot", rows[i][3]);
    flights.AddRow(i, values);
    LVITEM image;
    image.mask = LVIF_IMAGE;
    image.iItem = i;
    image.iImage = i % 2;
    flights.SetItem(&image);
  }
  // The mask repeats the state, so both bits are switched on. The focus moves to the other list
  // further down, which leaves this row selected but inactive.
  flights.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

  PListCtrl gaggle;
  ASSERT_EQ(gaggle.SubclassItemWithColumns(
                31, &dialog,
                FDefinitionList::FDefinitionListFromText("(Pilot,Pilot,14,L),(Trace,Trace,16,C,,G),(Glider,Glider,8)", 1),
                unset),
            1);
  // Sized once and not grown afterwards, so the addresses handed to AddRow stay valid while the
  // rows are painted.
  std::vector<Trace> traces(3);
  const char* const pilots[] = {"J. Smith", "A. Pilot", "B. Jones"};
  const char* const lengths[] = {"xxxxx", "xxxxxxxx", "xxx"};
  for (int i = 0; i < 3; ++i) {
    FStringMap values;
    values.Store("Pilot", pilots[i]);
    values.Store("Trace", lengths[i]);
    values.Store("Glider", "LS8");
    gaggle.AddRow(i, values, &traces[static_cast<std::size_t>(i)]);
  }
  gaggle.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetFocus(gaggle.m_hWnd);
  // The focus change and the repainting it causes arrive as messages; they must be handled before
  // the snapshot, or it could show the earlier state.
  platform::testing::ProcessPendingMessages();

  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog.m_hWnd);
  ASSERT_GT(shot.width, 0);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(dialog.m_hWnd, std::string(folder) + "/list_controls.png");

  // The plain list: its header, the glider image of row 0, and row 1 selected while the focus
  // is elsewhere (LVS_SHOWSELALWAYS: the button face).
  const FRect list = FWindow(&flights).GetRectRelativeTo(&dialog);
  // Snapshot points are dialog coordinates, so a position inside the list is added to the list's
  // own offset in the dialog.
  EXPECT_EQ(shot.At(list.left + 3, list.top + 3), System(COLOR_BTNFACE)) << "the header";
  RECT icon{LVIR_ICON, 0, 0, 0};
  flights.GetItemRect(0, &icon, LVIR_ICON);
  EXPECT_EQ(shot.At(list.left + icon.left + 3, list.top + icon.top + 8), RGB(0, 0, 128)) << "the glider's wing";
  // One pixel inside the corner lies in the masked part of the image, so the window colour shows
  // through.
  EXPECT_EQ(shot.At(list.left + icon.left + 1, list.top + icon.top + 1), System(COLOR_WINDOW)) << "the mask";
  RECT label{};
  flights.GetItemRect(1, &label, LVIR_LABEL);
  // Three pixels from the right edge of the first column's label is past the text, so this reads
  // the selection's background.
  EXPECT_EQ(shot.At(list.left + label.right - 3, list.top + label.top + 2), System(COLOR_BTNFACE));
  // Counting dark pixels shows that text was drawn without tying the test to exact glyph shapes.
  EXPECT_GT(CountDark(Region(shot, list.left + label.left, list.top + label.top, list.left + label.right,
                             list.top + label.bottom)),
            10)
      << "the date";

  // The owner-drawn list: the focused selected row in teal with white text, the graphic cells.
  const FRect owner = FWindow(&gaggle).GetRectRelativeTo(&dialog);
  const FRect selected = gaggle.GetItemRect(2);
  const FRect plain = gaggle.GetItemRect(0);
  const FRect trace = gaggle.GetCellRect(2, 1);
  EXPECT_EQ(shot.At(owner.left + selected.right - 3, owner.top + selected.top + 3), RGB(0, 128, 128));
  EXPECT_EQ(shot.At(owner.left + plain.right - 3, owner.top + plain.top + 3), RGB(255, 255, 255));
  // Row 2's text has three characters, so its bar is three tenths of the cell wide and four pixels
  // in is still on it; yellow shows that the highlighted flag reached the cell object.
  EXPECT_EQ(shot.At(owner.left + trace.left + 4, owner.top + (trace.top + trace.bottom) / 2), RGB(255, 255, 0));
  // Only a difference from the row's teal is asked for, so the test does not depend on the exact
  // colour of the rectangle's pixels.
  EXPECT_NE(shot.At(owner.left + selected.left, owner.top + (selected.top + selected.bottom) / 2), RGB(0, 128, 128))
      << "the focus rectangle";
  const FRect plainTrace = gaggle.GetCellRect(0, 1);
  EXPECT_EQ(shot.At(owner.left + plainTrace.left + 4, owner.top + (plainTrace.top + plainTrace.bottom) / 2),
            RGB(0, 0, 160));
  // The region covers the start of the pilot's name and is inset by two pixels above and below,
  // which keeps the row's edges out of the count.
  EXPECT_GT(Count(Region(shot, owner.left + 4, owner.top + selected.top + 2, owner.left + 60,
                         owner.top + selected.bottom - 2),
                  RGB(255, 255, 255)),
            10)
      << "white text";
  // The wrappers let go of their windows while these still exist; the dialog then destroys its
  // controls.
  flights.UnsubclassWindow();
  gaggle.UnsubclassWindow();
  dialog.DestroyWindow();
}

}  // namespace
