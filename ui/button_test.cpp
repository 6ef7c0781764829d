// Button wrappers: the owner-drawn face (frames, the image square, pressed and disabled looks),
// the face image made from a bitmap with its blues see-through, attaching with an image or an
// icon, and the check state read without a window.
#include "ui/button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/alpha_image.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_image.h"
#include "graphics/graphics_test_support.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "ui/control_operations.h"
#include "ui/icon_button.h"
#include "ui/toggle_button.h"
#include "ui/ui_test_support.h"

namespace {

// The same red as 0x00C80000 in the bitmap bits, written as a COLORREF.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kPressedFace = RGB(224, 224, 224);

// Three buttons for the attach tests: 20 is owner-drawn, 21 a push button with a text to be
// cleared, and 22 a three-state box that can be indeterminate.
const char* const kButtons =
    "dialog\t905\t0\t0\t200\t100\tWS_POPUP|WS_VISIBLE\n"
    "control\tButton\t20\t5\t5\t40\t14\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW\tFace\n"
    "control\tButton\t21\t50\t5\t40\t14\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\tIcon\n"
    "control\tButton\t22\t95\t5\t60\t14\tWS_CHILD|WS_VISIBLE|BS_AUTO3STATE\tThree\n";

// 13 x 13 red with a pure blue column at x = 6, so drawn into the 13-pixel square it lands
// pixel for pixel.
FBitmap* MakeFaceBitmap(FBitmap& bitmap) {
  std::vector<std::uint32_t> bits(13 * 13, 0x00C80000u);  // B G R X: red 200
  for (int y = 0; y < 13; ++y) bits[static_cast<std::size_t>(y * 13 + 6)] = 0x000000FFu;  // blue 255
  bitmap.CreateBitmap(13, 13, 1, 32, bits.data());
  bitmap.SetHeader();
  // Hands back the caller's own bitmap so that the call can be nested in MakeImageFromBitmap; the
  // caller keeps ownership.
  return &bitmap;
}

// The using-declaration makes the method callable from the tests.
class FaceButton : public FButton {
 public:
  using FButton::MakeImageFromBitmap;
};

// Gives each test a running GDI+ program and a real dialog. The members are built in the order
// written and destroyed in reverse, so the dialog goes first and the program last.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.app.CreateHeap());
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kButtons);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and then there may be no window to
    // destroy.
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // The item rectangle has the same 30 x 20 size as the recording surfaces the tests draw on, so
  // pixel positions can be read directly.
  static DRAWITEMSTRUCT Item(CDC& dc, UINT action, UINT state) {
    return DrawRecord(dc, ODT_BUTTON, 0, action, state, RECT{0, 0, 30, 20});
  }

  graphics_testing::GdiPlusApplication program_;
  platform::DialogTemplate template_;
  CDialog dialog_;
};

// Draws the same face up, pressed and disabled while pressed, then reads single pixels of the
// frames, the fill and the image square.
TEST_F(ButtonTest, TheFaceFramesTheItemAndDrawsTheImageInItsSquare) {
  FaceButton button;
  FBitmap bitmap;
  ASSERT_TRUE(button.MakeImageFromBitmap(MakeFaceBitmap(bitmap), 1));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  struct Case {
    const char* name;
    UINT state;
    COLORREF fill;       // inside the frames, outside the square
    COLORREF outerTop;   // top-left of the outer frame
    COLORREF innerTop;   // top-left of the inner frame
    int shift;           // the square's offset
  };
  // The disabled case shows that the frames and the shift follow the pressed state, while the fill
  // stays the normal face colour.
  const Case cases[] = {
      {"up", 0, face, RGB(255, 255, 255), face, 0},
      {"pressed", ODS_SELECTED, kPressedFace, RGB(0, 0, 0), RGB(128, 128, 128), 1},
      {"disabled pressed", ODS_SELECTED | ODS_DISABLED, face, RGB(0, 0, 0), RGB(128, 128, 128), 1},
  };
  for (const Case& c : cases) {
    CRecordingDC dc(30, 20);
    DRAWITEMSTRUCT item = Item(dc, ODA_DRAWENTIRE, c.state);
    button.DrawItem(&item);
    // At height 5 the left edge is sampled: x = 0 is the outer frame and x = 1 the inner one.
    EXPECT_EQ(dc.GetPixel(0, 5), c.outerTop) << c.name;
    EXPECT_EQ(dc.GetPixel(1, 5), c.innerTop) << c.name;
    EXPECT_EQ(dc.GetPixel(3, 10), c.fill) << c.name;
    // The square: (8, 3) to (21, 16) of the centred 20 x 20 square (5, 0)-(25, 20), shifted when down.
    const int s = c.shift;
    // The first and last pixels of the 13-pixel square: 8 + 12 = 20 across and 3 + 12 = 15 down.
    // Pressed, they move to (9, 4) and (21, 16).
    const COLORREF corner = dc.GetPixel(8 + s, 3 + s);
    const COLORREF far = dc.GetPixel(20 + s, 15 + s);
    if (c.state & ODS_DISABLED) {
      // Equal channels prove a grey; the bounds 108 and 160 leave its exact level open.
      for (COLORREF grey : {corner, far}) {
        EXPECT_EQ(GetRValue(grey), GetGValue(grey)) << c.name;
        EXPECT_EQ(GetRValue(grey), GetBValue(grey)) << c.name;
        EXPECT_GE(GetRValue(grey), 108) << c.name;
        EXPECT_LE(GetRValue(grey), 160) << c.name;
      }
    } else {
      EXPECT_EQ(corner, kRed) << c.name;
      EXPECT_EQ(far, kRed) << c.name;
    }
    // Column 6 of the image lands at 8 + 6 = 14, or 15 when shifted.
    EXPECT_EQ(dc.GetPixel(14 + s, 9 + s), c.fill) << c.name << ": the blue column is see-through";
    // The next three points lie one pixel outside the square, to the left, right and below, so an
    // image drawn too large or out of place is caught.
    EXPECT_EQ(dc.GetPixel(7 + s, 9 + s), c.fill) << c.name;
    EXPECT_EQ(dc.GetPixel(21 + s, 9 + s), c.fill) << c.name;
    EXPECT_EQ(dc.GetPixel(14 + s, 16 + s), c.fill) << c.name;
  }
}

TEST_F(ButtonTest, AFocusChangeAloneDrawsNothingAndBadRecordsAreReported) {
  FaceButton plain;
  QToggleButton toggle;
  for (FButton* button : {static_cast<FButton*>(&plain), static_cast<FButton*>(&toggle)}) {
    CRecordingDC dc(30, 20);
    // The record carries the selected state too, yet with the focus action alone not one call may
    // reach the surface.
    DRAWITEMSTRUCT item = Item(dc, ODA_FOCUS, ODS_FOCUS | ODS_SELECTED);
    button->DrawItem(&item);
    EXPECT_TRUE(platform::gdi::RecordedCalls(dc).empty());
  }
  EXPECT_FALSE(toggle.IsChecked());  // no window
  CRecordingDC dc(30, 20);
  DRAWITEMSTRUCT noDc = Item(dc, ODA_DRAWENTIRE, 0);
  noDc.hDC = nullptr;
  // A null record and a record without a device context have separate error codes. The expected
  // texts below follow the order of these four calls.
  plain.DrawItem(nullptr);
  plain.DrawItem(&noDc);
  toggle.DrawItem(nullptr);
  toggle.DrawItem(&noDc);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'Btn:DrwItm:E001'",
                                                       "E0505  System error detected at: 'Btn:DrwItm:E002'",
                                                       "E0505  System error detected at: 'TgleBtn:DrwItm:E001'",
                                                       "E0505  System error detected at: 'TgleBtn:DrwItm:E002'"}));
}

// Red and green are 0 in both key colours, so a see-through pixel must have exactly 0 in both, and
// blue from 124 to 255. The pixels test either side of each limit: blue 123 stays, and so does
// blue 200 with a red or green of 1.
TEST_F(ButtonTest, TheImageKeysOutPureBluesFrom124Up) {
  struct Pixel {
    COLORREF colour;
    bool seeThrough;
  };
  const Pixel pixels[] = {{RGB(0, 0, 124), true}, {RGB(0, 0, 255), true},  {RGB(0, 0, 123), false},
                          {RGB(1, 0, 200), false}, {RGB(0, 1, 200), false}, {RGB(0, 0, 0), false}};
  std::vector<std::uint32_t> bits;
  // Reorders a COLORREF into bitmap bytes with blue lowest: RGB(1, 0, 200) becomes 0x000100C8.
  for (const Pixel& p : pixels) {
    bits.push_back(static_cast<std::uint32_t>(GetBValue(p.colour)) | (static_cast<std::uint32_t>(GetGValue(p.colour)) << 8) |
                   (static_cast<std::uint32_t>(GetRValue(p.colour)) << 16));
  }
  FBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(6, 1, 1, 32, bits.data()));
  ASSERT_TRUE(bitmap.SetHeader());
  FBitmapImage image(&bitmap);
  std::unique_ptr<FAlphaImage> keyed(image.MakeTransparent(RGB(0, 0, 124), RGB(0, 0, 255)));
  ASSERT_TRUE(keyed && keyed->GetWidth() == 6);
  CRecordingDC dc(6, 1);
  FRect all(0, 0, 6, 1);
  // Green is none of the tested colours, so wherever it still shows after drawing, the pixel was
  // see-through.
  PaintRect(all, &dc, RGB(0, 255, 0));
  keyed->Draw(&dc, all);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dc.GetPixel(i, 0), pixels[i].seeThrough ? RGB(0, 255, 0) : pixels[i].colour) << i;
  }
}

// A failed load and a second attach must both be refused without dropping the image already made.
// Their reports are compared as one list, in order.
TEST_F(ButtonTest, ImageFailuresAndARepeatedAttachKeepTheImage) {
  FaceButton button;
  FBitmap bitmap;
  ASSERT_TRUE(button.SubclassItemWithAlignment(20, &dialog_, FAlignment(3, nullptr)));
  ASSERT_TRUE(button.MakeImageFromBitmap(MakeFaceBitmap(bitmap), 1));
  EXPECT_FALSE(button.MakeImage(32001));  // no such bitmap
  EXPECT_TRUE(button.HasImage());
  // The button is attached already, so this adds a single definition error. None of the loading
  // errors appear a second time for bitmap 32001.
  EXPECT_FALSE(button.SubclassItemWithImage(20, &dialog_, 32001, FAlignment(0, nullptr)));
  EXPECT_TRUE(button.HasImage());
  const std::vector<std::string> shown = ShownBoxTexts();
  // The image of the unloaded bitmap reports its own failure before the button's.
  EXPECT_EQ(shown, (std::vector<std::string>{"E0505  System error detected at: 'Bmp:LoadRes:E001'",
                                            "E0505  System error detected at: 'DIB:XtrctBmp:E001'",
                                            "E0505  System error detected at: 'BmpImg:MkeBmp:E001B'",
                                            "E0505  System error detected at: 'Btn:MkeImg:E001B'",
                                            "E0508  Definition error detected at: 'Btn:Sub3:E001'"}));
  // A missing item is reported by each attach.
  FButton other;
  EXPECT_FALSE(other.SubclassItemWithAlignment(99, &dialog_, FAlignment()));
  EXPECT_FALSE(other.SubclassItemAligned(99, &dialog_, 0));
  // One more box for each of the two failed attaches.
  EXPECT_EQ(ShownBoxTexts().size(), shown.size() + 2);
}

// Without a window a button is neither checked nor unchecked; the indeterminate state gives the
// same pair of answers with one.
TEST_F(ButtonTest, CheckStatesWithAndWithoutAWindow) {
  FButton button;
  EXPECT_FALSE(button.IsChecked());
  EXPECT_FALSE(button.IsUnchecked());
  ASSERT_TRUE(button.SubclassItemAligned(22, &dialog_, 0));
  EXPECT_FALSE(button.IsOwnerDrawn());
  EXPECT_TRUE(button.IsUnchecked());
  button.Tick();
  EXPECT_TRUE(button.IsChecked());
  EXPECT_TRUE(button.IsTicked());
  button.SetCheck(static_cast<int>(BST_INDETERMINATE));
  EXPECT_FALSE(button.IsChecked());
  EXPECT_FALSE(button.IsUnchecked());
  button.Untick();
  EXPECT_FALSE(button.HasCheckMark());
  FButton owner;
  ASSERT_TRUE(owner.SubclassItemAligned(20, &dialog_, 0));
  EXPECT_TRUE(owner.IsOwnerDrawn());
  EXPECT_TRUE(owner.IsUnchecked());  // the toggle state, 0 for a plain button
}

// Covers three ways to an icon: attaching to a dialog button, creating a new one, and a plain
// button attached with an icon.
TEST_F(ButtonTest, IconButtonsShowTheirIconWithoutText) {
  FIconButton attached;
  ASSERT_TRUE(attached.SubclassItem(21, &dialog_, 10203, 0));
  EXPECT_EQ(attached.GetIconId(), 10203u);
  EXPECT_NE(attached.GetIcon(), nullptr);
  // The template gave this button the text "Icon", so the empty text shows that attaching cleared
  // it.
  EXPECT_EQ(GetWindowTextAsString(&attached).str(), "");

  FIconButton made;
  ASSERT_TRUE(made.Create(30, &dialog_, 10202, RECT{10, 40, 27, 57}, 0));
  EXPECT_EQ(made.GetStyle() & (WS_CHILD | WS_VISIBLE | BS_ICON), WS_CHILD | WS_VISIBLE | BS_ICON);
  EXPECT_NE(made.GetIcon(), nullptr);

  FButton plain;
  ASSERT_TRUE(plain.SubclassItemWithIcon(20, &dialog_, 10224, 0));
  EXPECT_NE(plain.GetIcon(), nullptr);
}

}  // namespace
