// Statics, text windows and geopoint windows, on real windows: what they
// record and store, and what each paints (read from
// the recording DC and from the window as it shows).
#include "ui/static.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/colour_list.h"
#include "graphics/application.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "ui/geopoint_window.h"
#include "ui/text_window.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kStatics =
    "dialog\t912\t0\t0\t200\t100\tWS_POPUP|WS_VISIBLE\n"
    "control\tStatic\t40\t5\t5\t60\t10\tWS_CHILD|WS_VISIBLE|SS_LEFT\tHeading\n";

class Statics : public DialogFromText {
 protected:
  Statics() : DialogFromText(kStatics) {}
};

TEST_F(Statics, SubclassingWithoutADialogRecordsNothing) {
  FStatic none;
  // Without a dialog the mode asked for, 12, is not recorded and stays 0.
  EXPECT_FALSE(none.SubclassItem(40, nullptr, 12));
  EXPECT_EQ(none.m_hWnd, nullptr);
  EXPECT_EQ(none.GetAlignment().GetMode(), 0);
  EXPECT_TRUE(none.GetAlignment().GetWindowRect().IsUndefined());

  FStatic heading;
  EXPECT_TRUE(heading.SubclassItem(40, &dialog_, 12));
  EXPECT_EQ(heading.GetAlignment().GetMode(), 12);
  EXPECT_FALSE(heading.GetAlignment().GetWindowRect().IsUndefined());

  FStatic missing;  // no such item: true all the same, the alignment undefined
  EXPECT_TRUE(missing.SubclassItem(41, &dialog_, 3));
  EXPECT_TRUE(missing.GetAlignment().GetWindowRect().IsUndefined());
}

TEST_F(Statics, TextWindowColoursComeFromTheFrontOfTheList) {
  FTextWindow window;
  ASSERT_TRUE(window.Create(50, RECT{10, 40, 110, 60}, &dialog_, "12.3 km"));
  // The object already has a window, so a second Create fails and must leave the first text in
  // place.
  EXPECT_FALSE(window.Create(51, FRect(), &dialog_, "lost"));
  EXPECT_EQ(window.GetTextCopy(), "12.3 km");

  // An empty list gives the defaults: black text, white background, black frame.
  window.SetText("40.0 km", FColourList(), FALSE);
  EXPECT_EQ(window.GetTextColour(), 0u);
  EXPECT_EQ(window.GetBackColour(), 0xFFFFFFu);
  EXPECT_EQ(window.GetFrameColour(), 0u);
  FColourList one;
  // A single colour changes the text only; background and frame keep their defaults.
  one.AddColour(RGB(0, 0, 200), 255);
  window.SetText("41.0 km", one, TRUE);
  EXPECT_EQ(window.GetTextColour(), RGB(0, 0, 200));
  EXPECT_EQ(window.GetBackColour(), 0xFFFFFFu);
  EXPECT_EQ(window.GetFrameColour(), 0u);
  FColourList three;
  // Three colours are taken in the order text, background, frame: white on green within red.
  for (COLORREF c : {RGB(255, 255, 255), RGB(0, 100, 0), RGB(200, 0, 0)}) three.AddColour(c, 255);
  window.SetText("WWWW", three, TRUE);

  // The window was made from 10,40 to 110,60, which is 100 by 20 pixels, so 99,19 is its bottom
  // right corner.
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(window.m_hWnd);
  ASSERT_EQ(shot.width, 100);
  EXPECT_EQ(shot.At(0, 10), RGB(200, 0, 0)) << "frame";
  EXPECT_EQ(shot.At(99, 19), RGB(200, 0, 0));
  EXPECT_EQ(shot.At(3, 3), RGB(0, 100, 0)) << "background";
  int white = 0;
  // One pure white pixel is enough, as smoothed letter edges may have mixed colours. The pixels
  // from 3 to 19 must all be background, which tells centred text from text set at the left.
  for (int x = 30; x < 70; ++x) white += shot.At(x, 10) == RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GT(white, 0) << "the text at the centre";
  for (int x = 3; x < 20; ++x) EXPECT_EQ(shot.At(x, 10), RGB(0, 100, 0)) << "nothing at the left, x " << x;
}

TEST_F(Statics, GeopointWindowShowsSenseLettersAndValuesWithABlankAfterTheDegreeSign) {
  CString letter, rest;
  // 51.5 is 51 degrees and 0.5 * 60 = 30 minutes. The letter passed in names the axis and the sign
  // picks the side, so 'E' with -1.25 gives W and 1 degree 15 minutes, without a minus sign.
  SplitCoordinateText('N', 51.5, letter, rest);
  EXPECT_EQ(letter, "N");
  EXPECT_EQ(rest, "51\xC2\xB0 30.000'");
  SplitCoordinateText('E', -1.25, letter, rest);
  EXPECT_EQ(letter, "W");
  EXPECT_EQ(rest, "1\xC2\xB0 15.000'");

  FGeopointWindow window;
  ASSERT_TRUE(window.SubclassItem(40, &dialog_, FGeoPoint(51.5, -1.25)));
  EXPECT_DOUBLE_EQ(window.GetGeoPoint().GetLatitude(), 51.5);
  CRecordingDC dc(200, 40);
  window.Paint(&dc);
  std::vector<std::string> texts;
  // The recorded texts keep their quotes, and their order is the drawing order: latitude letter
  // and value, then longitude.
  for (const auto& call : CallsNamed(dc.GetSafeHdc(), "DrawText")) texts.push_back(call.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"\"N\"", "\"51\xC2\xB0 30.000'\"", "\"W\"", "\"1\xC2\xB0 15.000'\""}));

  // One undefined coordinate suppresses both texts, even though the latitude is still valid.
  window.SetPoint(FGeoPoint(51.5, kUndefinedDecCoordinate));
  CRecordingDC empty(200, 40);
  window.Paint(&empty);
  EXPECT_TRUE(CallsNamed(empty.GetSafeHdc(), "DrawText").empty());
  EXPECT_EQ(CallsNamed(empty.GetSafeHdc(), "FillRect").size(), 1u) << "only the background";
}

}  // namespace
