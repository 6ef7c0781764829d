// A dialog with every kind of button and the owner-drawn combos, as it shows: interior points of
// the faces, the icons and the selected graphic entry. With SKORVELAN_SAVE_PNG set to a folder
// the dialog is also written there as buttons_and_combos.png, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/integer_list.h"
#include "foundation/object.h"
#include "foundation/rect.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/system_metrics.h"
#include "ui/filler_button.h"
#include "ui/graphic_combo.h"
#include "ui/icon_button.h"
#include "ui/item_combo.h"
#include "ui/p_toggle_button.h"
#include "ui/radio_button.h"
#include "ui/ui_test_support.h"

namespace {

// One tab-separated line per window. The control ids 80 to 89 tie these lines to the attach calls
// in the test, so both must change together. Ids 82 and 83 form the radio pair, and 88 and 89 are
// the combos.
const char* const kShowcase =
    "dialog\t909\t0\t0\t230\t90\tWS_POPUP|WS_VISIBLE\n"
    "control\tButton\t80\t5\t5\t30\t20\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW\t\n"
    "control\tButton\t81\t40\t5\t30\t20\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\t\n"
    "control\tButton\t82\t75\t5\t30\t20\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\t\n"
    "control\tButton\t83\t110\t5\t30\t20\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\t\n"
    "control\tButton\t84\t145\t5\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tPressed\n"
    "control\tButton\t85\t190\t5\t12\t12\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\t\n"
    "control\tButton\t86\t190\t18\t12\t12\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\t\n"
    "control\tButton\t87\t190\t31\t12\t12\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\t\n"
    "control\tComboBox\t88\t5\t35\t120\t60\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|"
    "CBS_HASSTRINGS\n"
    "control\tComboBox\t89\t5\t55\t150\t60\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\n";

// Fills the given rectangle, less two pixels on each side, with one colour, so a sample can be
// found in the snapshot by that colour alone.
class SquareSample : public FObject {
 public:
  explicit SquareSample(COLORREF colour) : colour_(colour) {}
  void Draw(CDC* dc, const RECT& rect, int) override {
    FRect square(rect);
    square.Inflate(-2, -2);
    PaintRect(square, dc, colour_);
  }

 private:
  COLORREF colour_;
};

class ImageButton : public FButton {
 public:
  // A red disc-like block with a see-through blue border, in place of a resource.
  BOOL MakeTestImage() {
    // In these 32-bit pixels blue is the lowest byte, the reverse of a COLORREF, where red is
    // lowest.
    std::vector<std::uint32_t> bits(13 * 13, 0x000000FFu);  // blue
    // The block covers 3 to 9 both ways, 7 x 7 pixels around the middle pixel (6, 6), which leaves
    // a blue border three pixels wide. The centre of the face is therefore red at whatever size it
    // is drawn.
    for (int y = 3; y < 10; ++y) {
      for (int x = 3; x < 10; ++x) bits[static_cast<std::size_t>(y * 13 + x)] = 0x00C80000u;  // red
    }
    FBitmap bitmap;
    bitmap.CreateBitmap(13, 13, 1, 32, bits.data());
    bitmap.SetHeader();
    return MakeImageFromBitmap(&bitmap, 0);
  }
};

// Gives a control's rectangle in the dialog's client coordinates. GetWindowRect answers in screen
// coordinates; mapping from a null window means from the screen, and the count of 2 converts both
// corners of the RECT.
RECT ChildRect(HWND dialog, int id) {
  RECT r;
  ::GetWindowRect(::GetDlgItem(dialog, id), &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(ButtonsAndCombos, ShowEachKindAsTheyShouldLook) {
  // Declared first, so it is destroyed last, after the buttons and combos that draw with GDI+.
  graphics_testing::GdiPlusApplication program;
  ASSERT_TRUE(program.app.CreateHeap());
  AnswerErrorBoxes();
  platform::DialogTemplate dialogTemplate = platform::testing::TemplateFromText(kShowcase);
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));

  ImageButton face;
  ASSERT_TRUE(face.SubclassItemAligned(80, &dialog, 0));
  ASSERT_TRUE(face.MakeTestImage());
  QToggleButton toggle;
  ASSERT_TRUE(toggle.SubclassItem(81, &dialog, 0));
  toggle.Check();
  FRadioButton left, right;
  // Each radio button is given the id of the other, so checking the right one must leave the left
  // one up; both looks are tested below.
  ASSERT_TRUE(left.SubclassItem(82, &dialog, FIntegerList::FromValues(83), 0));
  ASSERT_TRUE(right.SubclassItem(83, &dialog, FIntegerList::FromValues(82), 0));
  right.Check();
  PToggleButton pressed;
  ASSERT_TRUE(pressed.SubclassItemAligned(84, &dialog, 0));
  pressed.Press();
  FIconButton up, down;
  ASSERT_TRUE(up.SubclassItem(85, &dialog, 10203, 0));
  ASSERT_TRUE(down.SubclassItem(86, &dialog, 10202, 0));
  FFillerButton filler;
  ASSERT_TRUE(filler.SubclassItemAligned(87, &dialog, 0));

  // The combo receives bare pointers to these samples as item data. Declared before it, they
  // outlive it.
  SquareSample red(RGB(220, 0, 0)), blue(RGB(0, 0, 220));
  FGraphicCombo graphic;
  ASSERT_TRUE(graphic.SubclassItem(88, &dialog, 0));
  graphic.AddItem("Red line", reinterpret_cast<DWORD_PTR>(&red));
  // The blue entry is the one added with TRUE, and its sample is the one looked for in the field.
  graphic.AddItem("Blue line", reinterpret_cast<DWORD_PTR>(&blue), TRUE);
  FItemCombo items;
  ASSERT_TRUE(items.SubclassItem(89, &dialog, 0));
  items.AddItem("Lasham", 0);
  items.AddItem("Booker", 4294967295u, TRUE);
  SetFocus(graphic.m_hWnd);  // the field shows its entry selected while focused
  // The paint messages must be handled before the snapshot, or the faces would not show the states
  // set above.
  platform::testing::ProcessPendingMessages();

  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog.m_hWnd);
  ASSERT_GT(shot.width, 0);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    platform::testing::SaveWindowPng(dialog.m_hWnd, std::string(folder) + "/buttons_and_combos.png");
  }

  const RECT f = ChildRect(dialog.m_hWnd, 80);
  const int side = std::min(f.right - f.left, f.bottom - f.top);
  const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
  // RGB(200, 0, 0) is the 0x00C80000 of the test image. One matching pixel near the centre is
  // enough.
  EXPECT_GT(Count(Region(shot, cx - 2, cy - 2, cx + 2, cy + 2), RGB(200, 0, 0)), 0) << "image centre";
  // Three pixels from the left edge lies inside the frame but clear of the red block, so the
  // button's own face must show there.
  EXPECT_EQ(shot.At(f.left + 3, cy), GetSysColor(COLOR_BTNFACE)) << "the key shows the face, side " << side;

  const RECT t = ChildRect(dialog.m_hWnd, 81);
  // Four pixels in from the corner is past the frame, where the fill tells down (224 grey) from up
  // (the system face colour).
  EXPECT_EQ(shot.At(t.left + 4, t.top + 4), RGB(224, 224, 224)) << "checked toggle is down";
  const RECT l = ChildRect(dialog.m_hWnd, 82);
  const RECT r = ChildRect(dialog.m_hWnd, 83);
  EXPECT_EQ(shot.At(l.left + 4, l.top + 4), GetSysColor(COLOR_BTNFACE)) << "the other radio is up";
  EXPECT_EQ(shot.At(r.left + 4, r.top + 4), RGB(224, 224, 224)) << "the checked radio is down";

  const RECT i = ChildRect(dialog.m_hWnd, 85);
  // The inset of three pixels keeps the button's frame out of the count, so the black pixels must
  // come from the icon.
  EXPECT_GT(Count(Region(shot, i.left + 3, i.top + 3, i.right - 3, i.bottom - 3), RGB(0, 0, 0)), 5) << "up icon";

  const RECT g = ChildRect(dialog.m_hWnd, 88);
  const std::vector<COLORREF> field = Region(shot, g.left, g.top, g.right, g.bottom);
  // The counts are lower bounds, since the exact number of pixels depends on the field's size and
  // the font.
  EXPECT_GT(Count(field, RGB(0, 0, 220)), 10) << "the selected entry's sample";
  EXPECT_GT(Count(field, RGB(48, 96, 96)), 50) << "the selection colour";
  EXPECT_GT(Count(field, RGB(255, 255, 255)), 5) << "white text";
}

}  // namespace
