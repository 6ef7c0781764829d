// The flight tool bar: its entries and boxes, the setting that shows it, the buttons painted
// in layer colours, the replay blink, the hints that repaint buttons and the pointer hint.
#include "app/flight_tool_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bar_test_fixture.h"
#include "app/tool_bar_boxes.h"
#include "foundation/colour.h"
#include "foundation/flags_item.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/testing/modal_script.h"
#include "platform/win/system_metrics.h"

namespace {

using bar_testing::BarFixture;
using bar_testing::MasterViewStandIn;
using platform::testing::WindowSnapshot;

// Only red lies above 128, so only the red channel of this colour changes between a button that is
// up and one that is down.
constexpr COLORREF kFlightRed = RGB(200, 60, 40);
constexpr COLORREF kPhotoGreen = RGB(128, 144, 32);  // the photo icon's tiles

// A bar whose document runs the given activity, and which notes the buttons each paint
// covers.
class ProbedToolBar : public FFlightToolBar {
 public:
  int GetActiveProcessKind() const override { return kind; }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_PAINT) {
      // The update region has to be read before the base class handles the message, because
      // painting validates the window and empties it.
      HRGN region = ::CreateRectRgn(0, 0, 0, 0);
      ::GetUpdateRgn(m_hWnd, region, FALSE);
      std::vector<int> covered;
      for (int i = 0; i < GetCount(); ++i) {
        const FPoint centre = GetButtonRect(i).Centre();
        // A button counts as covered when its centre lies in the region; separators have id 0 and
        // are left out.
        if (GetItemID(i) != 0 && ::PtInRegion(region, centre.x, centre.y)) covered.push_back(i);
      }
      ::DeleteObject(region);
      // Paints that cover no button, such as one for a strip of the bar's edge, are not noted.
      if (!covered.empty()) painted.push_back(covered);
    }
    return FFlightToolBar::OnWndMsg(message, wParam, lParam, result);
  }
  int kind = 0;
  std::vector<std::vector<int>> painted;
};

class FlightToolBars : public BarFixture {
 protected:
  FlightToolBars() {
    // The result is kept so that the destructor shuts GDI+ down only when it was started here.
    started_ = app_.StartGdiPlus();
    document_.BuildSymbolShapes();
    // These are the six colour ids the overlays ask for. Apart from 3 they follow a pattern, so
    // that 4 becomes (40, 100, 200) and each can be told from the others.
    for (LONG id : {3, 4, 7, 8, 11, 12}) document_.SetColour(id, id == 3 ? kFlightRed : RGB(10 * id, 100, 200));
  }
  ~FlightToolBars() override {
    if (started_) app_.ShutdownGdiPlus();
  }
  // Where the pixel (x, y) of the button's image shows.
  static POINT ImagePixel(const FFlightToolBar& bar, UINT command, int x, int y) {
    const FRect button = bar.GetButtonRect(bar.CommandToIndex(command));
    // The image begins 4 pixels inside the button, half of the 8 that a button of 33 leaves around
    // an image of 25.
    return POINT{button.left + 4 + x, button.top + 4 + y};
  }
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static int CountColour(const WindowSnapshot& shot, const RECT& r, COLORREF colour) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) n += shot.At(x, y) == colour;
    return n;
  }
  static int CountDark(const WindowSnapshot& shot, const RECT& r) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        const COLORREF c = shot.At(x, y);
        // The comparison applies to the whole sum, so a pixel adds 1 when its three channels
        // together stay below 250, which takes in text but not the grey backgrounds.
        n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 250;
      }
    return n;
  }
  // A bordered box's client area in its snapshot, which starts at the window's corner.
  static RECT Interior(const CWnd& box) {
    RECT r;
    box.GetClientRect(&r);
    // The client rectangle starts at 0, 0 while the snapshot includes the border, so everything
    // moves by the border's one pixel.
    r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    return r;
  }
  // The mean column of the dark pixels from the column on.
  static double DarkCentre(const WindowSnapshot& shot, const RECT& r, LONG from) {
    double sum = 0;
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = std::max(from, r.left); x < r.right; ++x) {
        const COLORREF c = shot.At(x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 250) {
          sum += x;
          ++n;
        }
      }
    // Without dark pixels the result is 0, which lies left of any searched column and makes a
    // comparison fail visibly.
    return n ? sum / n : 0;
  }

  BOOL started_ = FALSE;
};

TEST_F(FlightToolBars, CreateMakesTheTwentyOneEntriesAndTheSettingShowsTheBar) {
  ProbedToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  ASSERT_EQ(bar.GetCount(), 21);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(bar.GetItemID(i), FFlightToolBar::kButtons[i]) << i;
    EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_SEPARATOR) != 0, FFlightToolBar::kButtons[i] == 0) << i;
  }
  EXPECT_EQ(bar.GetButtonSize().cx, 33);
  EXPECT_EQ(bar.GetButtonSize().cy, 33);
  EXPECT_EQ(bar.GetImageSize().cx, 25);
  EXPECT_EQ(bar.GetDlgCtrlID(), 0xE800);
  EXPECT_TRUE(bar.IsWindowVisible()) << "the setting is missing";
  EXPECT_EQ(bar.GetBarStyle() & (CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM),
            CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM);
  EXPECT_EQ(bar.GetReplayBlink(), 1u);

  // Only the lowest bit of the setting counts, which is why 2 hides the bar and 3 shows it.
  for (const auto& [setting, visible] : {std::pair{"0", false}, {"1", true}, {"2", false}, {"3", true}}) {
    UseProfile(std::string("[SETTINGS]\nToolBar=") + setting + "\n");
    FFlightToolBar other;
    ASSERT_TRUE(other.Create(&frame_));
    EXPECT_EQ(other.IsWindowVisible() != FALSE, visible) << setting;
  }

  FFlightToolBar orphan;
  EXPECT_FALSE(orphan.Create(nullptr));
  // A failed Create reports through a message box, so the last text shown must carry the tag of
  // the window step and not that of the strip or the buttons.
  const std::vector<std::string> texts = ShownTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().find("FliToolBar:Crt:E001A"), std::string::npos) << texts.back();
}

TEST_F(FlightToolBars, TheBoxesStandInWidenedSeparatorsWithTheirTips) {
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  CClientDC dc(nullptr);
  ::SelectObject(dc.GetSafeHdc(), bar.GetTextFont());
  struct Box {
    CWnd* box;
    int separator;
    const char* sample;
    const char* tip;
  };
  // The samples are those the bar gives its boxes with two more spaces, which is the extra room a
  // widened separator has beyond the sample text.
  for (const Box& b : {Box{bar.GetScaleBox(), 9, "9999.99WWW  ", ""}, Box{bar.GetLayerBox(), 17, " Waypoints   ", "Active Map Layer"}}) {
    const FRect separator = bar.GetButtonRect(b.separator);
    EXPECT_EQ(separator.right - separator.left, dc.GetTextExtent(b.sample).cx) << b.sample;
    RECT placed;
    b.box->GetWindowRect(&placed);
    ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<LPPOINT>(&placed), 2);
    // The box is compared in the bar's client coordinates and stands 2 pixels inside its separator
    // on each side.
    EXPECT_EQ(FRect(placed), FRect(separator).Inflate(-2, -2)) << b.sample;
    const POINT inside{(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
    EXPECT_EQ(std::string(bar.GetToolTipText(inside)), b.tip);
    // The cast holds because both boxes are text controls; the loop keeps them as plain windows
    // only to treat them alike.
    EXPECT_EQ(static_cast<FTextControl*>(b.box)->GetDrawFormat(), 0x8025u);
  }
  EXPECT_EQ(bar.GetScaleBox()->GetDlgCtrlID(), 10262);
  EXPECT_EQ(bar.GetLayerBox()->GetDlgCtrlID(), 368);
}

TEST_F(FlightToolBars, TheScaleBoxShowsTheModeIconUnlessTheModeIsAuto) {
  FChart chart("South");
  chart.SetId(1);  // with photographs
  document_.SetCurrentChart(&chart);
  MasterViewStandIn master;
  ASSERT_TRUE(master.CreateEx(0, nullptr, "", WS_CHILD, RECT{0, 0, 10, 10}, &frame_, 4242));
  master.map.SetMapTransform(ROroTransform(FGridRect(FDecPoint(0, 0), 1000, 1000), FScale(16.0), 1));
  MakeReady();
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  FScaleWindow& box = *bar.GetScaleBox();
  const RECT client = Interior(box);
  const LONG side = client.bottom - client.top;
  // The icon's place: a square as high as the client area at its left end, drawn in by 2 pixels to
  // stay clear of the edges.
  const RECT square{client.left + 2, client.top + 2, client.left + side - 2, client.bottom - 2};

  ASSERT_TRUE(document_.SelectBackdropMode(kBackdropAuto));
  WindowSnapshot shot = Shown(box.m_hWnd);
  EXPECT_EQ(CountColour(shot, square, kPhotoGreen), 0) << "no icon";
  EXPECT_GT(CountDark(shot, client), 10) << "the scale's text";
  // Measured from the same column as the later value, right of the square, so the two differ only
  // by where the text is centred.
  const double wholeBox = DarkCentre(shot, client, client.left + side);

  ASSERT_TRUE(document_.SelectBackdropMode(kBackdropPhoto));
  ::InvalidateRect(box.m_hWnd, nullptr, TRUE);
  shot = Shown(box.m_hWnd);
  ::UpdateWindow(bar.m_hWnd);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(frame_.m_hWnd, std::string(folder) + "/flight_tool_bar.png");
  EXPECT_GT(CountColour(shot, square, kPhotoGreen), 10) << "the photo icon";
  const double afterIcon = DarkCentre(shot, client, client.left + side);
  // With an icon the text has the room from the square's right edge to 2 pixels before the end,
  // and its dark pixels should balance around the middle of that. The tolerance of 3 allows for
  // digits of uneven weight.
  EXPECT_NEAR(afterIcon, (client.left + side + client.right - 2) / 2.0, 3) << "centred after the square";
  EXPECT_GT(afterIcon, wholeBox + 5);
  // The chart is a local object while the document belongs to the fixture, so the document must
  // let go of it before the test ends.
  document_.SetCurrentChart(nullptr);
}

TEST_F(FlightToolBars, TheActiveLayerBoxNamesTheLayerOnGreyWhileItShows) {
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  FToolbarInspect& box = *bar.GetLayerBox();
  const RECT client = Interior(box);
  WindowSnapshot shot = Shown(box.m_hWnd);
  // The pixel at 1, 1 is the first one inside the border, where no text reaches, so it shows the
  // background alone.
  EXPECT_EQ(shot.At(1, 1), GetSysColor(COLOR_BTNFACE)) << "not ready";
  EXPECT_EQ(CountDark(shot, client), 0) << "no name before the frame is ready";

  MakeReady();
  ::InvalidateRect(box.m_hWnd, nullptr, TRUE);
  shot = Shown(box.m_hWnd);
  EXPECT_EQ(std::string(box.GetTextCopy()), "Waypoints");
  EXPECT_EQ(shot.At(1, 1), RGB(0xE0, 0xE0, 0xE0));
  EXPECT_GT(CountDark(shot, client), 10);

  // The layer stays the active one; hiding it is enough to take the box back to the plain button
  // face.
  document_.FindLayer(kLayerWaypoints)->SetFlags(ROroDocument::kLayerHidden);
  ::InvalidateRect(box.m_hWnd, nullptr, TRUE);
  EXPECT_EQ(Shown(box.m_hWnd).At(1, 1), GetSysColor(COLOR_BTNFACE)) << "the layer is hidden";
}

TEST_F(FlightToolBars, ButtonsTakeTheirLayersColours) {
  // Colour 3's dominant hue (200, 60, 0), its red raised by 5/2 of its excess (at most 255),
  // by 5/3 while the button is down.
  MakeReady();
  ProbedToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  EXPECT_EQ(bar.GetButtonColour(3, FALSE), RGB(255, 60, 0));
  EXPECT_EQ(bar.GetButtonColour(3, TRUE), RGB(248, 60, 0));
  document_.SetColour(5, RGB(150, 140, 20));
  // Blue, the smallest channel, drops to 0 in the hue. Red 150 has an excess of 22 and gains 55
  // for 183; green 140 has an excess of 12 and gains 30 for 158.
  EXPECT_EQ(bar.GetButtonColour(5, FALSE), RGB(183, 158, 0));

  const POINT olive = ImagePixel(bar, 32865, 12, 5);  // the Import image's olive glider
  WindowSnapshot shot = Shown(bar.m_hWnd);
  EXPECT_EQ(shot.At(olive.x, olive.y), RGB(255, 60, 0));
  const POINT position = ImagePixel(bar, 32843, 12, 5);
  EXPECT_EQ(shot.At(position.x, position.y), RGB(255, 60, 0)) << "Flight Position too";
  // Only the exact button colour is counted here, which the shape of size 20 has in plenty.
  EXPECT_GT(CountColour(shot, bar.GetButtonRect(bar.CommandToIndex(32866)), RGB(255, 60, 0)), 20)
      << "the flight shape over Open";
  int reddish = 0;
  const FRect logbook = bar.GetButtonRect(bar.CommandToIndex(32875));
  // The shape over Logbook is only 9 wide, so a range of reds is accepted to let its blended edge
  // pixels count as well.
  for (LONG y = logbook.top; y < logbook.bottom; ++y)
    for (LONG x = logbook.left; x < logbook.right; ++x)
      reddish += GetRValue(shot.At(x, y)) > 180 && GetGValue(shot.At(x, y)) < 120 && GetBValue(shot.At(x, y)) < 90;
  EXPECT_GT(reddish, 5) << "a small one over Logbook";

  bar.SetButtonStyle(0, TBBS_CHECKED);
  shot = Shown(bar.m_hWnd);
  // The pixel is looked for one to the right and one down, as the image of a button that is down
  // is shifted by that much. Red is now 128 + 72 * 5 / 3 = 248.
  EXPECT_EQ(shot.At(olive.x + 1, olive.y + 1), RGB(248, 60, 0)) << "down: moved and less bright";
}

TEST_F(FlightToolBars, AMissingShapeIsReportedAndLeavesTheImage) {
  bar_testing::BarDocument bare;  // no symbol shapes
  bare.SetColour(3, kFlightRed);
  app_.SetDefaultDocument(&bare);
  child_.SetDocument(&bare);
  // With an active child the frame counts as ready; otherwise the paint would leave out the
  // overlays and no shape would be asked for.
  frame_.active = &child_;
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  const WindowSnapshot shot = Shown(bar.m_hWnd);
  const std::vector<std::string> texts = ShownTexts();
  // Several buttons ask for a shape in one paint, so the text is searched for among all the boxes
  // and not expected to be the only one.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "E0501  Logic error detected at: 'FliToolBar:RdrwBtn:E001'"),
            texts.end());
  const POINT folder = ImagePixel(bar, 32866, 12, 15);  // inside the Open image's folder
  // The folder's own colour shows that the symbol was left out and the strip's image stayed as it
  // was.
  EXPECT_EQ(shot.At(folder.x, folder.y), RGB(128, 96, 0));
  // The document used here is a local object, so the application gets the fixture's one back
  // before it is destroyed.
  app_.SetDefaultDocument(&document_);
}

TEST_F(FlightToolBars, ALayerColourHintRepaintsThatLayersButtons) {
  ProbedToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  ::UpdateWindow(bar.m_hWnd);
  // The first full paint has been forced out by now; dropping its record leaves only the paints
  // caused by hints.
  bar.painted.clear();
  const auto index = [&bar](UINT command) { return bar.CommandToIndex(command); };
  // Four layers are announced, but only three paints are expected: one of the layers has no
  // buttons here and must not cause any. Each message paints before it returns, so the records
  // stay separate and in order.
  for (LPARAM layer : {LPARAM{9346}, LPARAM{9348}, LPARAM{9349}, LPARAM{9350}}) bar.SendMessage(WM_POST_UPDATE_HINT, 18, layer);
  bar.SendMessage(WM_POST_UPDATE_HINT, 19, 9346);  // another hint
  // The five flight buttons come in one record, which shows they were painted together. The probe
  // walks the bar from the left, so each record lists its indices in rising order.
  EXPECT_EQ(bar.painted,
            (std::vector<std::vector<int>>{{index(32865), index(32866), index(32875), index(32843), index(32834)},
                                           {index(32882)},
                                           {index(32881)}}));
}

TEST_F(FlightToolBars, TheReplayButtonBlinksOnlyWhileAReplayRunsAndItIsDown) {
  MakeReady();
  ProbedToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  const int replay = bar.CommandToIndex(32834);
  const FRect button = bar.GetButtonRect(replay);
  // Two pixels from the corner is still within the margin of 4 around the image, so this point
  // shows the button's background.
  const POINT face{button.left + 2, button.top + 2};
  const POINT triangle = ImagePixel(bar, 32834, 10, 12);  // white in the strip
  // The two brightnesses the bar uses: 192 while the blink flag is 1, its starting value, and 240
  // while it is 0.
  const COLORREF dim = FColour(kFlightRed, 255).VaryBrightness(192);
  const COLORREF bright = FColour(kFlightRed, 255).VaryBrightness(240);

  // The replay's kind alone is not enough, as the next check shows with the button still up.
  bar.kind = 3;
  EXPECT_FALSE(bar.IsButtonDown(32834));
  EXPECT_EQ(Shown(bar.m_hWnd).At(face.x, face.y), GetSysColor(COLOR_BTNFACE)) << "not down";
  bar.SetButtonStyle(replay, TBBS_CHECKED);
  EXPECT_TRUE(bar.IsButtonDown(32834));
  // A command without a button has no index and simply counts as not down.
  EXPECT_FALSE(bar.IsButtonDown(4242));
  WindowSnapshot shot = Shown(bar.m_hWnd);
  EXPECT_EQ(shot.At(face.x, face.y), dim);
  // The triangle has moved by one pixel with the button. It is white in the strip, the same as the
  // system's highlight colour, and is therefore coloured along with the background.
  EXPECT_EQ(shot.At(triangle.x + 1, triangle.y + 1), dim) << "the highlight too";
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(bar.m_hWnd, std::string(folder) + "/flight_tool_bar_replay.png");
  bar.ToggleReplayBlink();
  EXPECT_EQ(bar.GetReplayBlink(), 0u);
  // The snapshot is taken without invalidating anything, so it shows the new brightness only if
  // the toggle painted by itself.
  EXPECT_EQ(platform::testing::SnapshotWindow(bar.m_hWnd).At(face.x, face.y), bright) << "updated at once";
  bar.ToggleReplayBlink();
  EXPECT_EQ(platform::testing::SnapshotWindow(bar.m_hWnd).At(face.x, face.y), dim);
  // Two toggles have brought the flag back to 1, so the stop has something to change and must end
  // on the bright state.
  bar.StopReplayBlink();
  EXPECT_EQ(bar.GetReplayBlink(), 0u);
  EXPECT_EQ(platform::testing::SnapshotWindow(bar.m_hWnd).At(face.x, face.y), bright);

  bar.kind = 0;
  // Changing the kind tells the bar nothing, so the button has to be invalidated by hand. It is
  // still checked, which leaves the kind as the only reason for the plain face.
  bar.InvalidateButton(replay);
  EXPECT_EQ(Shown(bar.m_hWnd).At(face.x, face.y), GetSysColor(COLOR_BTNFACE))
      << "no replay running";
}

TEST_F(FlightToolBars, ThePointerOverTheBarTellsTheViewsWhileTheApplicationIsActive) {
  ProbedToolBar bar;
  ASSERT_TRUE(bar.Create(&frame_));
  MakeReady();
  // The frame is ready at this point, so an empty list of hints can only come from the application
  // not being active.
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(view_.hints.empty()) << "the application is not active";
  frame_.SendMessage(WM_ACTIVATEAPP, TRUE, 0);
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // One move gives exactly one update, with hint 0.
  EXPECT_EQ(view_.hints, (std::vector<LPARAM>{0}));
  // The application stays active and only the child is taken away, so the unchanged count shows
  // that readiness is tested separately.
  frame_.active = nullptr;
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(view_.hints.size(), 1u) << "not ready";
}

}  // namespace
