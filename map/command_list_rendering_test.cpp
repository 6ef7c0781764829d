// Command lists drawn on a map context over a recording DC: GDI paths read from its log, GDI+
// results from pixels at interior points.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shapes/command_list.h"
#include "drawing/kept_plus_paths.h"
#include "geo/dec_polyline.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/graphics_path.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image.h"
#include "graphics/oro_context.h"
#include "map/test_drawing_document.h"
#include "platform/gdi/object_table.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/worker_thread.h"

namespace command_list_rendering_test {

using graphics_testing::CallsNamed;
using graphics_testing::ShownSites;
using namespace graphics_testing::ink;

// Builds small command lists in grid coordinates, draws them through the GDI and GDI+ entry points
// of FCommandList, and checks what reached the device context. GDI paths are compared as text from
// the recorded calls; GDI+ output is sampled at chosen pixels. The fixture supplies one DC, view
// and context, and tests that compare settings build a new DC and context per case, so neither ink
// nor pushed state carries over. Colours, widths, flags and modes pushed on the context act as the
// parameters of a drawing, and the error sites shown tell which call was refused.
FGridPoint P(double x, double y) { return FGridPoint(x, y); }

// Grid (0, 0) to (1000, 1000) at 10 m a pixel: grid (x, y) is pixel (x / 10, (1000 - y) / 10).
class Rendering : public ::testing::Test {
 protected:
  Rendering() { platform::testing::ResetModalScript(); }

  bool Painted(int x, int y) const { return dc_.GetPixel(x, y) != kWhite; }
  // Mostly the colour (anti-aliased edges aside).
  bool Shows(int x, int y, COLORREF colour) const {
    const COLORREF at = dc_.GetPixel(x, y);
    auto near = [](int a, int b) { return a - b < 60 && b - a < 60; };
    return near(GetRValue(at), GetRValue(colour)) && near(GetGValue(at), GetGValue(colour)) &&
           near(GetBValue(at), GetBValue(colour));
  }
  int CountPainted() const {
    int n = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) n += Painted(x, y) ? 1 : 0;
    }
    return n;
  }
  // Keeps the path calls in recorded order, arguments included. The log runs on until it is
  // cleared, so a test clears it first or compares with a size taken before.
  std::vector<std::string> PathCalls() {
    return CallsNamed(dc_, {"BeginPath", "EndPath", "CloseFigure", "MoveToEx", "LineTo", "SetArcDirection", "ArcTo",
                            "Ellipse", "StrokePath", "FillPath", "Polygon"});
  }

  DrawingApplication app_;
  CRecordingDC dc_{100, 100};
  ROroTransform view_{FGridRect(P(0, 1000), P(1000, 0)), FScale(10.0), -1};
  // context_ points at dc_ and view_, so it must stay declared after them: it is then built last
  // and destroyed first.
  ROroContext context_{&dc_, &view_, 0};
};

// An open triangle (10, 50) - (50, 10) - (90, 50), its first side a line command.
void AddOpenTriangle(FCommandList& list, DWORD firstFlags = 0) {
  // The flags go to the first side only, so a test can hide that side and keep the second, which
  // starts where the first ends.
  list.Add(new FLineCommand(P(100, 500), P(500, 900), firstFlags));
  list.Add(new FLinetoCommand(P(900, 500), 0));
}

TEST_F(Rendering, GdiPathTakesEveryDrawnCommand) {
  FCommandList list;
  list.Add(new FLineCommand(P(100, 900), P(300, 900), 4));  // flag 4 reaches the GDI path
  list.Add(new FLinetoCommand(P(300, 700), 0));
  // Both arcs have centre pixel (40, 30) and radius 10, hence the same box 30, 20, 50, 40. The
  // BOOL picks the direction, 2 or 1, and the start is wherever the previous command ended: (30,
  // 30), then (50, 30).
  list.Add(new FArctoCommand(P(500, 700), P(400, 700), TRUE, 0));
  list.Add(new FArctoCommand(P(300, 700), P(400, 700), FALSE, 0));
  // Neither the label nor the polygon has an entry among the expected calls: the path leaves both
  // out.
  list.Add(new FLabelCommand(P(200, 200), "label"));
  // An arc brings its own start, so a MoveToEx to (60, 70) comes before its ArcTo.
  list.Add(new FArcCommand(P(700, 300), P(600, 300), P(800, 300), TRUE, 0));
  list.Add(new FArcCommand(P(700, 300), P(600, 300), P(800, 300), FALSE, 0));
  list.Add(new FCircleCommand(P(500, 500), 100));
  FDecPolyline corners;
  corners.AddPoint(FDecPoint(100, 100), FALSE);
  corners.AddPoint(FDecPoint(200, 100), FALSE);
  corners.AddPoint(FDecPoint(200, 200), FALSE);
  list.Add(new FPolygonCommand(corners, 0));
  for (BOOL close : {FALSE, TRUE}) {
    platform::gdi::ClearRecordedCalls(dc_);
    list.SetGdiPath(&context_, close);
    std::vector<std::string> expected{"BeginPath()",
                                      "MoveToEx(10, 10)",
                                      "LineTo(30, 10)",
                                      "LineTo(30, 30)",
                                      "SetArcDirection(2)",
                                      "ArcTo(30, 20, 50, 40, 30, 30, 50, 30)",
                                      "SetArcDirection(1)",
                                      "ArcTo(30, 20, 50, 40, 50, 30, 30, 30)",
                                      "SetArcDirection(2)",
                                      "MoveToEx(60, 70)",
                                      "ArcTo(60, 60, 80, 80, 60, 70, 80, 70)",
                                      "SetArcDirection(1)",
                                      "MoveToEx(60, 70)",
                                      "ArcTo(60, 60, 80, 80, 60, 70, 80, 70)",
                                      "Ellipse(40, 40, 60, 60)"};
    if (close) expected.push_back("CloseFigure()");
    // The arc direction belongs to the DC and outlives the path, so it is put back to 1 after
    // EndPath, even by the empty list below.
    expected.insert(expected.end(), {"EndPath()", "SetArcDirection(1)"});
    EXPECT_EQ(PathCalls(), expected) << close;
    dc_.StrokePath();
  }

  const FCommandList empty;
  platform::gdi::ClearRecordedCalls(dc_);
  empty.SetGdiPath(&context_, FALSE);
  EXPECT_EQ(PathCalls(), (std::vector<std::string>{"BeginPath()", "EndPath()", "SetArcDirection(1)"}));
  dc_.StrokePath();
  empty.SetGdiPath(nullptr, FALSE);
}

TEST_F(Rendering, AListFromNowhereOnlyMovesToItsFirstEnd) {
  FCommandList list;
  // A line-to has no start of its own, so as first command it only sets the position: (300, 700)
  // becomes MoveToEx(30, 30).
  list.Add(new FLinetoCommand(P(300, 700), 0));
  list.Add(new FLinetoCommand(P(500, 700), 0));
  platform::gdi::ClearRecordedCalls(dc_);
  list.SetGdiPath(&context_, FALSE);
  EXPECT_EQ(PathCalls(), (std::vector<std::string>{"BeginPath()", "MoveToEx(30, 30)", "LineTo(50, 30)", "EndPath()",
                                                   "SetArcDirection(1)"}));
  dc_.StrokePath();

  // GDI+: only the second segment is stroked; nothing comes in from the far corner.
  FCommandList arcFirst;
  // An arc-to without a known start draws no arc either; it sets (30, 30), from which the next
  // command runs down to (30, 70).
  arcFirst.Add(new FArctoCommand(P(300, 700), P(400, 700), TRUE, 0));
  arcFirst.Add(new FLinetoCommand(P(300, 300), 0));
  context_.PushColours(kRed, kNone, kNone, kNone);
  context_.PushWidth(3);
  for (const FCommandList* l : {&list, &arcFirst}) l->DrawPlus(&context_);
  EXPECT_TRUE(Painted(40, 30));
  EXPECT_TRUE(Painted(30, 50));
  EXPECT_FALSE(Painted(20, 30));
  EXPECT_FALSE(Painted(1, 1));
  EXPECT_EQ(CountPainted() < 2 * 3 * 50, true);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(Rendering, MembershipOfTheWaysOfDrawing) {
  FCommandList list;
  AddOpenTriangle(list, 4);
  list.Add(new FLabelCommand(P(500, 500), "label"));
  FDecPolyline corners;
  corners.AddPoint(FDecPoint(100, 100), FALSE);
  corners.AddPoint(FDecPoint(300, 100), FALSE);
  corners.AddPoint(FDecPoint(300, 300), FALSE);
  list.Add(new FPolygonCommand(corners, 0));
  list.Add(new FPolylineCommand(corners, 0));
  context_.PushColours(kRed, kNone, kNone, kNone);
  context_.PushWidth(3);

  // GDI+: the flagged side is left out of outline, fill and hatch; the polygon draws nowhere.
  list.DrawPlus(&context_);
  EXPECT_FALSE(Painted(30, 30));  // on the flagged side
  EXPECT_TRUE(Painted(70, 30));
  EXPECT_FALSE(Painted(20, 90));  // on the polygon
  const int outline = CountPainted();
  list.FillPlus(&context_);
  // The second width is the hatch spacing. Without it nothing would be hatched anyway, and the
  // count below would say nothing about the lone side.
  context_.PushWidths(1, 3);
  list.HatchPlus(&context_);
  context_.PopWidths();
  EXPECT_EQ(CountPainted(), outline);  // a lone side fills and hatches nothing

  // GDI: the stroke, the silhouette and command by command keep it.
  platform::gdi::ClearRecordedCalls(dc_);
  // The GDI path takes the side with flag 4 but no polygon, so (20, 90) stays white until
  // DrawCommands has each command draw itself.
  list.StrokeGdiPath(&context_);
  EXPECT_TRUE(Painted(30, 30));
  EXPECT_EQ(CallsNamed(dc_, {"Polygon", "Polyline"}).size(), 0u);
  EXPECT_EQ(list.DrawSilhouette(&context_), 1);
  EXPECT_EQ(dc_.GetPixel(50, 40), kBlack);
  EXPECT_FALSE(Painted(20, 90));
  const size_t before = PathCalls().size();
  list.DrawCommands(&context_, 1);
  // Each side takes a MoveToEx and a LineTo. Three corners give the polygon three sides, the
  // closing one included, and the polyline two: 4 + 6 + 4 = 14 more calls.
  EXPECT_EQ(PathCalls().size(), before + 2 * 2 + 3 * 2 + 2 * 2);  // two sides, polygon, polyline
  EXPECT_TRUE(Painted(20, 90));

  // A mask pushed on the context leaves out what shares a bit with it, but for the GDI path.
  FCommandList masked;
  masked.Add(new FLineCommand(P(100, 100), P(900, 100), 0x40));
  context_.PushCommandMask(0x40);
  platform::gdi::ClearRecordedCalls(dc_);
  masked.DrawCommands(&context_, 1);
  masked.DrawPlus(&context_);
  EXPECT_TRUE(CallsNamed(dc_, {"LineTo"}).empty());
  EXPECT_FALSE(Painted(50, 90));
  context_.PopCommandMask();
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(Rendering, FiguresCloseAndInsetAsAsked) {
  FCommandList twoFigures;
  twoFigures.Add(new FLineCommand(P(100, 900), P(300, 900), 0));
  twoFigures.Add(new FLineCommand(P(700, 900), P(900, 900), 0));
  context_.PushColours(kRed, kNone, kNone, kNone);
  context_.PushWidth(2);
  twoFigures.DrawPlus(&context_);
  EXPECT_TRUE(Painted(20, 10));
  EXPECT_TRUE(Painted(80, 10));
  EXPECT_FALSE(Painted(50, 10));  // a line starts a figure of its own

  // A square (20, 20) - (80, 80) open on its west side.
  FCommandList square;
  square.Add(new FLineCommand(P(200, 800), P(800, 800), 0));
  square.Add(new FLinetoCommand(P(800, 200), 0));
  square.Add(new FLinetoCommand(P(200, 200), 0));
  // The top side lies on row 20 at width 6. Centred, its ink spans about rows 17 to 22 and touches
  // 18 but not 24; inset, about rows 20 to 25, so 24 but not 18. Flag 2 brings both the inset and
  // the closing west side.
  const struct {
    DWORD plusFlags;
    bool westSide, outside, inside;
  } cases[] = {{1, false, true, false}, {1 | 2, true, false, true}};
  for (const auto& c : cases) {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kRed, kNone, kNone, kNone);
    context.PushWidth(6);
    context.GetPlusContext().PushFlags(c.plusFlags);
    square.DrawPlus(&context);
    EXPECT_EQ(dc.GetPixel(20, 50) != kWhite, c.westSide) << c.plusFlags;
    EXPECT_EQ(dc.GetPixel(50, 18) != kWhite, c.outside) << c.plusFlags;
    EXPECT_EQ(dc.GetPixel(50, 24) != kWhite, c.inside) << c.plusFlags;
    EXPECT_TRUE(dc.GetPixel(50, 20) != kWhite);
  }

  // Fill and hatch always close.
  square.FillPlus(&context_);
  EXPECT_EQ(dc_.GetPixel(30, 50), kRed);
  EXPECT_FALSE(Painted(10, 50));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(Rendering, HatchStaysInsideAndNeedsASpacing) {
  FCommandList square;
  square.Add(new FLineCommand(P(200, 800), P(800, 800), 0));
  square.Add(new FLinetoCommand(P(800, 200), 0));
  square.Add(new FLinetoCommand(P(200, 200), 0));
  context_.PushColours(kBlue, kNone, kNone, kNone);
  context_.PushWidth(1);  // no spacing: nothing, and no endless loop
  square.HatchPlus(&context_);
  EXPECT_EQ(CountPainted(), 0);
  context_.PopWidths();

  for (DWORD style : {0x100u, 0x200u, 0u}) {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kBlue, kNone, kNone, kNone);
    context.PushWidths(1, 6);
    context.GetPlusContext().PushFlags(1 | style);
    square.HatchPlus(&context);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (dc.GetPixel(x, y) == kWhite) continue;
        // The conditional yields the chosen counter itself, not a copy, so the increment lands in
        // it. Rows and columns 20 and 80 count as inside.
        ++(x >= 20 && x <= 80 && y >= 20 && y <= 80 ? inside : outside);
      }
    }
    // A 60 by 60 square with a line every 6 pixels holds about 600 pixels of ink; half of that is
    // asked for, so the exact place of the lines does not matter.
    EXPECT_GT(inside, 60 * 60 / 6 / 2) << style;
    EXPECT_EQ(outside, 0) << style;
    // Vertical lines leave whole columns alone.
    if (style == 0) {
      int bareColumns = 0;
      // Of these 57 columns, lines every 6 pixels touch about ten, or twenty if each blurs over
      // two, so well over 20 stay white.
      for (int x = 22; x < 79; ++x) bareColumns += dc.GetPixel(x, 50) == kWhite ? 1 : 0;
      EXPECT_GT(bareColumns, 20);
    }
  }
  EXPECT_TRUE(ShownSites().empty());
}

// Pixel (50, 50) lies on the centre of a horizontal line through row 50; row 53 only under a
// line at least six pixels wide.
TEST_F(Rendering, TwoToneLinesFollowTheLineMode) {
  FCommandList line;
  line.Add(new FLineCommand(P(100, 500), P(900, 500), 0));
  // Mode 0 draws the outer line alone, 1 the inner alone, -1 both with the inner on top, and 2
  // neither. With 0 the centre is blue, so inner is false although the pixel is painted.
  const struct {
    int mode;
    bool inner, outer;
  } cases[] = {{0, false, true}, {1, true, false}, {-1, true, true}, {2, false, false}};
  for (const auto& c : cases) {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kRed, kBlue, kNone, kNone);
    context.PushWidths(1, 8);
    context.PushLineMode(c.mode);
    line.DrawLines(&context);
    const COLORREF centre = dc.GetPixel(50, 50);
    EXPECT_EQ(GetRValue(centre) > 200 && GetBValue(centre) < 100, c.inner) << c.mode;
    EXPECT_EQ(dc.GetPixel(50, 53) == kBlue, c.outer) << c.mode;
    // What DrawLines pushes for either line it must pop again: colours, widths and mode read as
    // before the call.
    EXPECT_EQ(context.GetColour(), kRed);
    EXPECT_EQ(context.GetSecondColour(), kBlue);
    EXPECT_EQ(context.GetWidth(FALSE), 1);
    EXPECT_EQ(context.GetSecondWidth(FALSE), 8);
    EXPECT_EQ(context.GetLineMode(), c.mode);
  }

  // Equal colours: one line, at the larger width.
  CRecordingDC same(100, 100);
  ROroContext sameContext(&same, &view_, 0);
  sameContext.PushColours(kRed, kRed, kNone, kNone);
  sameContext.PushWidths(2, 8);
  line.DrawLines(&sameContext);
  EXPECT_EQ(same.GetPixel(50, 53), kRed);
}

// A layer's two passes (every outer line, then every inner line) with the lists' paths kept:
// the same pixels as with paths made at each pass; a list that gained a command since is made
// anew.
TEST_F(Rendering, PathsKeptBetweenPassesDrawTheSame) {
  FCommandList triangle;
  AddOpenTriangle(triangle);
  FCommandList line;
  line.Add(new FLineCommand(P(100, 200), P(900, 200), 0));
  // Nothing receives the kept object: its existence during the two passes is the only difference
  // that keep makes. The optional lets it outlast the loop body and still end before the context.
  auto passes = [&](CRecordingDC& dc, bool keep, bool grow) {
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kRed, kBlue, kNone, kNone);
    context.PushWidths(1, 5);
    std::optional<FKeptPlusPaths> kept;
    if (keep) kept.emplace();
    for (int mode = 0; mode < 2; ++mode) {
      context.PushLineMode(mode);
      triangle.DrawLines(&context);
      line.DrawLines(&context);
      context.PopLineMode();
      // The path made for mode 0 lacks this new side from (90, 80) to (90, 90), so the inner pass
      // is right only with a new path.
      if (grow && mode == 0) line.Add(new FLinetoCommand(P(900, 100), 0));
    }
  };
  CRecordingDC made(100, 100), kept(100, 100);
  passes(made, false, false);
  passes(kept, true, false);
  int same = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) same += made.GetPixel(x, y) == kept.GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(same, 100 * 100);
  const COLORREF onLine = kept.GetPixel(50, 80);
  EXPECT_TRUE(GetRValue(onLine) > 200 && GetBValue(onLine) < 100);

  CRecordingDC grown(100, 100);
  // This call changes the shared list for good, so it must follow the two drawings that are
  // compared.
  passes(grown, true, true);
  const COLORREF onNewSide = grown.GetPixel(90, 85);
  EXPECT_TRUE(GetRValue(onNewSide) > 200 && GetBValue(onNewSide) < 100);
}

// Paths kept from one redraw to the next: each redraw gives the pixels of paths made anew,
// after the view moved, after the list's last command was replaced or hidden in place (its
// first command and count unchanged), and under another command mask.
TEST_F(Rendering, PathsKeptBetweenRedrawsFollowTheViewTheListAndTheMask) {
  FCommandList list;
  list.Add(new FLineCommand(P(100, 500), P(900, 500), 0));
  list.Add(new FLinetoCommand(P(900, 100), 0));
  // The store outlives the FKeptPlusPaths objects built on it in redraw, which is how paths reach
  // the next redraw.
  FKeptPlusPaths::Store store;
  const ROroTransform moved(FGridRect(P(0, 900), P(1000, -100)), FScale(10.0), -1);
  auto redraw = [&](CRecordingDC& dc, const ROroTransform& view, DWORD mask, bool keep) {
    ROroContext context(&dc, &view, 0);
    context.PushColours(kRed, kBlue, kNone, kNone);
    context.PushWidths(1, 5);
    context.PushCommandMask(mask);
    std::optional<FKeptPlusPaths> kept;
    if (keep) kept.emplace(store);
    for (int mode = 0; mode < 2; ++mode) {
      context.PushLineMode(mode);
      list.DrawLines(&context);
      context.PopLineMode();
    }
  };
  auto differing = [](CRecordingDC& a, CRecordingDC& b) {
    int count = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    }
    return count;
  };
  auto replaceLast = [&](FCommand* command) {
    // RemoveElement hands the command back and the caller deletes it. The replacement was created
    // while the old one still existed, so it has another address, though the count and the first
    // command are the same.
    delete list.RemoveElement(list.GetAtIndex(1));
    list.Add(command);
  };
  CRecordingDC previous(100, 100);
  redraw(previous, view_, 0, true);
  // Changes stay in the list, so order matters: the fourth step hides the line-to that the third
  // put in, and the fifth replaces it.
  const struct {
    const char* step;
    std::function<void()> change;
    const ROroTransform* view;
    DWORD mask;
  } steps[] = {
      {"the same view again", [] {}, &view_, 0},
      {"the view moved", [] {}, &moved, 0},
      {"the last command replaced", [&] { replaceLast(new FLinetoCommand(P(100, 100), 0)); }, &moved, 0},
      {"the last command hidden", [&] { static_cast<FCommand*>(list.GetAtIndex(1))->AddFlags(4); }, &moved, 0},
      {"another mask", [&] { replaceLast(new FLinetoCommand(P(900, 100), 0x40)); }, &moved, 0x40},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.change();
    CRecordingDC kept(100, 100), made(100, 100);
    // The kept drawing meets a store filled before the change, so a stale path would show up
    // against the drawing made without the store.
    redraw(kept, *step.view, step.mask, true);
    redraw(made, *step.view, step.mask, false);
    EXPECT_EQ(differing(kept, made), 0);
    EXPECT_EQ(differing(kept, previous) == 0, step.view == &view_);
    redraw(previous, *step.view, step.mask, true);
  }
}

TEST_F(Rendering, TwoToneLinesAsGdiPathsAndShifted) {
  FCommandList line;
  line.Add(new FLineCommand(P(100, 500), P(900, 500), 0));
  // Flag 0x20: the GDI path stroked once per line, no anti-aliasing.
  {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, kContextQuick);
    context.PushColours(kRed, kBlue, kNone, kNone);
    context.PushWidths(2, 6);
    line.DrawLines(&context);
    EXPECT_EQ(CallsNamed(dc, {"StrokePath"}).size(), 2u);
    // Without anti-aliasing the colours are exact: width 6 reaches row 52 in blue, width 2 covers
    // row 50 in red.
    EXPECT_EQ(dc.GetPixel(50, 50), kRed);
    EXPECT_EQ(dc.GetPixel(50, 52), kBlue);
    const size_t before = platform::gdi::ObjectTable::Instance().LiveCount();
    line.DrawLines(&context);
    EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), before);
  }
  // Flag 0x10000000 with an offset: the outer line twice, moved right and down by the inner
  // width; the inner line once, moved by the offset.
  for (bool shifted : {false, true}) {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, shifted ? kContextOffset : 0);
    context.PushOffset(FPoint(0, -1), 0);
    context.PushColours(kRed, kBlue, kNone, kNone);
    context.PushWidths(3, 7);
    line.DrawLines(&context);
    // Width 7 centred on row 50 ends at row 53; moved down by the inner width 3 it ends at 56. The
    // offset is pushed in both cases, so the flag alone makes the difference.
    EXPECT_EQ(dc.GetPixel(50, 56) != kWhite, shifted) << shifted;
    EXPECT_TRUE(dc.GetPixel(50, 53) != kWhite);
    EXPECT_EQ(context.GetOffset(FALSE).y, -1);
    EXPECT_EQ(context.GetFlags(), shifted ? kContextOffset : 0u);
  }
}

TEST_F(Rendering, StartCapsReachThePen) {
  FCommandList line;
  line.Add(new FLineCommand(P(300, 500), P(900, 500), 0));
  const struct {
    DWORD caps;
    bool beforeStart;
  } cases[] = {{0x20000, false}, {0x20002, true}};
  int roundPainted = 0;
  for (const auto& c : cases) {
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kRed, kNone, kNone, kNone);
    context.PushWidth(6);
    context.PushCaps(c.caps);
    line.DrawPlus(&context);
    // The line starts at x = 30 and the pen is 6 wide, so a round cap reaches back to about 27 and
    // covers pixel 28; a flat end does not.
    EXPECT_EQ(dc.GetPixel(28, 50) != kWhite, c.beforeStart) << std::hex << c.caps;
    if (c.caps == 0x20002) {
      // Row 45 lies five pixels above the line, beyond the pen's half width of 3, so only a head
      // wider than the pen adds ink here.
      for (int x = 0; x < 100; ++x) roundPainted += dc.GetPixel(x, 45) != kWhite ? 1 : 0;
    }
  }
  // The own start cap: a head wider than the pen, shaped along the first command.
  CRecordingDC dc(100, 100);
  ROroContext context(&dc, &view_, 0);
  context.PushColours(kRed, kNone, kNone, kNone);
  context.PushWidth(6);
  context.PushCaps(0x28100);
  line.DrawPlus(&context);
  int ownPainted = 0;
  for (int x = 0; x < 100; ++x) ownPainted += dc.GetPixel(x, 45) != kWhite ? 1 : 0;
  EXPECT_GT(ownPainted, roundPainted);
  EXPECT_TRUE(dc.GetPixel(70, 50) != kWhite);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(Rendering, SilhouetteNeedsADc) {
  FCommandList triangle;
  AddOpenTriangle(triangle);
  EXPECT_EQ(triangle.DrawSilhouette(&context_), 1);
  // The list has no third side; the fill closes the triangle along row 50, so (50, 40) is black
  // and (50, 60) white.
  EXPECT_EQ(dc_.GetPixel(50, 40), kBlack);
  EXPECT_EQ(dc_.GetPixel(50, 60), kWhite);
  // The stock brush is not left selected.
  EXPECT_NE(::GetCurrentObject(dc_, OBJ_BRUSH), ::GetStockObject(BLACK_BRUSH));

  ROroContext noDc(nullptr, &view_, 0);
  EXPECT_EQ(triangle.DrawSilhouette(&noDc), 0);
  EXPECT_EQ(triangle.DrawSilhouette(nullptr), 0);
  for (ROroContext* none : {&noDc, static_cast<ROroContext*>(nullptr)}) {
    triangle.DrawPlus(none);
    triangle.FillPlus(none);
    triangle.HatchPlus(none);
    triangle.StrokeGdiPath(none);
    triangle.DrawLines(none);
    triangle.DrawCommands(none, 1);
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(Rendering, ARefusedSmoothingModeDrawsNothing) {
  FCommandList triangle;
  AddOpenTriangle(triangle);
  // An indexed image cannot be drawn on: GDI+ is out of memory.
  GBitmap mono(100, 100, PixelFormat1bppIndexed, kNone, 255);
  FImage target(&mono, "mono");
  ROroContext onMono(&dc_, &view_, 0);
  onMono.SetTargetImage(&target);
  onMono.PushColours(kRed, kNone, kNone, kNone);
  // A DC whose handle names nothing.
  CDC gone;
  ROroContext onGone(&gone, &view_, 0);
  onGone.PushColours(kRed, kNone, kNone, kNone);
  // Each context draws twice in a row, yet each site is expected once: an error repeated straight
  // away is not shown again.
  for (ROroContext* context : {&onMono, &onMono, &onGone, &onGone}) triangle.DrawPlus(context);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0506 CmdLst:DrwPlus:E004A", "E0505 CmdLst:DrwPlus:E004B"}));
  EXPECT_EQ(CountPainted(), 0);
}

TEST_F(Rendering, DrawsOnAWorkerThreadUnderALayerMutex) {
  FCommandList triangle;
  AddOpenTriangle(triangle);
  std::mutex layer;
  // Counted again after Join, when the worker's DC and context are gone, so an object left behind
  // shows as a difference.
  const size_t before = platform::gdi::ObjectTable::Instance().LiveCount();
  platform::testing::WorkerThread worker([&] {
    std::lock_guard lock(layer);
    CRecordingDC dc(100, 100);
    ROroContext context(&dc, &view_, 0);
    context.PushColours(kGreen, kBlue, kNone, kNone);
    context.PushWidths(2, 6);
    context.GetPlusContext().PushFlags(1 | 2);
    triangle.DrawPlus(&context);
    triangle.FillPlus(&context);
    triangle.HatchPlus(&context);
    triangle.StrokeGdiPath(&context);
    triangle.DrawSilhouette(&context);
    triangle.DrawLines(&context);
    triangle.DrawCommands(&context, 1);
    // The silhouette comes after the fill and covers its green; the later lines do not pass
    // through this pixel.
    EXPECT_EQ(dc.GetPixel(50, 40), kBlack);
  });
  worker.Join();
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), before);
  EXPECT_TRUE(ShownSites().empty());
}

}  // namespace command_list_rendering_test

namespace command_list_rendering_test {

// A path GDI+ refused to make: every call on it fails.
class RefusedHolder : public GPlusPath {
 public:
  // The null argument leaves the base without a path to work on, so its status is not Ok after a
  // list has used it.
  explicit RefusedHolder(DWORD close) : GPlusPath(close, nullptr) {}
};

TEST_F(Rendering, RefusedCallsAreReportedAtTheirSites) {
  // A label adds no geometry, so with close set only the closing call is left to fail; that is how
  // E003 is reached. Each command passes to the list of its own round.
  const struct {
    FCommand* command;
    DWORD close;
    const char* site;
  } cases[] = {{new FLineCommand(P(100, 100), P(500, 100), 0), 0, "E0505 CmdLst:SetPlusPth:E001B"},
               {new FArcCommand(P(500, 500), P(400, 500), P(600, 500), TRUE, 0), 0, "E0505 CmdLst:SetPlusPth:E002A"},
               {new FCircleCommand(P(500, 500), 100), 0, "E0505 CmdLst:SetPlusPth:E002B"},
               {new FLabelCommand(P(500, 500), "label"), 1, "E0505 CmdLst:SetPlusPth:E003"}};
  for (const auto& c : cases) {
    platform::testing::ResetModalScript();
    FCommandList list;
    list.Add(c.command);
    RefusedHolder holder(c.close);
    list.SetPlusPath(holder, &context_, 0);
    EXPECT_EQ(ShownSites(), std::vector<std::string>{c.site});
    EXPECT_NE(holder.GetLastStatus(), Ok);
  }

  // A DC whose handle names nothing refuses the path, the fill, the clip and the brush.
  platform::testing::ResetModalScript();
  FCommandList triangle;
  AddOpenTriangle(triangle);
  CDC gone;
  ROroContext onGone(&gone, &view_, 0);
  onGone.PushColours(kRed, kNone, kNone, kNone);
  onGone.PushWidths(1, 5);
  triangle.SetGdiPath(&onGone, TRUE);
  triangle.FillPlus(&onGone);
  triangle.HatchPlus(&onGone);
  EXPECT_EQ(triangle.DrawSilhouette(&onGone), 0);
  // SetGDIPth:E001 stands twice because DrawSilhouette builds its path through SetGdiPath: that
  // failure is reported first, then its own. Other sites lie between the two, so the second does
  // not count as a repeat.
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0505 CmdLst:SetGDIPth:E001", "E0505 CmdLst:FillPlus:E001",
                                                    "E0505 CmdLst:HatchPlus:E002", "E0505 CmdLst:SetGDIPth:E001",
                                                    "E0505 CmdLst:DrwSlhuet:E001A"}));
}

}  // namespace command_list_rendering_test
