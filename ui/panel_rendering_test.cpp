// A panel as the replay builds one, as it shows: a container holding a collapsible section with
// a text window inside, a pair of linked sliders and a geopoint window, read at interior points.
// With SKORVELAN_SAVE_PNG set to a folder the panel is also written there as panel.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/colour_list.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "ui/clam_window.h"
#include "ui/container_window.h"
#include "ui/geopoint_window.h"
#include "ui/slider.h"
#include "ui/text_window.h"
#include "ui/ui_test_support.h"

namespace {

// Tab-separated fields: a control line gives class, id, x, y, width, height and styles. The ids
// 60, 61 and 40 must match the SubclassItem calls in the test.
const char* const kPanel =
    "dialog\t914\t0\t0\t240\t150\tWS_POPUP|WS_VISIBLE\n"
    "control\tmsctls_trackbar32\t60\t5\t80\t150\t18\tWS_CHILD|WS_VISIBLE|TBS_AUTOTICKS|TBS_ENABLESELRANGE\n"
    "control\tmsctls_trackbar32\t61\t5\t100\t150\t18\tWS_CHILD|WS_VISIBLE|TBS_AUTOTICKS|TBS_ENABLESELRANGE\n"
    "control\tStatic\t40\t165\t80\t70\t22\tWS_CHILD|WS_VISIBLE\n";

std::vector<COLORREF> Inside(const platform::testing::WindowSnapshot& shot, const FRect& r) {
  return Region(shot, r.left, r.top, r.right, r.bottom);
}

// Positions come back relative to the dialog, the same origin the snapshot's pixels are read from.
FRect RectIn(CWnd* window, CWnd* dialog) { return FWindow(window).GetRectRelativeTo(dialog); }

TEST(Panel, ShowsTheSectionTheSlidersAndThePoint) {
  FApplication app;
  AnswerErrorBoxes();
  platform::DialogTemplate dialogTemplate = platform::testing::TemplateFromText(kPanel);
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));

  FContainerWindow panel;
  // Only 12 high at first (8 to 20). A child window is clipped to its parent, so the checks on the
  // text and the icon also prove that the panel grew with its content.
  ASSERT_TRUE(panel.Create("", WS_CHILD | WS_VISIBLE, RECT{8, 8, 248, 20}, &dialog, 70, 0));
  FClamWindow section;
  ASSERT_EQ(section.Create(71, &panel, RECT{0, 0, 240, 100}), 1);
  FTextWindow distance;
  ASSERT_TRUE(distance.Create(72, RECT{0, 0, 240, 30}, &section.GetContent(), ""));
  FColourList colours;
  // As the pixel checks below show, the order is text (white), background (blue), frame (red).
  for (COLORREF c : {RGB(255, 255, 255), RGB(0, 90, 160), RGB(200, 0, 0)}) colours.AddColour(c, 255);
  distance.SetText("Task 312.4 km", colours, FALSE);
  // Built from the inside out: the section is fitted to its filled content before the panel takes
  // it, so the panel stacks a section that already has its height.
  section.GetContent().AddVertical(&distance);
  section.FitToContents();
  panel.AddVertical(&section);

  FSlider start, end;
  ASSERT_TRUE(start.SubclassItem(60, &dialog, 0));
  ASSERT_TRUE(end.SubclassItem(61, &dialog, 0));
  // Each slider's group gets the other's id, which links the pair in both directions.
  start.GetGroup().AddValue(61);
  end.GetGroup().AddValue(60);
  ASSERT_TRUE(start.ConfigureForRange(FIntegerRange(0, 7200), 1800));
  ASSERT_TRUE(end.ConfigureForRange(FIntegerRange(0, 7200), 5400));
  // Both sliders show the same selection, 1800 to 5400, which runs from the start slider's value
  // to the end slider's.
  start.SetSelection(FIntegerRange(1800, 5400), TRUE);
  end.SetSelection(FIntegerRange(1800, 5400), TRUE);
  FGeopointWindow point;
  ASSERT_TRUE(point.SubclassItem(40, &dialog, FGeoPoint(51.5, -1.25)));
  // Messages still waiting, paints among them, are handled before the picture is taken.
  platform::testing::ProcessPendingMessages();

  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog.m_hWnd);
  ASSERT_GT(shot.width, 0);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(dialog.m_hWnd, std::string(folder) + "/panel.png");

  const FRect box = RectIn(&distance, &dialog);
  EXPECT_EQ(shot.At(box.left, box.top + 10), RGB(200, 0, 0)) << "the text window's frame";
  // Three pixels in from both edges is past the frame, and still outside the region searched for
  // text below.
  EXPECT_EQ(shot.At(box.left + 3, box.top + 3), RGB(0, 90, 160)) << "its background";
  // A count of pixels, not an exact picture, so the check does not hang on the precise shape of
  // the glyphs.
  EXPECT_GT(Count(Inside(shot, FRect(box.left + 40, box.top + 5, box.right - 40, box.bottom - 5)), RGB(255, 255, 255)),
            20)
      << "its text";
  const FRect button = RectIn(&section.GetButton(), &dialog);
  EXPECT_GE(button.top, box.bottom) << "the strip below the content";
  EXPECT_GT(
      Count(Inside(shot, FRect(button.left + 3, button.top + 3, button.right - 3, button.bottom - 3)), RGB(0, 0, 0)), 5)
      << "the open icon";

  const FRect geo = RectIn(&point, &dialog);
  EXPECT_EQ(shot.At(geo.left + 1, geo.top + 1), GetSysColor(COLOR_BTNFACE));
  // The point takes two rows, latitude above the middle and longitude below. 51.5 reads 51°
  // 30.000' N, as 0.5 * 60 = 30; -1.25 is negative and so west, 1° 15.000' W.
  const int middle = (geo.top + geo.bottom) / 2;
  EXPECT_GT(CountDark(Inside(shot, FRect(geo.left + 4, geo.top, geo.left + 16, middle))), 5) << "N";
  EXPECT_GT(CountDark(Inside(shot, FRect(geo.right - 40, geo.top, geo.right - 4, middle))), 10) << "51° 30.000'";
  EXPECT_GT(CountDark(Inside(shot, FRect(geo.left + 4, middle, geo.left + 16, geo.bottom))), 5) << "W";
  EXPECT_GT(CountDark(Inside(shot, FRect(geo.right - 40, middle, geo.right - 4, geo.bottom))), 10) << "1° 15.000'";
  // An empty strip here shows that the letters and the right-hand figures stay in separate
  // columns.
  EXPECT_EQ(CountDark(Inside(shot, FRect(geo.left + 20, geo.top, geo.left + 40, geo.bottom))), 0) << "nothing between";
}

}  // namespace
