// The "Airspace Transits" dialog: its rows with their zone thumbnails, the "< none >" row of a
// flight without transits, no dialog without an analysis, and View.
#include "airspace_ui/airspace_transit_dialog.h"
#include "airspace/flight_transits.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/transit_test_support.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "shell/main_frame_test_support.h"
#include "ui/dialog_test_support.h"
#include "ui/window_helpers.h"

namespace {

class TransitDialogTest : public TransitTest {
 protected:
  void SetUp() override {
    TransitTest::SetUp();
    main_ = std::make_unique<platform::testing::MainWindowStandIn>(&app);
  }
  void TearDown() override {
    main_.reset();
    TransitTest::TearDown();
  }
  // Runs the dialog with the steps once it shows; Cancel ends it when they did not.
  static int Run(FAirspaceTransitDialog& dialog, std::function<void(HWND)> steps) {
    // The script has to be in place before DoModal, which returns only once the dialog has ended.
    // When a step ends the dialog itself, as View does, that result stands and the IDCANCEL
    // returned here changes nothing.
    platform::testing::WhenNextDialogStarts([steps](HWND window) {
      steps(window);
      return IDCANCEL;
    });
    return static_cast<int>(dialog.DoModal());
  }
  static std::vector<std::string> Rows(HWND window) {
    std::vector<std::string> rows;
    HWND list = ::GetDlgItem(window, FTableDialog::kListItem);
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
      // LB_GETTEXT takes no buffer length, so the rows of these tests must stay shorter than 256
      // characters.
      char text[256] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  // The reply holds the button's id in its low word and a flag in its high word, so only the low
  // word may be compared.
  static LONG DefaultButton(HWND dialog) { return LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)); }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }
  // Writes a picture only when the environment variable names a folder; an ordinary run leaves no
  // file behind.
  static void SavePng(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }

  // Held by pointer so that a test can drop it early and put a frame in its place.
  std::unique_ptr<platform::testing::MainWindowStandIn> main_;
};

TEST_F(TransitDialogTest, EachTransitIsARowWithItsZonesThumbnail) {
  AddSquare("ALPHA", airspace_types::kCta, 1050, 0, 7000);
  AddSquare("W", FTransitResult::kWindowType, 3050, 0, 2000);
  CFlight& flight = Fly(Line(100, 100));
  MakeTransitAnalysis(flight);
  FAirspaceTransitDialog dialog(TransitAnalysisOf(flight));
  Run(dialog, [&](HWND window) {
    EXPECT_EQ(GetWindowTextOrEmpty(window).str(), "Airspace Transits - club flight.igc");
    // W interrupts ALPHA, which therefore has two rows. The times fit a flight of 100 units a
    // second: the edges at 1050, 3050 and 3050 + 2000 = 5050 are passed by the seconds 11, 31 and
    // 51.
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"ALPHA10:00:11", "W10:00:31", "ALPHA10:00:51"}));
    EXPECT_TRUE(Enabled(window, FAirspaceTransitDialog::kView));
    EXPECT_EQ(dialog.GetColumnHeadings().GetCount(), 3);
    // Painting waits in the message queue, so the queue has to run before the picture and the
    // snapshot are taken.
    platform::testing::ProcessPendingMessages();
    SavePng(window, "airspace_transits.png");
    // The first row's thumbnail: grey inside the square at its left, the zone's white outline.
    HWND list = ::GetDlgItem(window, FTableDialog::kListItem);
    RECT row{};
    ::SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(list);
    const int side = row.bottom - row.top;
    int grey = 0, white = 0;
    // The scan stays 4 pixels inside the square, one more than the image's inset of 3, so the
    // row's own background cannot be counted as the zone's white.
    for (int y = row.top + 4; y < row.bottom - 4; ++y) {
      for (int x = row.left + 4; x < row.left + side - 4; ++x) {
        const COLORREF c = shot.At(x, y);
        grey += c == RGB(128, 128, 128);
        white += c == RGB(255, 255, 255);
      }
    }
    EXPECT_GT(grey, 0);
    EXPECT_GT(white, 0);
  });
}

TEST_F(TransitDialogTest, AFlightWithoutTransitsShowsNoneAndOffersOnlyCancel) {
  // The zone lies far from the flight, so the analysis exists but holds no transit, which is a
  // different case from having no analysis.
  AddSquare("FAR", airspace_types::kCta, 50000, 50000, 1000);
  CFlight& flight = Fly(Line(20, 100));
  MakeTransitAnalysis(flight);
  FAirspaceTransitDialog dialog(TransitAnalysisOf(flight));
  Run(dialog, [&](HWND window) {
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"< none >"}));
    EXPECT_FALSE(Enabled(window, FAirspaceTransitDialog::kView));
    EXPECT_EQ(DefaultButton(window), IDCANCEL);
    platform::testing::ProcessPendingMessages();
    SavePng(window, "airspace_transits_none.png");
    // The row shows its text, dark on white, instead of empty columns.
    HWND list = ::GetDlgItem(window, FTableDialog::kListItem);
    RECT row{};
    ::SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(list);
    // Black pixels are counted from one row height in, where DrawNoneRow starts its text. Asking
    // for more than 10 keeps a few stray ones from passing as text.
    int dark = 0;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = row.left + (row.bottom - row.top); x < row.left + 120; ++x) dark += shot.At(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 10);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, IDCANCEL)));
    // The button's rectangle comes in screen coordinates, so it is mapped into the dialog's client
    // area, as two points, before the bottoms are compared.
    RECT client{}, cancel{};
    ::GetClientRect(window, &client);
    ::GetWindowRect(::GetDlgItem(window, IDCANCEL), &cancel);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&cancel), 2);
    EXPECT_LE(cancel.bottom, client.bottom) << "the buttons beside a short list stay inside";
    // A double click on the row does not view.
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FTableDialog::kListItem, LBN_DBLCLK), 0);
    EXPECT_TRUE(::IsWindow(window));
  });
}

TEST_F(TransitDialogTest, WithoutAnAnalysisNothingShows) {
  FAirspaceTransitDialog dialog(nullptr);
  // The script would set this if the dialog started; OnInitDialog closes it first, so it has to
  // stay false.
  bool shown = false;
  platform::testing::WhenNextDialogStarts([&](HWND) {
    shown = true;
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(shown);
  // The script was not used up, so it is taken back before it can run on another test's dialog.
  platform::testing::ResetModalScript();
}

TEST_F(TransitDialogTest, ViewWithoutASelectionEndsTheDialog) {
  AddSquare("ALPHA", airspace_types::kCta, 1050, 0, 7000);
  CFlight& flight = Fly(Line(100, 100));
  MakeTransitAnalysis(flight);
  FAirspaceTransitDialog dialog(TransitAnalysisOf(flight));
  const int result = Run(dialog, [](HWND window) {
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FAirspaceTransitDialog::kView, BN_CLICKED), 0);
  });
  // IDOK comes from OnView and has to survive the IDCANCEL that the script in Run returns
  // afterwards.
  EXPECT_EQ(result, IDOK);
}

TEST_F(TransitDialogTest, CancelClosesAnOpenTransitView) {
  AddSquare("ALPHA", airspace_types::kCta, 1050, 0, 7000);
  CFlight& flight = Fly(Line(100, 100));
  MakeTransitAnalysis(flight);
  main_.reset();
  MainFrameStandIn frame;
  platform::testing::RecordingWindow view(frame.m_hWnd, 0, WS_CHILD);
  view.SetHandler([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Answering the frame kind query with 6 makes the frame's search take this child for the
    // transit view; other messages get the default handling.
    return message == WM_QUERY_FRAME_KIND ? 6 : ::DefWindowProc(window, message, wParam, lParam);
  });
  FAirspaceTransitDialog dialog(TransitAnalysisOf(flight));
  const int result = Run(dialog, [](HWND window) { ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(result, IDCANCEL);
  // The close is posted, so it reaches the view only when the queue is run.
  platform::testing::ProcessPendingMessages();
  const auto closes = view.Messages(WM_SYSCOMMAND, WM_SYSCOMMAND);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].wParam, SC_CLOSE);
  EXPECT_TRUE(closes[0].posted);
}

}  // namespace
