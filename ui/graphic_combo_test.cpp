// Graphic combo boxes: samples drawn by the objects held as item data (which survive the round
// trip through the control), the selected look, the focus rectangle, and the reports of a
// drawing request it cannot serve.
#include "ui/graphic_combo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/application_palette.h"
#include "foundation/object.h"
#include "foundation/rect.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "ui/ui_test_support.h"

namespace {

constexpr COLORREF kSelected = RGB(48, 96, 96);

// The id 30 is the one SetUp subclasses. CBS_HASSTRINGS makes the control keep each entry's text
// beside its item data, so an entry can have both a name and a sample.
const char* const kGraphicTemplate =
    "dialog\t907\t0\t0\t160\t80\tWS_POPUP|WS_VISIBLE\n"
    "control\tComboBox\t30\t5\t5\t120\t60\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\n";

// A sample that fills its square and remembers how it was asked.
class Swatch : public FObject {
 public:
  explicit Swatch(COLORREF colour) : colour_(colour) {}
  // Keeps the rectangle and flag of the latest call, so that a test can check the square it was
  // given as well as the pixels it left.
  void Draw(CDC* dc, const RECT& rect, int flag) override {
    PaintRect(FRect(rect), dc, colour_);
    last = rect;
    lastFlag = flag;
    ++count;
  }
  RECT last{};
  // Neither flag the tests expect (0 unselected, 1 selected) is -1, so a sample that was not drawn
  // fails both checks.
  int lastFlag = -1;
  int count = 0;

 private:
  COLORREF colour_;
};

// Item data is the bare address of a Swatch, so a swatch must stay alive for as long as the box
// may draw its entry.
class GraphicComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.SetPalette(std::make_unique<CApplPalette>());
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kGraphicTemplate);
    // A failed assertion here keeps the test body from running, so the tests can rely on an
    // attached combo box.
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    ASSERT_TRUE(combo_.SubclassItem(30, &dialog_, 0));
  }
  void TearDown() override {
    // TearDown runs even after SetUp has failed, when there may be no window to destroy.
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // A record for an entry 120 wide and 16 high. The expected positions follow from it: the sample
  // square is 16 by 16 and the text starts at 20.
  static DRAWITEMSTRUCT Item(CDC& dc, int index, UINT action, UINT state, DWORD_PTR data) {
    return DrawRecord(dc, ODT_COMBOBOX, index, action, state, RECT{0, 0, 120, 16}, data);
  }

  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
  FGraphicCombo combo_;
};

TEST_F(GraphicComboTest, AnEmptyBoxDrawsAndReportsNothing) {
  CRecordingDC dc(120, 16);
  DRAWITEMSTRUCT field = Item(dc, -1, ODA_DRAWENTIRE, 0, 0);
  combo_.DrawItem(&field);
  // A missing record is passed over too while the box has no entries; the next test makes the same
  // calls with one entry and gets reports.
  combo_.DrawItem(nullptr);
  EXPECT_TRUE(platform::gdi::RecordedCalls(dc).empty());
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(GraphicComboTest, TheEmptySelectionFieldIsReportedOnce) {
  Swatch red(RGB(255, 0, 0));
  ASSERT_TRUE(combo_.AddItem("Red", reinterpret_cast<DWORD_PTR>(&red)));
  CRecordingDC dc(120, 16);
  DRAWITEMSTRUCT field = Item(dc, -1, ODA_DRAWENTIRE, 0, 0);
  combo_.DrawItem(&field);
  // The second identical request adds no report: E002 stands once in the list below.
  combo_.DrawItem(&field);
  EXPECT_TRUE(platform::gdi::RecordedCalls(dc).empty());
  EXPECT_EQ(red.count, 0);
  DRAWITEMSTRUCT noDc = Item(dc, 0, ODA_DRAWENTIRE, 0, 0);
  noDc.hDC = nullptr;
  combo_.DrawItem(&noDc);
  combo_.DrawItem(nullptr);
  // The texts come in the order of the calls, not of their numbers: the empty field gives E002,
  // the missing device context E003 and the missing record E001.
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'GphcCmbo:DrwItm:E002'",
                                                       "E0505  System error detected at: 'GphcCmbo:DrwItm:E003'",
                                                       "E0505  System error detected at: 'GphcCmbo:DrwItm:E001'"}));
}

TEST_F(GraphicComboTest, ASelectedEntryShowsItsSampleAndWhiteTextOnTheSelectionColour) {
  Swatch red(RGB(255, 0, 0));
  Swatch blue(RGB(0, 0, 255));
  ASSERT_TRUE(combo_.AddItem("Red", reinterpret_cast<DWORD_PTR>(&red)));
  // The last argument selects the new entry, which is why the selected item data below is blue's
  // address and not red's.
  ASSERT_TRUE(combo_.AddItem("Blue", reinterpret_cast<DWORD_PTR>(&blue), TRUE));
  EXPECT_EQ(combo_.GetItemDataAt(1), reinterpret_cast<DWORD_PTR>(&blue));
  EXPECT_EQ(reinterpret_cast<Swatch*>(combo_.GetSelectedItemData()), &blue);

  CRecordingDC dc(120, 16);
  DRAWITEMSTRUCT item = Item(dc, 1, ODA_DRAWENTIRE | ODA_FOCUS, ODS_SELECTED, combo_.GetItemDataAt(1));
  combo_.DrawItem(&item);
  EXPECT_EQ(blue.lastFlag, 1);
  // The square's side is the height of the entry, 16, not its width of 120.
  EXPECT_EQ(Ltrb(blue.last), (std::vector<int>{0, 0, 16, 16}));
  EXPECT_EQ(dc.GetPixel(8, 8), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(18, 8), kSelected);  // the gap before the text
  EXPECT_EQ(dc.GetPixel(110, 8), kSelected);
  bool text = false;
  for (const auto& call : platform::gdi::RecordedCalls(dc)) {
    if (call.name != "ExtTextOut") continue;
    text = true;
    EXPECT_EQ(call.text, "\"Blue\"");
    ASSERT_GE(call.args.size(), 7u);
    EXPECT_EQ(call.args[3], 20);  // the text rectangle starts 4 right of the square
  }
  EXPECT_TRUE(text);
  const std::vector<std::string> lines = platform::gdi::RecordedLines(dc);
  // The focus rectangle is the entry's own, 0, 0, 120, 16, drawn in by 2 on each side.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "DrawFocusRect(2, 2, 118, 14)"), lines.end());
  // Counts white only right of the sample and inside the focus rectangle. A lower bound is enough,
  // since the exact number of pixels depends on the font.
  int white = 0;
  for (int x = 20; x < 118; ++x) {
    for (int y = 3; y < 13; ++y) white += dc.GetPixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
  }
  EXPECT_GT(white, 10);

  // Unselected: the button face and black text.
  CRecordingDC plain(120, 16);
  DRAWITEMSTRUCT other = Item(plain, 0, ODA_DRAWENTIRE, 0, combo_.GetItemDataAt(0));
  combo_.DrawItem(&other);
  EXPECT_EQ(red.lastFlag, 0);
  EXPECT_EQ(plain.GetPixel(18, 8), GetSysColor(COLOR_BTNFACE));
  const std::vector<std::string> calls = platform::gdi::RecordedLines(plain);
  for (const std::string& call : calls) EXPECT_EQ(call.find("DrawFocusRect"), std::string::npos);
}

TEST_F(GraphicComboTest, TheControlDrawsItsSelectedSampleThroughTheStoredPointer) {
  Swatch green(RGB(0, 160, 0));
  ASSERT_TRUE(combo_.AddItem("Green", reinterpret_cast<DWORD_PTR>(&green), TRUE));
  // The control has to handle its waiting messages before the snapshot; here it asks for the
  // drawing itself, with no record made by the test.
  platform::testing::ProcessPendingMessages();
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(combo_.m_hWnd);
  ASSERT_GT(shot.width, 0);
  EXPECT_GT(green.count, 0);
  int found = 0;
  // Counts the exact colour, which in this window comes from the swatch alone.
  for (COLORREF pixel : shot.pixels) found += pixel == RGB(0, 160, 0) ? 1 : 0;
  EXPECT_GT(found, 20);
}

}  // namespace
