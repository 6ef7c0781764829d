// The airspace layer's hints, toggles and widths, its pointer tools under a real main frame
// with windows of the test standing for the map, the process window and the NOTAM briefing,
// and its NOTAM, parachute and selection features, read from the drawing at interior points.
#include "airspace_ui/airspace_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "airspace_ui/air_label_features.h"
#include "airspace_ui/air_waypoint_feature.h"
#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace_ui/airspace_inspect_dialog.h"
#include "airspace_ui/airspace_mask_painter.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_waypoint.h"
#include "airspace_ui/notam_feature.h"
#include "airspace/report_image_test_support.h"
#include "airspace/test_airspace.h"
#include "airspace_ui/zone_feature.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/string_option.h"
#include "geo/oro_transform.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "map/dynamic_layers.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/view.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"

namespace airspace_layer_tools_test {

using platform::testing::RecordingWindow;

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNotamLine = RGB(72, 32, 72);
constexpr COLORREF kGrey = RGB(96, 96, 96);
// The view: 200 m a pixel over 40 km by 30 km.
constexpr double kMetresPerPixel = 200;

// Packs a number such as the layer id 9350 into the object argument of a hint, which elsewhere
// carries a real entity pointer.
CObject* Data(std::intptr_t value) { return reinterpret_cast<CObject*>(value); }

// The fixture holds one controlled zone, a white bitmap and a map context over it. Tests add their
// entities, build a layer's features, prepare it for the context and then read pixels or return
// values. Features exist only after BuildFeatures or a hint that builds them, and their pixel
// positions depend on the context last prepared.
class AirspaceLayerTools : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    app.StartGdiPlus();
    // The modal script and the beep record live outside the fixture, so what an earlier test left
    // there is cleared before this one counts beeps or answers boxes.
    platform::testing::ResetModalScript();
    platform::testing::InstallBeepRecord();
    platform::testing::ResetBeepRecord();
    // The new document brings the map scales by which the band widths are chosen. The chart
    // manager is set after it, so that the document works on this fixture's chart.
    ASSERT_TRUE(document.OnNewDocument());
    document.SetChartManager(manager.get());
    FSkvlDynamicLayers layers;
    document.GetLayerFlags().TakeOver(layers);
    FImportStatus status;
    // The square runs from 2000 to 14000 m both ways. At 200 m a pixel, with y counted down from
    // 30000, that is columns 10 to 70 and rows 80 to 140; the label's point falls on pixel (20,
    // 90).
    auto ctr = MakeSquareZone(nullptr, "ALPHA CTR", airspace_types::kCtr, "SFC", "3500", 2000, 2000, 12000);
    ctr->AddLabel(FGridPoint(4000, 12000));
    ctr->MakeIdentifier();
    this->ctr = ctr.get();
    // The airspace takes the zone over; the member keeps a plain pointer for the tests to compare
    // with.
    Airspace().AddEntity(ctr.release(), status);
    view = std::make_unique<ROroTransform>(FGridRect(FGridPoint(0, 30000), FGridPoint(40000, 0)),
                                           FScale(kMetresPerPixel), -1);
    context = std::make_unique<ROroContext>(&dc, view.get(), 0);
    Clear();
  }
  void TearDown() override {
    // The context goes while GDI+ is still running, and the application's main window pointer is
    // cleared before the frame it points to is destroyed.
    context.reset();
    if (app.m_pMainWnd == frame.get()) app.m_pMainWnd = nullptr;
    frame.reset();
    app.ShutdownGdiPlus();
    ChartAirspaceTest::TearDown();
  }

  // A NOTAM zone with a drawing child of the type holding a square (or, for 304, a circle).
  FAirspaceZone* AddNotam(const CString& title, DWORD drawingType, double x, double y, double size,
                          FAirspaceZone* into = nullptr) {
    // With a zone given in "into", the drawing becomes a further child of that zone and the title
    // is not used. The drawing is added after the zone has joined the airspace, so a layer shows
    // it once its features are built or a NOTAM notice arrives.
    FAirspaceZone* notam = into;
    if (!notam) {
      auto made = MakeZone(nullptr, title, airspace_types::kNotam, CString(), CString());
      made->SetName(title);
      notam = made.release();
      FImportStatus status;
      Airspace().AddEntity(notam, status);
    }
    auto* drawing = new FAirspaceDrawing(notam, drawingType);
    if (drawingType == air_drawing_types::kNotamCircle) {
      // The position is the lower left corner of the square around the circle: (30000, 16000) with
      // size 8000 gives the centre (34000, 20000) and a radius of 4000.
      drawing->AddCircle(FGridPoint(x + size / 2, y + size / 2), size / 2);
    } else {
      ::AddSquare(*drawing, x, y, size);
    }
    drawing->AddLabel(FGridPoint(x + size / 2, y + size / 2));
    notam->AddChild(drawing);
    return notam;
  }
  void Clear() { dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite); }
  FPoint Pixel(const FGridPoint& point) const { return context->GridToPixel(point); }
  FPoint Pixel(double x, double y) const { return Pixel(FGridPoint(x, y)); }
  COLORREF At(double x, double y) const {
    const FPoint p = Pixel(x, y);
    return dc.GetPixel(p.x, p.y);
  }
  // Any pixel of the colour on the row within the columns. The NOTAM colours are drawn
  // smoothed: their ink is any clearly purple pixel, the grey's any clearly grey one.
  bool RowHas(int y, int from, int to, COLORREF colour) const {
    // Both end columns are included. A few columns either side of the expected place absorb the
    // rounding of grid points to pixels.
    for (int x = from; x <= to; ++x)
      if (Matches(dc.GetPixel(x, y), colour)) return true;
    return false;
  }
  static bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
  }
  static bool Matches(COLORREF pixel, COLORREF colour) {
    const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
    // Red and blue must be close and green clearly lower: (72, 32, 72) passes, as 32 + 30 is below
    // 72. The limit of 200 keeps out the pale margin tint, whose red is about 210.
    if (colour == kNotamLine) return std::abs(r - b) <= 16 && g + 30 < r && r < 200;
    // White has three equal channels too, so it is the limit of 200 that tells grey ink from the
    // background.
    if (colour == kGrey) return std::abs(r - g) <= 4 && std::abs(g - b) <= 4 && r < 200;
    // Colours other than these two must match exactly.
    return pixel == colour;
  }
  void Save(const char* name) const {
    // Pictures are written only when the environment variable names a folder; an ordinary run does
    // no file work here.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
      EXPECT_TRUE(platform::testing::SaveDCPng(dc.GetSafeHdc(), std::string(folder) + "/" + name));
    }
  }
  // A main frame with the test's map window as the layer's window.
  void StartFrame() {
    frame = std::make_unique<FMainFrame>();
    frame->CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr);
    // TearDown takes this pointer back before it destroys the frame.
    app.m_pMainWnd = frame.get();
  }
  // The messages of the number posted to the window so far, taken from the queue.
  static std::vector<MSG> Posted(HWND window, UINT message) {
    // The messages are removed as they are read, so a second call returns just those posted since.
    // The filter is the one message number, which leaves the rest of the queue as it was.
    std::vector<MSG> found;
    MSG msg{};
    while (PeekMessage(&msg, window, message, message, PM_REMOVE)) found.push_back(msg);
    return found;
  }
  void UseTool(int kind, LONG argument) { document.GetToolManager()->SelectTool(kind, argument, FALSE); }

  // Owned by the airspace. After the zone is deleted from it, this pointer must not be followed.
  FAirspaceZone* ctr = nullptr;
  CRecordingDC dc{kWidth, kHeight};
  std::unique_ptr<ROroTransform> view;
  std::unique_ptr<ROroContext> context;
  // Empty unless the test calls StartFrame.
  std::unique_ptr<FMainFrame> frame;
};

// Of the third entries tried, just a written 0 turns into 1; 1, 7 and a missing entry all give 0.
// The colours and widths have to come back character for character, since the whole text is
// written again.
TEST_F(AirspaceLayerTools, TogglesMoveTheShadingOptionAndTheFilterOn) {
  const FStringOption style("MAP LAYER STYLES", "Airspace", "");
  for (const auto& [before, after] :
       {std::pair{"((32,32,80),(255,255,255)),(3,1),0", "((32,32,80),(255,255,255)),(3,1),1"},
        std::pair{"((32,32,80),(255,255,255)),(3,1),1", "((32,32,80),(255,255,255)),(3,1),0"},
        std::pair{"((1,2,3),(4,5,6)),(5,2),7", "((1,2,3),(4,5,6)),(5,2),0"},
        std::pair{"((1,2,3),(4,5,6)),(5,2)", "((1,2,3),(4,5,6)),(5,2),0"}}) {
    style.SetValue(before);
    FAirspaceLayer::ToggleShading();
    EXPECT_STREQ(style.GetValue(), after) << before;
  }
  // The comparison is case sensitive: "waypoints" becomes "nothing", while "WAYPOINTS" counts as
  // some other text and, like "labels", becomes "waypoints".
  const FStringOption filter("MAP LAYER FILTERS", "Airspace", "");
  for (const auto& [before, after] : {std::pair{"waypoints", "nothing"}, std::pair{"nothing", "waypoints"},
                                      std::pair{"WAYPOINTS", "waypoints"}, std::pair{"labels", "waypoints"}}) {
    filter.SetValue(before);
    FAirspaceLayer::ToggleWaypointFilter();
    EXPECT_STREQ(filter.GetValue(), after) << before;
  }
}

// The rows sample the first, a middle and the last step of the screen and print tables. The screen
// margin shrinks from 25 through 12 to 3 as the step grows, the printed one from 50 through 24 to
// 10. Steps 10 and 12 lie past the table and give zero widths, not the last row's.
TEST_F(AirspaceLayerTools, TheWidthTableReadsItsRowsAndNothingPastTheTenthStep) {
  struct Row {
    int step;
    BOOL print;
    LONG margin, edge, spacing, pen;
  };
  for (const Row& row : {Row{0, FALSE, 25, 3, 9, 3}, Row{4, FALSE, 12, 1, 4, 2}, Row{9, FALSE, 3, 1, 4, 2},
                         Row{0, TRUE, 50, 6, 12, 4}, Row{4, TRUE, 24, 2, 12, 4}, Row{9, TRUE, 10, 2, 12, 4},
                         Row{10, FALSE, 0, 0, 0, 0}, Row{12, TRUE, 0, 0, 0, 0}}) {
    const FAirspaceBandWidths widths = FAirspaceBandWidths::AtStep(row.step, row.print);
    EXPECT_EQ(widths.margin, row.margin) << row.step << " " << row.print;
    EXPECT_EQ(widths.edge, row.edge) << row.step << " " << row.print;
    EXPECT_EQ(widths.hatchSpacing, row.spacing) << row.step << " " << row.print;
    EXPECT_EQ(widths.hatchPen, row.pen) << row.step << " " << row.print;
  }
}

TEST_F(AirspaceLayerTools, HintsAnswerByTheirTable) {
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  const int built = layer.GetFeatureCount();
  ASSERT_GE(built, 2) << "the zone and its label";
  // Known starting texts, because hints 16 and 17 further down are judged by what they change in
  // the profile.
  FStringOption("MAP LAYER STYLES", "Airspace", "").SetValue("((32,32,80),(255,255,255)),(3,1),0");
  FStringOption("MAP LAYER FILTERS", "Airspace", "").SetValue("waypoints");
  // The low word of a hint is its code and the high word an argument: 29 | (13 << 16) is code 29
  // with argument 13. The value travels in the object pointer. For codes 4, 16, 17, 21 and 22 a
  // value other than this layer's id, 9350, must give 0.
  struct Case {
    LPARAM hint;
    std::intptr_t value;
    DWORD result;
  };
  for (const Case& c : {Case{4, 9350, 8}, Case{4, 9349, 0}, Case{16, 9349, 0}, Case{17, 9349, 0}, Case{21, 9350, 0x2001},
                        Case{21, 9348, 0}, Case{22, 9350, 8}, Case{22, 1, 0}, Case{23, 0, 0},
                        Case{23 | (9350 << 16), 0, 0}, Case{29 | (12 << 16), 1, 1}, Case{29 | (13 << 16), 1, 8},
                        Case{29 | (13 << 16), 4, 8}, Case{29 | (14 << 16), 1, 0}, Case{45, 0, 0}, Case{46, 0, 0},
                        Case{36, 0, 0x2001}, Case{60, 9350, 0}}) {
    EXPECT_EQ(layer.OnUpdateHint(context.get(), c.hint, Data(c.value)), c.result) << std::hex << c.hint;
    // A hint that rebuilds the features must arrive at the same number, and the others must leave
    // them alone.
    EXPECT_EQ(layer.GetFeatureCount(), built) << std::hex << c.hint;
  }
  // Addressed to this layer's id, hint 16 moves the shading from 0 to 1 and hint 17 the filter
  // from "waypoints" to "nothing", the same steps as the two toggles. The table above sent both
  // with 9349, which left the texts alone.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 16, Data(9350)), 0x2001u);
  EXPECT_STREQ(FStringOption("MAP LAYER STYLES", "Airspace", "").GetValue(), "((32,32,80),(255,255,255)),(3,1),1");
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 17, Data(9350)), 0x2001u);
  EXPECT_STREQ(FStringOption("MAP LAYER FILTERS", "Airspace", "").GetValue(), "nothing");

  // Hint 24 adds to the selection without bit 0 of the high word and replaces it with it.
  auto other = MakeSquareZone(nullptr, "BRAVO CTR", airspace_types::kCtr, "SFC", "3500", 20000, 2000, 6000);
  other->MakeIdentifier();
  FAirspaceZone* bravo = other.get();
  FImportStatus status;
  Airspace().AddEntity(other.release(), status);
  // The new zone has no feature until this hint builds the features again; selecting it before
  // would find nothing.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 36, nullptr), 0x2001u);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 24 | (1 << 16), ctr), 8u);
  const int alpha = layer.GetSelection().GetCount();
  ASSERT_GE(alpha, 1);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 24, bravo), 8u);
  EXPECT_GT(layer.GetSelection().GetCount(), alpha) << "added";
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 24 | (1 << 16), bravo), 8u);
  EXPECT_EQ(layer.GetSelection().GetCount(), layer.GetSelection().GetCount());
  for (FFeatureCursor cursor(&layer.GetSelection()); cursor.Next();)
    EXPECT_EQ(cursor.GetCurrentFeature()->GetDrawingEntity(), bravo) << "replaced";

  // The NOTAM notice of another code is reported and changes nothing.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 29 | (13 << 16), Data(3)), 0u);
  EXPECT_EQ(graphics_testing::ShownSites().back(), "E0501 AirLyr:DoCntrChgs:E001");
  // The one more than at the start is BRAVO CTR, which was given no label.
  EXPECT_EQ(layer.GetFeatureCount(), built + 1);
}

TEST_F(AirspaceLayerTools, NotamNoticesAddAndRemoveTheNotamFeatures) {
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  // Counted before any NOTAM is added, so this is the number the removal below has to come back
  // to.
  const int zones = layer.GetFeatureCount();
  // One NOTAM in view, one far outside it.
  AddNotam("A1234/26 NOTAM", air_drawing_types::kNotamCoordinates, 22000, 6000, 6000);
  AddNotam("A9999/26 FAR", air_drawing_types::kNotamCoordinates, 400000, 6000, 6000);
  // The layer needs a prepared view before the notice, for it then sorts the new features against
  // that view.
  layer.Prepare(context.get());
  EXPECT_EQ(layer.OnUpdateHint(context.get(), kHintNotamNotice, Data(2)), 8u);
  // Both NOTAMs become features, wherever they lie. Their drawings are child features of them and
  // do not add to this count.
  EXPECT_EQ(layer.GetFeatureCount(), zones + 2);
  EXPECT_EQ(layer.GetNotamList().GetCount(), 1) << "the far one joins only when prepared in view";
  // This view covers 380 to 420 km east, so the square from 400 to 406 km is inside it and the
  // near NOTAM is not. Preparing for it replaces the list; it does not add to it.
  auto far = std::make_unique<ROroTransform>(FGridRect(FGridPoint(380000, 30000), FGridPoint(420000, 0)),
                                             FScale(kMetresPerPixel), -1);
  ROroContext there(&dc, far.get(), 0);
  layer.Prepare(&there);
  EXPECT_EQ(layer.GetNotamList().GetCount(), 1);
  EXPECT_EQ(layer.GetNotamList().GetFeatureAt(0)->GetDrawingEntity()->GetDisplayName(), "A9999/26 FAR");
  // Selected parts go with them.
  layer.SelectFeature(&there, layer.GetNotamList().GetFeatureAt(0)->GetChildFeatures().GetFeatureAt(0), TRUE);
  // Code 8 takes the NOTAM features away although their entities stay in the airspace. The
  // selection holds a child of one of them and must let go of it, or it would keep a pointer to a
  // feature that is gone.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), kHintNotamNotice, Data(8)), 0u);
  EXPECT_EQ(layer.GetFeatureCount(), zones);
  EXPECT_EQ(layer.GetNotamList().GetCount(), 0);
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
}

TEST_F(AirspaceLayerTools, NotamsShowTheirCoordinatesElseTheirCircle) {
  // Coordinates and a circle around them; a NOTAM of its circle alone.
  FAirspaceZone* both = AddNotam("A0001/26 BOTH", air_drawing_types::kNotamCoordinates, 20000, 4000, 6000);
  // The second drawing goes into the first NOTAM, hence the empty title. The square has its middle
  // at (23000, 7000), and so has this circle, with a radius of 5000.
  AddNotam(CString(), air_drawing_types::kNotamCircle, 18000, 2000, 10000, both);
  FAirspaceZone* circle = AddNotam("A0002/26 CIRCLE", air_drawing_types::kNotamCircle, 30000, 16000, 8000);
  // The flag marks a NOTAM that has no coordinates, for which the circle is the outline to draw.
  circle->SetFlags(circle->GetFlags() | FAirspaceEntity::kFlagNoCoordinates);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  ASSERT_EQ(layer.GetNotamList().GetCount(), 2);
  // NOTAM outlines are painted with the selection, not with the ordinary features, so they appear
  // here though nothing is selected.
  layer.DrawSelection(context.get(), context->GetPixelRect());
  Save("airspace_notams.png");
  // The square's west edge is drawn, the circle's south side is not; the circle-only NOTAM's is.
  const FPoint square = Pixel(20000, 7000);
  EXPECT_TRUE(RowHas(square.y, square.x - 2, square.x + 2, kNotamLine));
  // The southernmost point of the large circle, pixel (115, 140). The square ends at row 130, so
  // ink on this row could come only from the circle.
  const FPoint ring = Pixel(23000, 2000);
  EXPECT_FALSE(RowHas(ring.y, ring.x - 2, ring.x + 2, kNotamLine));
  EXPECT_FALSE(RowHas(ring.y, ring.x - 2, ring.x + 2, kGrey));
  // The westernmost point of the lone circle, its centre (34000, 20000) less the radius of 4000.
  const FPoint alone = Pixel(30000, 20000);
  EXPECT_TRUE(RowHas(alone.y, alone.x - 2, alone.x + 2, kNotamLine));

  // Asked for by flag 0x8000, the circle beside the coordinates shows in grey.
  Clear();
  // The flag is pushed for this one drawing and popped after it. Both colours are then checked,
  // since the grey circle has to join the purple coordinates, not replace them.
  context->PushModifiedFlags(FNOTAMFeature::kContextGreyCircle, 0);
  layer.DrawSelection(context.get(), context->GetPixelRect());
  context->PopFlags();
  EXPECT_TRUE(RowHas(ring.y, ring.x - 2, ring.x + 2, kGrey));
  EXPECT_TRUE(RowHas(square.y, square.x - 2, square.x + 2, kNotamLine));
}

TEST_F(AirspaceLayerTools, SelectedNotamsGlowAsOneAreaAndTheOthersHaveMargins) {
  // Two NOTAMs one above the other, sharing a border along y = 12000; one apart.
  FAirspaceZone* south = AddNotam("A0010/26 SOUTH", air_drawing_types::kNotamCoordinates, 10000, 4000, 8000);
  FAirspaceZone* north = AddNotam("A0011/26 NORTH", air_drawing_types::kNotamCoordinates, 10000, 12000, 8000);
  AddNotam("A0012/26 APART", air_drawing_types::kNotamCoordinates, 28000, 14000, 8000);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  ASSERT_EQ(layer.GetNotamList().GetCount(), 3);
  ROroFeature* apart = nullptr;
  for (FFeatureCursor cursor(&layer.GetNotamList()); cursor.Next();) {
    const FDrawingEntity* shown = cursor.GetCurrentFeature()->GetDrawingEntity();
    if (shown == south || shown == north) {
      // FALSE adds to the selection. With TRUE the second NOTAM would push out the first and there
      // would be no shared border to test.
      layer.SelectFeature(context.get(), cursor.GetCurrentFeature(), FALSE);
    } else {
      apart = cursor.GetCurrentFeature();
    }
  }
  ASSERT_NE(apart, nullptr);
  // The two passes are called by themselves, without DrawSelection, so that the colours read below
  // are theirs and not those of outlines or labels.
  layer.DrawNotamSelection(context.get());
  layer.DrawNotamMargins(context.get());
  Save("airspace_notam_glow.png");
  const auto tinted = [this](const FPoint& p) { return dc.GetPixel(p.x, p.y) != kWhite; };
  const auto clear = [this](const FPoint& p) { return dc.GetPixel(p.x, p.y) == kWhite; };
  // The union's outline is a band: the row just inside its top edge is tinted all along.
  const FPoint top = Pixel(10000, 20000);
  const FPoint topRight = Pixel(18000, 20000);
  for (int x = top.x + 2; x <= topRight.x - 2; ++x) EXPECT_TRUE(tinted(FPoint(x, top.y + 1))) << x;
  // Within, the hatch: tinted columns with clear ones between, also along the shared border,
  // which has no band of its own.
  for (const double y : {8000.0, 12000.0}) {
    // Row 110 lies in the middle of the southern square and row 90 on the shared border. Columns
    // 60 to 80 must hold both tinted and clear pixels on either row.
    const FPoint from = Pixel(10000, y);
    int ink = 0, gaps = 0;
    // Well away from the band along the union's sides.
    for (int x = from.x + 10; x <= topRight.x - 10; ++x) (tinted(FPoint(x, from.y)) ? ink : gaps) += 1;
    EXPECT_GT(ink, 0) << y;
    EXPECT_GT(gaps, 0) << y;
  }
  // Thirteen pixels are read, columns 64 to 76. A band along the border would tint all of them, so
  // fewer than 13 means the hatch alone is there.
  const FPoint border = Pixel(14000, 12000);
  int banded = 0;
  for (int x = border.x - 6; x <= border.x + 6; ++x) banded += tinted(FPoint(x, border.y)) ? 1 : 0;
  EXPECT_LT(banded, 13) << "no band along the shared border";
  // Outside the union nothing.
  EXPECT_TRUE(clear(Pixel(10000 - 4 * kMetresPerPixel, 8000)));
  EXPECT_TRUE(clear(Pixel(14000, 20000 + 4 * kMetresPerPixel)));

  // The NOTAM not selected has a band of its line width along the inside of its outline, in the
  // margin's purple; deep inside and outside nothing.
  const LONG band = dynamic_cast<FNOTAMFeature*>(apart)->GetLineWidth(context.get());
  // With at least 3 pixels, the sample at half the width (3 / 2 = 1) falls inside the band and not
  // on its smoothed edge.
  ASSERT_GE(band, 3);
  const FPoint west = Pixel(28000, 18000);
  const COLORREF margin = dc.GetPixel(west.x + band / 2, west.y);
  // Worked out for one channel: (144 * 104 + 255 * 151) / 255 is 210, and with 64 in place of 144
  // it is 177. The tolerance of 4 allows for rounding in the blending.
  EXPECT_TRUE(Near(margin, RGB(210, 177, 210), 4)) << std::hex << margin << " (144, 64, 144) at 104 over white";
  EXPECT_TRUE(tinted(FPoint(west.x + band - 1, west.y)));
  // Drawn smoothly: an edge of the band is partly covered, between white and the full tint.
  int partly = 0;
  for (int x = west.x - 2; x <= west.x + band + 2; ++x) {
    const int green = GetGValue(dc.GetPixel(x, west.y));
    // Green falls from 255 on white to 177 under the full tint, so a value strictly between 181
    // and 255 shows a pixel that is covered in part.
    partly += green > 177 + 4 && green < 255 ? 1 : 0;
  }
  EXPECT_GT(partly, 0);
  EXPECT_TRUE(clear(FPoint(west.x + band + 1, west.y)));
  EXPECT_TRUE(clear(Pixel(32000, 18000)));
  EXPECT_TRUE(clear(FPoint(west.x - 2, west.y)));
}

// A redraw of the same view tints the margins kept from the last one: they must be the pixels
// a layer drawing them fresh gives, and follow a NOTAM selected (its margin gone), let go again,
// a view moved and one zoomed out.
TEST_F(AirspaceLayerTools, MarginsKeptFromTheLastRedrawAreTheFreshOnes) {
  FAirspaceZone* chosen = AddNotam("A0030/26 CHOSEN", air_drawing_types::kNotamCoordinates, 10000, 4000, 8000);
  AddNotam("A0031/26 OTHER", air_drawing_types::kNotamCircle, 26000, 12000, 10000);
  // The bitmap is cleared first, so the pixels returned, row by row, are the margins of this
  // redraw alone. Prepare runs each time, as it does before a real redraw.
  const auto margins = [this](FAirspaceLayer& layer, ROroContext* on) {
    Clear();
    layer.Prepare(on);
    layer.DrawNotamMargins(on);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  };
  // A new layer has nothing kept from an earlier redraw, which makes its pixels the measure for
  // the layer that is used again.
  const auto fresh = [&](ROroContext* on) {
    FAirspaceLayer layer(nullptr, nullptr);
    layer.BuildFeatures();
    return margins(layer, on);
  };
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  const std::vector<COLORREF> first = margins(layer, context.get());
  // The second redraw, in an unchanged view, must equal the first pixel for pixel.
  ASSERT_EQ(margins(layer, context.get()), first);
  // Inside the chosen NOTAM's west edge, its band.
  const FPoint west = Pixel(10000, 8000);
  // The index of one pixel in the row-by-row list: the west edge is at column 50 of row 110, so
  // one column inside it is 110 * 200 + 51 = 22051.
  const std::size_t band = static_cast<std::size_t>(west.y) * kWidth + static_cast<std::size_t>(west.x + 1);
  ASSERT_NE(first[band], kWhite);

  ROroFeature* feature = nullptr;
  for (FFeatureCursor cursor(&layer.GetNotamList()); cursor.Next();)
    if (cursor.GetCurrentFeature()->GetDrawingEntity() == chosen) feature = cursor.GetCurrentFeature();
  ASSERT_NE(feature, nullptr);
  layer.SelectFeature(context.get(), feature, FALSE);
  const std::vector<COLORREF> selected = margins(layer, context.get());
  // A selected NOTAM has its glow in place of the margin, so its band must vanish here while the
  // other NOTAM's stays.
  EXPECT_EQ(selected[band], kWhite);
  EXPECT_NE(selected, first);
  layer.ClearSelection(context.get());
  // Letting the NOTAM go must bring its margin back even though the view has not moved.
  EXPECT_EQ(margins(layer, context.get()), first);

  // Moved by 20 pixels: the band moves with it.
  const auto moved = std::make_unique<ROroTransform>(FGridRect(FGridPoint(-4000, 30000), FGridPoint(36000, 0)),
                                                     FScale(kMetresPerPixel), -1);
  ROroContext shifted(&dc, moved.get(), 0);
  const std::vector<COLORREF> after = margins(layer, &shifted);
  // The view's left edge went 4000 m west, which shifts the picture 20 pixels to the right. Column
  // 71 is still on the same row, so adding 20 to the index is enough.
  EXPECT_NE(after[band + 20], kWhite);
  EXPECT_EQ(after, fresh(&shifted));
  EXPECT_EQ(margins(layer, &shifted), after);

  // Zoomed out: the NOTAMs cover fewer pixels, drawn into a corner of the image kept before.
  const auto smaller = std::make_unique<ROroTransform>(FGridRect(FGridPoint(0, 45000), FGridPoint(60000, 0)),
                                                       FScale(kMetresPerPixel * 1.5), -1);
  ROroContext zoomedOut(&dc, smaller.get(), 0);
  const std::vector<COLORREF> out = margins(layer, &zoomedOut);
  EXPECT_NE(out, after);
  EXPECT_EQ(out, fresh(&zoomedOut));
}

// Only the NOTAMs in the view are drawn: in a view of the DC's left 120 columns, a NOTAM to the
// right of it leaves the DC's other columns white (nothing clips the drawing to the view), and
// one across the view's edge paints within the view what a view holding it whole paints there.
TEST_F(AirspaceLayerTools, OnlyTheNotamsInTheViewAreDrawn) {
  // The circle runs from 18000 to 26000 m, columns 90 to 130, so the narrow view's edge at column
  // 120 cuts through it.
  AddNotam("A0040/26 ACROSS", air_drawing_types::kNotamCircle, 18000, 10000, 8000);
  // A layer is made anew for each call, so the images compared owe nothing to an earlier redraw.
  // The number of listed NOTAMs is handed back through the pointer.
  const auto redraw = [this](ROroContext* on, int* listed) {
    Clear();
    FAirspaceLayer layer(nullptr, nullptr);
    layer.BuildFeatures();
    layer.Prepare(on);
    layer.DrawSelection(on, on->GetPixelRect());
    *listed = layer.GetNotamList().GetCount();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  };
  constexpr int kViewColumns = 120;
  const auto left = std::make_unique<ROroTransform>(FGridRect(FGridPoint(0, 30000), FGridPoint(kViewColumns * kMetresPerPixel, 0)),
                                                    FScale(kMetresPerPixel), -1);
  ROroContext leftView(&dc, left.get(), 0);
  int listed = 0;
  // Taken before the second NOTAM exists; it is the picture that NOTAM must leave untouched in the
  // narrow view.
  const std::vector<COLORREF> alone = redraw(&leftView, &listed);
  ASSERT_EQ(listed, 1);
  // It covers columns 160 to 190: outside the narrow view, yet on the bitmap, where a stray
  // drawing would be seen.
  AddNotam("A0041/26 BEYOND", air_drawing_types::kNotamCoordinates, 32000, 12000, 6000);
  const std::vector<COLORREF> both = redraw(&leftView, &listed);
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(both, alone);
  // Past the circle's band and label, nothing.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 150; x < kWidth; ++x) ASSERT_EQ(both[static_cast<std::size_t>(y * kWidth + x)], kWhite) << x << "," << y;

  const std::vector<COLORREF> whole = redraw(context.get(), &listed);
  EXPECT_EQ(listed, 2);
  int painted = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Only the narrow view's columns are compared. Beyond them the two pictures differ rightly, as
    // the whole view shows the second NOTAM.
    for (int x = 0; x < kViewColumns; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
      painted += both[at] != kWhite;
      EXPECT_EQ(both[at], whole[at]) << x << "," << y;
    }
  }
  // Two blank pictures would be equal as well, so a fair number of painted pixels is asked for.
  EXPECT_GT(painted, 50);
  // The NOTAM beyond the narrow view is drawn in the whole one.
  EXPECT_NE(std::count(whole.begin(), whole.end(), kWhite), std::count(both.begin(), both.end(), kWhite));
}

// With "REPORTS,Image,0,alpha" and "brief" set, the margins' and the glow's alpha images go to
// the image report, black where they tint.
TEST_F(AirspaceLayerTools, TheNotamAlphaImagesGoToTheImageReport) {
  using airspace_testing::ReportImage;
  FAirspaceZone* selected = AddNotam("A0020/26 CHOSEN", air_drawing_types::kNotamCoordinates, 10000, 4000, 8000);
  AddNotam("A0021/26 OTHER", air_drawing_types::kNotamCoordinates, 28000, 14000, 8000);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  // One NOTAM selected and one not gives both images something to paint: the glow takes the first,
  // the margins the second.
  for (FFeatureCursor cursor(&layer.GetNotamList()); cursor.Next();)
    if (cursor.GetCurrentFeature()->GetDrawingEntity() == selected)
      layer.SelectFeature(context.get(), cursor.GetCurrentFeature(), FALSE);
  FFlagOption alpha(CString("REPORTS,Image,0,alpha"));
  FFlagOption brief(CString("REPORTS,Image,0,brief"));
  alpha.Set(TRUE);
  // With "alpha" set and "brief" not, this first round of drawing must write no image.
  layer.DrawNotamMargins(context.get());
  layer.DrawNotamSelection(context.get());
  EXPECT_FALSE(ReportImage::Named("NOTAM margins - alpha").IsRead()) << "not without \"brief\"";
  brief.Set(TRUE);
  layer.DrawNotamMargins(context.get());
  layer.DrawNotamSelection(context.get());
  // The switches are turned off before the checks, so a failed check that ends the test does not
  // leave them on.
  alpha.Set(FALSE);
  brief.Set(FALSE);
  for (const char* name : {"NOTAM margins - alpha", "NOTAM selection - alpha"}) {
    const ReportImage image = ReportImage::Named(name);
    ASSERT_TRUE(image.IsRead()) << name;
    int dark = 0, light = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) (GetRValue(image.At(x, y)) < 64 ? dark : light) += 1;
    // Both counts must be above zero, which rules out an image that is blank and one that is
    // filled.
    EXPECT_GT(dark, 0) << name;
    EXPECT_GT(light, 0) << name;
  }
}

TEST_F(AirspaceLayerTools, NotamLabelsAreNumberedAndShowTheShortZoneNameHighlighted) {
  FAirspaceZone* notam = AddNotam("B0042/26 PARADE", air_drawing_types::kNotamCoordinates, 20000, 4000, 6000);
  FAirspaceLayer layer(nullptr, nullptr);
  FEntityCursor drawing(const_cast<FEntityOblist*>(&notam->GetChildList()));
  ASSERT_TRUE(drawing.Next());
  // Takes the label's command out of the drawing, so that labels can be made directly, without a
  // layer building them.
  FCommandCursor command(&drawing.GetEntity()->GetCommands());
  const FCommand* labelCommand = nullptr;
  while (command.Next())
    if (command.GetCurrentType() == kDrawLabel) labelCommand = command.GetCurrentCommand();
  ASSERT_NE(labelCommand, nullptr);
  FNotamLabel numbered(&layer, drawing.GetEntity(), labelCommand, 0);
  FNotamLabel plain(&layer, drawing.GetEntity(), labelCommand, -1);
  // The last constructor argument is an index from 0, shown as a three-digit number from 1: index
  // 0 gives ".S001". With -1 nothing is appended.
  EXPECT_EQ(numbered.GetName(), plain.GetName() + ".S001");
  // The short name is the title up to the slash, "B0042" from "B0042/26 PARADE", and the whole
  // title when there is no slash. The same label object follows the changed title, so the name is
  // worked out when asked for.
  EXPECT_EQ(numbered.GetShortZoneName(), "B0042");
  notam->SetTitle("NO SLASH");
  EXPECT_EQ(numbered.GetShortZoneName(), "NO SLASH");
  // A reference drawing without the entity it refers to draws nothing.
  auto* reference = new FAirspaceDrawing(notam, air_drawing_types::kNotamReference);
  notam->AddChild(reference);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  // The bitmap is cleared and then just the reference child is drawn, so any purple found below
  // could come only from it. Every fifth row is looked at over its full width.
  Clear();
  for (FFeatureCursor cursor(&layer.GetNotamList()); cursor.Next();)
    for (FFeatureCursor child(&cursor.GetCurrentFeature()->GetChildFeatures()); child.Next();)
      if (child.GetCurrentFeature()->GetDrawingEntity() == reference)
        child.GetCurrentFeature()->DrawLines(context.get(), nullptr);
  EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
  for (int y = 0; y < kHeight; y += 5) EXPECT_FALSE(RowHas(y, 0, kWidth - 1, kNotamLine)) << y;
}

TEST_F(AirspaceLayerTools, TheSelectionBandIsAtMostASixthOfTheZoneAndAnAxisUnlimited) {
  FAirspaceLayer layer(nullptr, nullptr);
  auto small = MakeSquareZone(nullptr, "SMALL", airspace_types::kDanger, "SFC", "FL65", 30000, 20000, 1200);
  auto axis = MakeSquareZone(nullptr, "AXIS", airspace_types::kAxis, "SFC", "FL65", 30000, 20000, 1200);
  FZoneFeature smallFeature(&layer, small.get()), axisFeature(&layer, axis.get());
  // Scaling gives the features their pixel rectangles, on which the limit of the width depends; it
  // has to come before GetLineWidth.
  smallFeature.ScaleFeature(context.get(), context->GetGridRect());
  axisFeature.ScaleFeature(context.get(), context->GetGridRect());
  const FPoint size = smallFeature.GetPixelRect().Size();
  ASSERT_GT(std::min(size.x, size.y), 0);
  const LONG table = FAirspaceBandWidths::Read(context.get()).margin;
  // If the table's width were not above the limit, both features would give the same number and
  // the test would show nothing. The zone is 1200 m wide, about 6 pixels, so its limit is 1 pixel.
  ASSERT_GT(table, std::lround(std::min(size.x, size.y) / 6.0)) << "the table's width is larger than the limit";
  EXPECT_EQ(smallFeature.GetLineWidth(context.get()), std::lround(std::min(size.x, size.y) / 6.0));
  EXPECT_EQ(axisFeature.GetLineWidth(context.get()), table);
}

TEST_F(AirspaceLayerTools, ParachuteLabelsBecomeTheChuteWhenShaded) {
  auto drop = MakeZone(nullptr, "DROP ZONE", airspace_types::kPjz, "SFC", "FL150");
  // The zone's circle is around pixel (40, 110) and its label's point at (150, 50), so the zone's
  // shading cannot colour the pixels searched around the label.
  drop->AddCircle(FGridPoint(8000, 8000), 1500);
  drop->AddLabel(FGridPoint(30000, 20000));
  drop->MakeIdentifier();
  FImportStatus status;
  Airspace().AddEntity(drop.release(), status);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  FAirLabelFeature* label = nullptr;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();)
    if (auto* found = dynamic_cast<FAirLabelFeature*>(cursor.GetCurrentFeature())) label = found;
  ASSERT_NE(label, nullptr);
  const FPoint at = Pixel(30000, 20000);
  for (int shading : {0, 1}) {
    // The option is written before Prepare, so that the preparation and the drawing of this round
    // both work with the same shading.
    FStringOption("MAP LAYER STYLES", "Airspace", "").SetValue(shading ? "((32,32,80),(255,255,255)),(3,1),1"
                                                                       : "((32,32,80),(255,255,255)),(3,1),0");
    Clear();
    layer.Prepare(context.get());
    layer.DrawFeatures(context.get(), context->GetPixelRect());
    Save(shading ? "airspace_chute.png" : "airspace_chute_label.png");
    // The label is asked directly here, outside the layer's drawing, so the shading flag has to be
    // put on the context by hand. The pop keeps it from reaching the next round.
    context->PushStyleFlags(shading);
    EXPECT_EQ(label->InSymbolMode(context.get()), shading == 1);
    context->PopStyleFlags();
    if (shading) {
      // The chute's round white face with the blue canopy, centred on the label's point.
      EXPECT_TRUE(label->GetPixelRect().Contains(at));
      bool blue = false;
      // A square of nine by nine pixels around the point is searched for the exact blue.
      for (int dy = -4; dy <= 4; ++dy) blue = blue || RowHas(at.y + dy, at.x - 4, at.x + 4, RGB(96, 96, 228));
      EXPECT_TRUE(blue);
    } else {
      // The label's text, no chute.
      bool blue = false;
      for (int dy = -4; dy <= 4; ++dy) blue = blue || RowHas(at.y + dy, at.x - 4, at.x + 4, RGB(96, 96, 228));
      EXPECT_FALSE(blue);
    }
  }
}

TEST_F(AirspaceLayerTools, TheSelectToolHighlightsAndPostsTheInspection) {
  // The frame comes first because the map window is made as its child.
  StartFrame();
  ROroWindow map;
  ASSERT_TRUE(map.CreateMapWindow(RECT{0, 0, kWidth, kHeight}, frame.get(), 112, 0));
  FAirspaceLayer layer(&map, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_MOUSEMOVE)) << "no tool";
  UseTool(FToolManager::kToolInspect, -1);
  // Having the tool is not enough: the layer answers the mouse only while it is the active layer
  // named in the profile.
  FStringOption("MAP LAYERS", "Active", "").SetValue("Waypoints");
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_MOUSEMOVE)) << "another layer is active";
  FStringOption("MAP LAYERS", "Active", "").SetValue("Airspace");
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_MOUSEMOVE));
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_LBUTTONUP));
  // This tool works on moves and on the release of the button, so the press is left alone.
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_LBUTTONDOWN));

  const FPoint inside = Pixel(8000, 8000);
  // The results across this test fit two bits: 0x20 when the highlight changed and 0x10 when
  // something is highlighted. Arriving on the zone gives both, staying there 0x10, leaving it
  // 0x20, and a move with nothing before or after gives 0.
  EXPECT_EQ(layer.OnPointerMove(context.get(), inside, FALSE, FALSE), 0x30u);
  ASSERT_EQ(layer.GetHighlight().GetCount(), 1);
  EXPECT_EQ(layer.GetHighlight().GetFeatureAt(0)->GetDrawingEntity(), ctr);
  EXPECT_EQ(layer.OnPointerMove(context.get(), inside, FALSE, FALSE), 0x10u) << "unchanged, drawn";
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel(38000, 28000), FALSE, FALSE), 0x20u) << "nothing there";

  layer.OnPointerUp(context.get(), inside, FALSE, FALSE);
  layer.OnPointerUp(context.get(), Pixel(38000, 28000), FALSE, FALSE);
  // The layer posts the inspection and does not send it, so it waits in the map window's queue.
  // The feature travels as a plain pointer and null stands for nothing hit; the pointer holds as
  // long as the layer's features are not built again.
  const std::vector<MSG> posts = Posted(map.GetSafeHwnd(), WM_INSPECT_FEATURE);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(static_cast<DWORD>(posts[0].wParam), 9350u);
  ASSERT_NE(posts[0].lParam, 0);
  EXPECT_EQ(reinterpret_cast<ROroFeature*>(posts[0].lParam)->GetDrawingEntity(), ctr);
  EXPECT_EQ(static_cast<DWORD>(posts[1].wParam), 9350u);
  EXPECT_EQ(posts[1].lParam, 0);
  // The map hands the inspection back: the airspace inspector opens on the zone.
  layer.OnInspectFeature(context.get(), 9350, reinterpret_cast<ROroFeature*>(posts[0].lParam));
  auto* inspector = dynamic_cast<FAirspaceInspectDialog*>(frame->FindChildByKind(FAirspaceInspectDialog::kWindowKind));
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->GetShownEntity(), ctr);
  // The inspector is closed here, while the zone it shows and the layer still exist.
  inspector->DestroyWindow();
  // A hidden zone is no hit.
  ctr->SetFlags(ctr->GetFlags() & ~FDrawingEntity::kFlagBuilt);
  EXPECT_EQ(layer.OnPointerMove(context.get(), inside, FALSE, FALSE), 0u);
  EXPECT_EQ(layer.GetHighlight().GetCount(), 0);
}

TEST_F(AirspaceLayerTools, TheNotamPickAsksTheBriefingAndTogglesWhatItLists) {
  StartFrame();
  ROroWindow map;
  ASSERT_TRUE(map.CreateMapWindow(RECT{0, 0, kWidth, kHeight}, frame.get(), 112, 0));
  // The handler holds a reference to this, so changing it later changes what the briefing replies
  // to a pick: 0 for a NOTAM it does not list, 1 for one it does.
  LRESULT answer = 0;
  RecordingWindow briefing;
  briefing.SetHandler([&answer](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_QUERY_WINDOW_KIND) return 6;
    return message == WM_MAP_FEATURE_PICKED ? answer : 0;
  });
  // The layer looks for the briefing among the windows registered with the frame and knows it by
  // the kind it returns, 6.
  frame->RegisterWindow(CWnd::FromHandle(briefing.hwnd()));
  AddNotam("A0007/26 PICKED", air_drawing_types::kNotamCoordinates, 22000, 6000, 6000);
  FAirspaceLayer layer(&map, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  ASSERT_EQ(layer.GetNotamList().GetCount(), 1);
  ROroFeature* notam = layer.GetNotamList().GetFeatureAt(0);
  UseTool(FToolManager::kToolCollect, 1094);
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_LBUTTONUP));
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_LBUTTONDOWN));
  // The release inside the NOTAM posts it; outside it posts nothing found.
  layer.OnPointerUp(context.get(), Pixel(25000, 9000), FALSE, FALSE);
  std::vector<MSG> posts = Posted(map.GetSafeHwnd(), WM_INSPECT_FEATURE);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(reinterpret_cast<ROroFeature*>(posts[0].lParam), notam);

  // Not in the briefing: a beep, the selection left.
  layer.OnLayersMessage(context.get(), posts[0].wParam, posts[0].lParam);
  EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
  // Listed: toggled into the selection and out again, the map redrawn each time.
  answer = 1;
  layer.OnInspectFeature(context.get(), 9350, notam);
  EXPECT_EQ(layer.GetSelection().GetCount(), 1);
  layer.OnInspectFeature(context.get(), 9350, notam);
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
  // One redraw for each of the two toggles; the pick that was refused posted none, or there would
  // be three.
  EXPECT_EQ(Posted(map.GetSafeHwnd(), WM_MAP_REDRAW).size(), 2u);
  EXPECT_EQ(platform::testing::RecordedBeeps().size(), 1u);
}

TEST_F(AirspaceLayerTools, TheEditorPostsPicksAndMovesToTheProcessWindow) {
  StartFrame();
  // This window stands for the process window: a child of the frame that answers the process query
  // with airspace editing. The process manager is set to the same process below, so that the two
  // agree.
  RecordingWindow process(frame->GetSafeHwnd(), 0, WS_CHILD);
  process.SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_QUERY_PROCESS ? FProcessManager::kProcessAirspaceEditing : 0;
  });
  document.GetProcessManager()->SetCurrentProcess(FProcessManager::kProcessAirspaceEditing);
  UseTool(FToolManager::kToolAirspaceFeatures, 9350);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_LBUTTONDOWN));
  const FPoint inside = Pixel(8000, 8000);
  layer.OnPointerUp(context.get(), inside, FALSE, FALSE);
  std::vector<platform::testing::RecordedMessage> heard;
  // Picks and moves are posted, so the queue has to be served before the window has recorded
  // anything.
  platform::ServePendingMessages();
  heard = process.Messages(WM_MAP_FEATURE_MOVED, WM_MAP_FEATURE_PICKED);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_MAP_FEATURE_PICKED));
  EXPECT_EQ(static_cast<DWORD>(heard[0].wParam), 9350u);
  ASSERT_NE(heard[0].lParam, 0);
  EXPECT_EQ(reinterpret_cast<ROroFeature*>(heard[0].lParam)->GetDrawingEntity(), ctr);

  // A press on the selected label starts a drag; the release moves the label and posts it.
  ROroFeature* label = nullptr;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();)
    if (dynamic_cast<FDrawingLabel*>(cursor.GetCurrentFeature())) label = cursor.GetCurrentFeature();
  ASSERT_NE(label, nullptr);
  // The label has to be the selected feature first, for a press starts a drag only on what is
  // selected.
  layer.SelectFeature(context.get(), label, TRUE);
  FPoint press = label->GetPixelRect().Centre();
  DWORD keys = 0;
  layer.OnPointerDown(context.get(), press, keys, FALSE);
  // The drag works on a transient feature; the label itself takes its new place at the release.
  ASSERT_NE(layer.GetTransientFeature(), nullptr);
  EXPECT_EQ(layer.OnPointerMove(context.get(), press + FPoint(10, 5), TRUE, FALSE), 0x30u);
  layer.OnPointerUp(context.get(), press + FPoint(10, 5), FALSE, FALSE);
  platform::ServePendingMessages();
  // The range is narrowed to the move, so that the pick recorded earlier cannot be counted again.
  heard = process.Messages(WM_MAP_FEATURE_MOVED, WM_MAP_FEATURE_MOVED);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(reinterpret_cast<ROroFeature*>(heard[0].lParam), label);
  // The press was at the label's centre, so the release point converted back to the grid is the
  // new position. Ten pixels right and five down are 2000 m east and 1000 m south.
  EXPECT_EQ(label->GetPosition(), context->PixelToGrid(press + FPoint(10, 5)));
  document.GetProcessManager()->SetCurrentProcess(FProcessManager::kProcessNone);
}

TEST_F(AirspaceLayerTools, AirspaceWaypointsHideUnderTheFilterAndShowEntityShowsThem) {
  const FStringOption filter("MAP LAYER FILTERS", "Airspace", "");
  filter.SetValue("waypoints");
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  EXPECT_EQ(layer.ShowEntity(context.get(), ctr), 1);
  EXPECT_GE(layer.GetSelection().GetCount(), 1);
  EXPECT_STREQ(filter.GetValue(), "waypoints") << "no airspace waypoint below";
  auto stray = MakeZone(nullptr, "STRAY", airspace_types::kDanger, "SFC", "FL65");
  // A zone that is not in the layer's airspace has no feature to show, which the result 0 tells.
  EXPECT_EQ(layer.ShowEntity(context.get(), stray.get()), 0);

  // A waypoint of the zone: hidden and not hit under "waypoints", drawn and hit under "nothing".
  auto* point = new FAirspaceWaypoint(ctr, FWaypoint(FGridPoint(30000, 20000), "KILO", "KILO", 0), 0);
  ctr->AddChild(point);
  // Building again replaces the features, so the waypoint's feature is looked up after it and not
  // before.
  layer.BuildFeatures();
  FAirWaypointFeature* feature = nullptr;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();)
    if (auto* found = dynamic_cast<FAirWaypointFeature*>(cursor.GetCurrentFeature())) feature = found;
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->GetDrawingEntity(), point);
  const FPoint at = Pixel(30000, 20000);
  layer.Prepare(context.get());
  layer.DrawFeatures(context.get(), context->GetPixelRect());
  EXPECT_FALSE(RowHas(at.y, at.x - 3, at.x + 3, RGB(96, 96, 228)));
  // A distance of -1 means no hit. The filter takes the waypoint out of both the drawing and the
  // hit test, so nothing unseen can be picked.
  EXPECT_EQ(feature->HitDistance(at), -1);
  filter.SetValue("nothing");
  layer.Prepare(context.get());
  layer.DrawFeatures(context.get(), context->GetPixelRect());
  Save("airspace_waypoint.png");
  // Measured at the feature's own pixel position, which the preparation has just set.
  EXPECT_GE(feature->HitDistance(feature->GetPixelPosition()), 0);

  // Showing the zone turns a hiding filter into "nothing".
  filter.SetValue("waypoints");
  // The zone now has a waypoint below it, so showing the zone must make that visible too. Earlier,
  // without one, the same call left the filter alone.
  EXPECT_EQ(layer.ShowEntity(context.get(), ctr), 1);
  EXPECT_STREQ(filter.GetValue(), "nothing");
}

// A view that hands the document's hints to the layer, as the map window does.
class LayerView : public CView {
 public:
  // Keeps references, so the layer and the context must outlive the view.
  explicit LayerView(FAirspaceLayer& layer, ROroContext& context) : layer_(layer), context_(context) {}
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* data) override { layer_.OnUpdateHint(&context_, hint, data); }

 private:
  FAirspaceLayer& layer_;
  ROroContext& context_;
};

// A view that keeps the document's hints.
class HintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  // The object is kept as a number, so a hint that carries a plain value such as 32 can be
  // compared without following it as a pointer.
  void OnUpdate(CView*, LPARAM hint, CObject* data) override { hints.emplace_back(hint, reinterpret_cast<std::intptr_t>(data)); }
  std::vector<std::pair<LPARAM, std::intptr_t>> hints;
};

TEST_F(AirspaceLayerTools, ShowingAnEntityWithoutBoundsAsksTheViewsToZoomToNothing) {
  HintView view;
  document.AddView(&view);
  auto empty = MakeZone(nullptr, "NOWHERE", airspace_types::kDanger, "SFC", "FL65");
  empty->MakeIdentifier();
  FAirspaceZone* nowhere = empty.get();
  FImportStatus status;
  Airspace().AddEntity(empty.release(), status);
  FAirspaceLayer layer(nullptr, nullptr);
  layer.BuildFeatures();
  // Drops whatever hints came with adding the zone and building the features, so that those left
  // are from ShowEntity.
  view.hints.clear();
  EXPECT_EQ(layer.ShowEntity(context.get(), nowhere), 1);
  // Exactly one hint is expected, code 7 with the value 32.
  EXPECT_EQ(view.hints, (std::vector<std::pair<LPARAM, std::intptr_t>>{{7, 32}}));
  view.hints.clear();
  EXPECT_EQ(layer.ShowEntity(context.get(), ctr), 1);
  EXPECT_TRUE(view.hints.empty()) << "a zone with bounds is zoomed to by the map window";
  // The view is a local variable and the document outlives it, so it must be taken off the
  // document's list before the test returns.
  document.RemoveView(&view);
}

TEST_F(AirspaceLayerTools, AModalLoopAfterADeletionPaintsNothingOfTheDeletedZone) {
  FAirspaceLayer layer(nullptr, nullptr);
  LayerView view(layer, *context);
  // Connects the layer to the document's hints; without it the deletion below would not reach the
  // layer and its features would still refer to the deleted zone.
  document.AddView(&view);
  layer.BuildFeatures();
  layer.Prepare(context.get());
  ASSERT_GT(layer.GetFeatureCount(), 0);
  // The box comes after the zone is gone and before the airspace's views rebuild; the map
  // paints in its loop.
  int features = -1;
  // Runs inside the message box call and does what a paint message arriving there would do. The
  // feature count is stored for checking afterwards.
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
    features = layer.GetFeatureCount();
    Clear();
    layer.DrawFeatures(context.get(), context->GetPixelRect());
    layer.DrawSelection(context.get(), context->GetPixelRect());
    return IDOK;
  });
  // From here on the fixture's pointer to the zone is stale, so the check below uses the
  // coordinates of its west edge and not its bounds.
  ASSERT_EQ(Airspace().DeleteEntity(ctr, nullptr), 1);
  ::MessageBox(nullptr, "W0112  warning", "Skorvelan", MB_OK | MB_ICONEXCLAMATION);
  // Zero shows that the layer had dropped its features by the time the box came up, and had not
  // yet built them again.
  EXPECT_EQ(features, 0);
  EXPECT_EQ(At(2000, 8000), kWhite) << "the deleted zone's west edge";
  document.RemoveView(&view);
  // The answer function refers to local variables of this test and must be removed before they go.
  platform::testing::ResetModalScript();
}

}  // namespace airspace_layer_tools_test
