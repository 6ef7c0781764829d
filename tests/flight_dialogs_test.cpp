// The flight dialogs as a pilot reaches them: File > Browse lists the imported flight's fixes,
// File > Gaggle lists the open flights and adds and removes them, and the inspect window shows
// the recorder's fields read-only and follows, or closes on, a later inspection.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <string>

#include <gtest/gtest.h>

#include "app/flight_inspect_dialog.h"
#include "app/gaggle_dialog.h"
#include "flight/flight.h"
#include "flight_ui/flight_browser.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "foundation/string_map.h"
#include "messages/private_messages.h"
#include "platform/testing/fixture_copy.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/list_view.h"
#include "tests/running_program.h"
#include "ui/record_listbox.h"

namespace {

// Drives three flight windows of the running program, starting from one imported flight. The fix
// browser and the gaggle are modal, so their script is registered before the command that opens
// them, notes what it sees in local variables, and the checks follow once the command has
// returned. The inspect window is modeless and is sent its messages directly.
const std::string kSecondFlight = SKORVELAN_SOURCE_DIR "/import/testdata/real/18BF14K1.igc";

// Also reads the text of edit fields. Text beyond 255 characters is cut, and a missing window
// gives an empty string.
std::string Caption(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

class FlightDialogs : public running_program::ClockedProgram {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use both pointers without
  // checking them.
  void SetUp() override {
    ClockedProgram::SetUp();
    document = StartProgram();
    ASSERT_NE(document, nullptr);
    Import(programFolder.File("sample_flight_lasham.igc"));
    Run(200);
    flight = document->GetCurrentFlight();
    ASSERT_NE(flight, nullptr);
  }
  FSkorvelanDoc* document = nullptr;
  // Borrowed from the document: once the flight is removed, the pointer must not be followed.
  CFlight* flight = nullptr;
};

TEST_F(FlightDialogs, FileBrowseListsTheFixesFromTheFirst) {
  std::string caption;
  // Neither starting value can pass the checks below, so a script that never ran, or met another
  // dialog, fails the test.
  LONG top = -1;
  int rows = 0;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    caption = Caption(dialog);
    // FromHandlePermanent gives only the program's own object for the handle, never a temporary
    // wrapper, so the cast can tell the dialog's real class.
    if (auto* browser = dynamic_cast<FFlightBrowser*>(CWnd::FromHandlePermanent(dialog)); browser && browser->GetRecordList()) {
      top = browser->GetRecordList()->GetTopRecord();
      rows = static_cast<int>(::SendMessage(browser->GetRecordList()->m_hWnd, LB_GETCOUNT, 0, 0));
    }
    SavePng(dialog, "fix_browser.png");
    return IDCANCEL;
  });
  Command(kCmdFileBrowse);
  EXPECT_EQ(caption, "Fix Records - sample_flight_lasham.igc");
  // Records are numbered from 1, so this is the first fix.
  EXPECT_EQ(top, 1);
  EXPECT_GT(rows, 5);
}

TEST_F(FlightDialogs, TheGaggleAddsAFlightOnceAndRemovingEveryRowEmptiesTheDocument) {
  // Copied now, because the flight is gone from the document by the time the path is compared.
  const std::string imported = flight->GetFilePath().GetString();
  int rowsAtStart = 0, rowsAfterAdd = 0;
  // Each flag starts as the opposite of what is expected, so both checks depend on the script
  // having run.
  BOOL removeAtStart = TRUE, removeWithSelection = FALSE;
  std::string path;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    auto* gaggle = dynamic_cast<FGaggleDialog*>(CWnd::FromHandlePermanent(dialog));
    if (!gaggle) return IDCANCEL;
    PListCtrl& list = gaggle->GetList();
    rowsAtStart = list.GetItemCount();
    path = list.GetItemText(0, 4).GetString();
    removeAtStart = ::IsWindowEnabled(::GetDlgItem(dialog, FGaggleDialog::kRemoveId));
    // The file choice is queued before the click, since SendMessage returns only after Add has
    // finished with its file dialog.
    platform::testing::ChooseFiles({platform::testing::FixtureCopy(kSecondFlight)});
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FGaggleDialog::kAddId, BN_CLICKED), 0);
    rowsAfterAdd = list.GetItemCount();
    SavePng(dialog, "gaggle.png");
    // Selecting a row leaves the others selected, so the single Remove click below acts on both
    // flights.
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    removeWithSelection = ::IsWindowEnabled(::GetDlgItem(dialog, FGaggleDialog::kRemoveId));
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FGaggleDialog::kRemoveId, BN_CLICKED), 0);
    return IDOK;
  });
  Command(kCmdGaggle);
  EXPECT_EQ(rowsAtStart, 1);
  EXPECT_EQ(path, imported);
  EXPECT_FALSE(removeAtStart);
  EXPECT_EQ(rowsAfterAdd, 2);
  EXPECT_TRUE(removeWithSelection);
  // Removing rows has to reach the document's own list, not just the dialog's.
  EXPECT_EQ(document->GetFlightList()->GetCount(), 0);
}

TEST_F(FlightDialogs, TheInspectWindowShowsTheRecorderFieldsReadOnlyAndClosesOnAGoneFlight) {
  FFlightInspectDialog* inspect = FFlightInspectDialog::Open(flight, FDialog::kPlaceTop);
  ASSERT_NE(inspect, nullptr);
  // The handle is kept apart from the object, because the last check needs it after the window has
  // closed.
  const HWND window = inspect->m_hWnd;
  Serve();
  const std::string pilot = flight->GetHeaderFields().GetValue("pilot1").GetString();
  // An empty name would also match a missing or blank field and prove nothing.
  ASSERT_FALSE(pilot.empty());
  EXPECT_EQ(Caption(::GetDlgItem(window, 1329)), pilot);
  for (int id : {1329, 1203, 374, 375, 376}) {
    // A missing control yields style 0, so the read-only check also fails when the field is not
    // there.
    const LONG style = ::GetWindowLong(::GetDlgItem(window, id), GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY) << id;
    EXPECT_FALSE(style & WS_TABSTOP) << id;
  }
  EXPECT_EQ(Caption(window), "Inspect Flight - " + std::string(flight->GetGliderIdentifier(0).GetString()));
  SavePng(window, "flight_inspect.png");

  // One ticket is sent twice: now, while the document holds the flight, and again after its
  // removal.
  const LPARAM ticket = PostFlightTicket(flight);
  ::SendMessage(window, WM_INSPECT_OBJECT, 0, ticket);
  EXPECT_TRUE(::IsWindow(window)) << "the same flight again changes nothing";
  EXPECT_EQ(inspect->GetFlight(), flight);

  // Closed while the window is open, the flight is let go; its ticket, arriving late, closes it.
  document->RemoveFlight(flight, FALSE);
  // Removal alone only clears the window's flight; the window itself closes when the late ticket
  // arrives.
  EXPECT_EQ(inspect->GetFlight(), nullptr);
  ::SendMessage(window, WM_INSPECT_OBJECT, 0, ticket);
  Serve();
  EXPECT_FALSE(::IsWindow(window)) << "a flight the document no longer holds closes the window";
}

}  // namespace
