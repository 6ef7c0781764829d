// Sample combo items drawn: the sample rectangle and frame of list items and the selection
// field, the airspace and task map samples with the look their sample layers get, the item
// errors, and the image reports of drawn samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "airspace_ui/airspace_sample_layer.h"
#include "foundation/dword_option.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/graphics_test_support.h"
#include "airspace_ui/air_sample_combo.h"
#include "map/layer_profile.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "tasks_ui/task_sample_combo.h"
#include "map/test_map_window.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "tasks_ui/task_sample_layer.h"
#include "ui/ui_test_support.h"

namespace sample_combo_drawing_test {

// Both lists are owner-drawn and keep their strings, so the item text is still there to take the
// colours from. The fixture attaches its combo to 1338. 1339 stays free for the test that needs a
// second combo, and is not visible.
constexpr const char* kTemplate =
    "dialog\t0\t0\t0\t200\t120\tWS_POPUP|WS_VISIBLE\n"
    "control\tComboBox\t1338\t5\t5\t160\t80\tWS_CHILD|WS_VISIBLE|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|"
    "CBS_HASSTRINGS\n"
    "control\tComboBox\t1339\t5\t90\t160\t80\tWS_CHILD|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\n";

constexpr COLORREF kAirspaceFill = RGB(166, 202, 240);

// Forwards each item to DrawPartItem with the site text that the error test expects in front of
// E001, E002 and E003.
class ColourCombo : public FAirSampleCombo {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override { DrawPartItem(item, 0, "AirClrCmbo:DrwItm"); }
};

class SampleDrawing : public ::testing::Test {
 protected:
  // The settings text gives the airspace layer a style in (32,32,80), the colour the pixel test
  // later looks for to prove that the profile was not read. Error boxes get their answers before
  // the dialog and the combo exist, so a failing setup cannot wait for a click. The items can be
  // loaded only once the dialog has created control 1338.
  SampleDrawing() : app_("[MAP LAYER STYLES]\nAirspace=((32,32,80),(255,255,255)),(3,1),1\n") {
    app_.app.StartLog(app_.dir.File("test.log").c_str());
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kTemplate);
    EXPECT_TRUE(dialog_.CreateIndirect(&template_));
    FStringList items;
    items.AddTail("(200,0,0),(0,160,0)");
    items.AddTail("(32,32,80),(255,255,255)");
    EXPECT_TRUE(combo_.LoadSampleItems(1338, &dialog_, items, FIntegerList()));
    // 40 is the height of the selection field and 32 that of a list row; the rectangles in the
    // tests use the same two numbers.
    combo_.SetItemHeights(40, 32);
    combo_.SetSampleValues("((32,32,80),(255,255,255)),(3,1),1", "waypoints");
  }
  // The window goes first, while combo_ and the other members are still alive, since members are
  // destroyed only after this body has run.
  ~SampleDrawing() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // Writes a picture only when the environment variable names a folder; an ordinary run leaves no
  // image behind.
  void Save(const graphics_testing::ColourDC& shown, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveDCPng(shown.image.dc, std::string(folder) + "/" + name + ".png");
  }

  map_testing::MapApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
  ColourCombo combo_;
};

TEST_F(SampleDrawing, ListItemsKeepTheFieldsProportionsAndFrameInTheirColours) {
  const RECT list{0, 0, 160, 32};
  const FRect sample = combo_.GetSampleRect(list);
  // z = 160 × (40 − 32) ÷ 32 = 40: 20 more at each side.
  EXPECT_EQ(std::vector<LONG>({sample.left, sample.top, sample.right, sample.bottom}), std::vector<LONG>({22, 2, 138, 30}));
  // At the field's own height z is 160 × (40 − 40) ÷ 40 = 0, so only the margin of 2 remains on
  // each side.
  const FRect field = combo_.GetSampleRect(RECT{0, 0, 160, 40});
  EXPECT_EQ(std::vector<LONG>({field.left, field.top, field.right, field.bottom}), std::vector<LONG>({2, 2, 158, 38}));

  struct Case {
    int index;
    RECT rect;
    UINT state;
    int colour;
  };
  // The 32 high rectangle stands for a list row and the 40 high one for the selection field. An
  // unselected row and an unselected field differ in frame colour, while ODS_SELECTED gives the
  // highlight colour in both.
  const Case cases[] = {{0, list, 0, COLOR_INACTIVECAPTION}, {1, list, ODS_SELECTED, COLOR_HIGHLIGHT},
                        {1, RECT{0, 0, 160, 40}, 0, COLOR_SCROLLBAR}, {1, RECT{0, 0, 160, 40}, ODS_SELECTED, COLOR_HIGHLIGHT}};
  for (const Case& c : cases) {
    // The canvas starts in a colour no case expects, so a frame pixel that was left unpainted
    // fails the comparison.
    graphics_testing::ColourDC shown(160, c.rect.bottom, RGB(1, 2, 3));
    DRAWITEMSTRUCT item = DrawRecord(*shown.dc, ODT_COMBOBOX, c.index, ODA_DRAWENTIRE, c.state, c.rect);
    combo_.DrawItem(&item);
    const COLORREF frame = GetSysColor(c.colour);
    const FRect s = combo_.GetSampleRect(c.rect);
    EXPECT_EQ(shown.image.At(1, c.rect.bottom / 2), frame) << c.colour;
    // In a list row s.left is 22 and this probes x = 21, the last frame column. In the field
    // s.left is 2, so it probes x = 1 again.
    EXPECT_EQ(shown.image.At(s.left - 1, c.rect.bottom / 2), frame) << "the frame lies outside the sample";
    EXPECT_NE(shown.image.At(s.left + 1, c.rect.bottom / 2), frame) << "the sample inside it";
    // In a list row the sample ends at x = 138, which puts 150 in the frame. In the field the
    // sample reaches 158, so 150 would lie inside it.
    if (c.rect.bottom == 32) {
      EXPECT_EQ(shown.image.At(150, 16), frame) << "the right strip";
    }
    if (c.index == 0 && c.rect.bottom == 32) Save(shown, "airspace_item_list");
    if (c.index == 1 && c.rect.bottom == 40 && c.state == 0) Save(shown, "airspace_item_field");
  }
  EXPECT_TRUE(ShownBoxTexts().empty());
}

// Keeps the look its layer drew with when the sample deletes it.
template <class Layer>
class Kept : public Layer {
 public:
  // Passes the remaining arguments on to the real layer's constructor, so one wrapper serves
  // layers that are built in different ways.
  template <class... Args>
  Kept(FSampleLook& kept, Args&&... args) : Layer(std::forward<Args>(args)...), kept_(kept) {}
  // The base part still exists while this body runs, so its look can be copied out at the last
  // moment.
  ~Kept() override { kept_ = Layer::GetLook(); }

 private:
  // A reference to the test's own variable, which must outlive the layer.
  FSampleLook& kept_;
};

TEST_F(SampleDrawing, TheLookReachesTheSampleLayersAsPushed) {
  graphics_testing::ColourDC shown(160, 80);
  FSampleLook air;
  // The arguments run inner colour and width, outer colour and width, shading, filter. The inner
  // pair must come back as pen and width, the outer pair as second and secondWidth, and the text
  // takes the inner colour.
  FMapSample kind = FAirSampleCombo::GetMapSample(RGB(0, 160, 0), 1, RGB(200, 0, 0), 3, 1, "waypoints");
  EXPECT_EQ(kind.metresPerPixel, 128.0);
  // Only the factory is replaced; the scale, the look and the rest of the description stay as
  // GetMapSample made them.
  kind.makeLayer = [&](ROroBitmap& bitmap, const FRect&) -> ROroLayer* {
    return new Kept<FAirspaceSampleLayer>(air, bitmap.GetTransform());
  };
  // The look can be read after this call because the sample has deleted its layer by then, which
  // filled the variable.
  ASSERT_TRUE(DrawMapSample(shown.dc, FRect(0, 0, 160, 80), kind));
  EXPECT_EQ(std::vector<COLORREF>({air.pen, air.second, air.text, air.fill}),
            std::vector<COLORREF>({RGB(0, 160, 0), RGB(200, 0, 0), RGB(0, 160, 0), kAirspaceFill}));
  EXPECT_EQ(std::vector<LONG>({air.width, air.secondWidth}), std::vector<LONG>({1, 3}));
  EXPECT_EQ(air.style, 1u);
  EXPECT_EQ(air.flags, 0x40u);
  EXPECT_EQ(air.filter, CString("waypoints"));

  FSampleLook task;
  const COLORREF a = RGB(255, 255, 128);
  kind = FTaskSampleCombo::GetMapSample(80, a, 2, RGB(0, 68, 0), 6, "controls");
  // The zone's diameter of 2 × 5000 m spread over 80 pixels gives 10000 ÷ 80 = 125 metres per
  // pixel.
  EXPECT_DOUBLE_EQ(kind.metresPerPixel, 125.0);
  kind.makeLayer = [&](ROroBitmap&, const FRect& pixels) -> ROroLayer* {
    return new Kept<FTaskSampleLayer>(task, pixels, 125.0);
  };
  ASSERT_TRUE(DrawMapSample(shown.dc, FRect(0, 0, 160, 80), kind));
  EXPECT_EQ(std::vector<COLORREF>({task.pen, task.second, task.text, task.fill}),
            std::vector<COLORREF>({a, RGB(0, 68, 0), a, FColour(a, 255).VaryBrightness(224)}));
  EXPECT_EQ(std::vector<LONG>({task.width, task.secondWidth}), std::vector<LONG>({2, 6}));
  EXPECT_EQ(task.flags, 0x40u);
  EXPECT_EQ(task.filter, CString("controls"));
}

TEST_F(SampleDrawing, TheAirspaceSampleShowsThePushedColours) {
  // The sample airspace's boundaries: the second colour (0,160,0) as the inner line 1 wide (and
  // the label's text), the first (200,0,0) under it 3 wide; the profile's own style is not read.
  for (const int shading : {1, 0}) {
    // A new canvas for each shading, so the second pass cannot count pixels left by the first.
    graphics_testing::ColourDC shown(160, 80, RGB(1, 2, 3));
    combo_.DrawSample(shown.dc, FRect(0, 0, 160, 80), RGB(0, 160, 0), 1, RGB(200, 0, 0), 3, shading, "waypoints");
    // Counts exact colour matches over the whole picture. The two lower bounds are loose, so small
    // changes in the outline pass, but a single pixel in the profile's colour fails.
    int inner = 0, outer = 0, profile = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 160; ++x) {
        const COLORREF at = shown.image.At(x, y);
        inner += at == RGB(0, 160, 0) ? 1 : 0;
        outer += at == RGB(200, 0, 0) ? 1 : 0;
        profile += at == RGB(32, 32, 80) ? 1 : 0;
      }
    }
    EXPECT_GT(inner, 40) << shading;
    EXPECT_GT(outer, 20) << shading;
    EXPECT_EQ(profile, 0) << shading;
    if (shading == 1) Save(shown, "airspace_sample");
  }
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(SampleDrawing, TheTaskSampleSpansItsZoneOverTheHeight) {
  // A height of zero gives a fixed, very coarse scale instead of a division by zero.
  EXPECT_DOUBLE_EQ(FTaskSampleCombo::GetMetresPerPixel(0), 1000000.0);
  EXPECT_DOUBLE_EQ(FTaskSampleCombo::GetMetresPerPixel(50), 200.0);
  // Twice the radius over the height: 5001 ÷ 50 = 100.02. The fraction shows that the decimal
  // point survives the reading.
  FDecimalOption("TASK,TurnPointRadius,5000.0").SetValue(2500.5);
  EXPECT_DOUBLE_EQ(FTaskSampleCombo::GetMetresPerPixel(50), 100.02) << "read without the locale";
  // The radius goes back to 5000 because the drawing below reads the same option: 10000 ÷ 60 is
  // about 166.7 metres per pixel, which makes the zone 30 pixels in radius.
  FDecimalOption("TASK,TurnPointRadius,5000.0").SetValue(5000.0);

  FTaskSampleCombo task;
  graphics_testing::ColourDC shown(120, 60, RGB(1, 2, 3));
  const COLORREF a = RGB(255, 255, 128);
  const COLORREF b = RGB(0, 68, 0);
  task.DrawSample(shown.dc, FRect(0, 0, 120, 60), a, 2, b, 6, "controls");
  Save(shown, "task_sample");
  // The zone of the middle point (60, 30) has the radius 30: A brightened to 224.
  EXPECT_EQ(shown.image.At(60, 55), FColour(a, 255).VaryBrightness(224));
  // Brightening must really change A, or the check above would also accept a zone filled with
  // plain A.
  EXPECT_NE(shown.image.At(60, 55), a);
  EXPECT_NE(shown.image.At(5, 5), shown.image.At(60, 55)) << "outside the zone";
  // The control points in colour A, the legs in A within B.
  EXPECT_EQ(shown.image.At(20, 45), a);
  int inA = 0, inB = 0;
  for (int y = 25; y < 50; ++y) {
    inA += shown.image.At(40, y) == a ? 1 : 0;
    inB += shown.image.At(40, y) == b ? 1 : 0;
  }
  EXPECT_GT(inA, 0);
  EXPECT_GT(inB, inA) << "the outer line is wider";
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(SampleDrawing, ItemsThatCannotBeDrawnReportAtTheirSitesAndDrawNothing) {
  graphics_testing::ColourDC shown(160, 32, RGB(1, 2, 3));
  // Three bad records in turn: an index of −1, a missing device context and no record at all. The
  // expected sites follow the order of the calls, hence E002, E003, E001.
  DRAWITEMSTRUCT below = DrawRecord(*shown.dc, ODT_COMBOBOX, -1, ODA_DRAWENTIRE, 0, RECT{0, 0, 160, 32});
  combo_.DrawItem(&below);
  DRAWITEMSTRUCT noDc = DrawRecord(*shown.dc, ODT_COMBOBOX, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 160, 32});
  noDc.hDC = nullptr;
  combo_.DrawItem(&noDc);
  combo_.DrawItem(nullptr);
  EXPECT_EQ(shown.image.At(80, 16), RGB(1, 2, 3));
  EXPECT_EQ(graphics_testing::ShownSites(),
            (std::vector<std::string>{"E0505 AirClrCmbo:DrwItm:E002", "E0505 AirClrCmbo:DrwItm:E003",
                                      "E0505 AirClrCmbo:DrwItm:E001"}));

  // A sample layer that cannot be made: the report at the kind's site, nothing drawn.
  platform::testing::ForgetShownMessageBoxes();
  FMapSample kind;
  kind.metresPerPixel = 128.0;
  kind.site = "AirSmplCmbo:DrwSmpl:E001";
  kind.makeLayer = [](ROroBitmap&, const FRect&) -> ROroLayer* { return nullptr; };
  EXPECT_FALSE(DrawMapSample(shown.dc, FRect(0, 0, 160, 32), kind));
  EXPECT_EQ(shown.image.At(80, 16), RGB(1, 2, 3));
  EXPECT_EQ(graphics_testing::ShownSites(), (std::vector<std::string>{"E0505 AirSmplCmbo:DrwSmpl:E001"}));
}

TEST_F(SampleDrawing, EveryDrawnSampleLeavesOneImageReportWhenAsked) {
  namespace fs = std::filesystem;
  // Counts the files in the test's folder whose names start with the prefix; rfind from position 0
  // can match only at the start.
  auto reports = [&](const std::string& prefix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(app_.dir.Path()))
      n += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  };
  graphics_testing::ColourDC shown(60, 30);
  combo_.DrawSample(shown.dc, FRect(0, 0, 60, 30), 0, 1, 0, 1, 0, CString());
  EXPECT_EQ(reports("airspace sample"), 0) << "not without the switch";
  // The draw before the switch left no file, so the one counted below belongs to the draw after
  // it. The flag is cleared again so that later drawing does not report.
  FFlagOption(CString("REPORTS,Image,0,combos")).Set(TRUE);
  combo_.DrawSample(shown.dc, FRect(0, 0, 60, 30), 0, 1, 0, 1, 0, CString());
  FTaskSampleCombo().DrawSample(shown.dc, FRect(0, 0, 60, 30), 0, 1, 0, 1, CString());
  FFlagOption(CString("REPORTS,Image,0,combos")).Set(FALSE);
  EXPECT_EQ(reports("airspace sample "), 1);
  EXPECT_EQ(reports("task sample "), 1);
}

// A sample whose error box paints the combo again: the inner paint draws nothing, so one error
// opens one box instead of a box per paint until the stack runs out.
class RepaintingCombo : public FAirSampleCombo {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override { DrawPartItem(item, 0, "AirClrCmbo:DrwItm"); }
  // Counts the call, then paints the same item again before the base class draws, as an error box
  // would. The limit of 10 ends the recursion if the inner paint is ever let through, so the test
  // fails on its count instead of exhausting the stack. The const_cast is needed because this
  // method is const and DrawItem is not.
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override {
    ++samples;
    if (samples < 10 && pending) const_cast<RepaintingCombo*>(this)->DrawItem(pending);
    FAirSampleCombo::DrawValues(dc, sample, style, filter);
  }
  mutable int samples = 0;
  // While this is null, drawing does not paint again.
  LPDRAWITEMSTRUCT pending = nullptr;
};

TEST_F(SampleDrawing, AnItemPaintedWhileItIsBeingDrawnDrawsNothing) {
  RepaintingCombo combo;
  FStringList items;
  items.AddTail("(200,0,0),(0,160,0)");
  // Uses 1339 because the fixture's combo already holds 1338.
  ASSERT_TRUE(combo.LoadSampleItems(1339, &dialog_, items, FIntegerList()));
  graphics_testing::ColourDC shown(160, 40);
  DRAWITEMSTRUCT item = DrawRecord(*shown.dc, ODT_COMBOBOX, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 160, 40});
  combo.pending = &item;
  // The nested paint must return before it reaches DrawValues, which leaves the count at 1. The
  // second call reaches 2 only if the first one lifted its block on the way out.
  combo.DrawItem(&item);
  EXPECT_EQ(combo.samples, 1);
  combo.DrawItem(&item);
  EXPECT_EQ(combo.samples, 2) << "drawn again once the first drawing ended";
}

}  // namespace sample_combo_drawing_test
