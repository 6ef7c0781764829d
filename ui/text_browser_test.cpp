// The text table and the browser on real files, with the harness as the person.
#include "ui/text_browser.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "ui/prompt_test_support.h"
#include "ui/record_listbox.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Writes real files for the browser and reads back what its list shows; 10109 is the control id of
// that list.
class TextBrowser : public PromptTest {
 protected:
  // Binary mode keeps the CR LF pairs and the bytes above 0x7F exactly as the test gives them.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.File(name), std::ios::binary) << bytes;
    return dir_.File(name);
  }
  static std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }
  // A row's text as the column draws it: the line of the record the row stands for.
  static std::string Row(FTextBrowser& browser, HWND dialog, int index) {
    // The item data of a row is a record number, not text, so the line itself has to come from the
    // table.
    const auto record = SendMessage(GetDlgItem(dialog, 10109), LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return browser.GetTextTable().GetLine(static_cast<LONG>(record)).str();
  }
  static int Rows(HWND dialog) { return static_cast<int>(SendMessage(GetDlgItem(dialog, 10109), LB_GETCOUNT, 0, 0)); }
};

TEST_F(TextBrowser, LinesAreRecordsOfIndexesThatReadBackAsUtf8) {
  // More lines than a 16384-byte block holds of 4-byte records.
  std::string text = Lines(5000) + "\r\nZ\xFCrich \x80 5\r\n" + "M\xC3\xBCnchen\r\n";
  FTextTable table(Write("log.txt", text).c_str());
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetRecordLength(), 4);
  EXPECT_GT(table.GetBlockCount(), 1);
  ASSERT_EQ(table.CountRecords(), 5003);
  EXPECT_EQ(table.GetLine(1).str(), "line 1");
  EXPECT_EQ(table.GetLine(4321).str(), "line 4321");
  EXPECT_EQ(table.GetLine(5001).str(), "  ") << "an empty line shows as two blanks";
  // The byte 0xFC cannot occur in valid UTF-8, so this line is read as Windows-1252, where 0x80 is
  // the euro sign. The choice is made per line, as the next one stays UTF-8.
  EXPECT_EQ(table.GetLine(5002).str(), "Z\xC3\xBCrich \xE2\x82\xAC 5") << "Windows-1252";
  EXPECT_EQ(table.GetLine(5003).str(), "M\xC3\xBCnchen") << "UTF-8 stays";
  // A number past the last record gives an empty string, unlike an empty line with its two blanks.
  EXPECT_EQ(table.GetLine(5004).str(), "");

  FTextRecord made("x", &table);
  EXPECT_EQ(made.WriteRecord(nullptr), nullptr);
  EXPECT_EQ(made.GetString(1111).str(), "");
}

// When Load fails, OnInitDialog closes the dialog at once, which DoModal's caller sees as
// IDCANCEL.
TEST_F(TextBrowser, AFileThatDoesNotOpenClosesTheDialog) {
  FTextTable missing(dir_.File("missing.txt").c_str());
  EXPECT_FALSE(missing.Load());
  FTextBrowser browser(dir_.File("missing.txt").c_str());
  EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(TextBrowser, AnEmptyFileShowsNoRowsAndADisabledBar) {
  FTextBrowser browser(Write("empty.txt", "").c_str());
  // The steps are registered before DoModal, because DoModal returns only when the dialog has
  // ended; the click on Close (9001) ends it with IDOK.
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(Rows(dialog), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 10252)));
    prompt_testing::Click(dialog, 9001);
    return 0;
  });
  EXPECT_EQ(browser.DoModal(), IDOK);
}

// Follows the first and last visible rows of a 300-line file through Home, the scroll bar, Page
// Down and End. The page size is asked of the list, since it depends on the height the list has
// grown to.
TEST_F(TextBrowser, ALongFileOpensOnItsLastPageAndHomeShowsTheFirstLine) {
  FTextBrowser browser(Write("log.txt", Lines(300)).c_str());
  WhenNextDialogStarts([&](HWND dialog) -> int {
    const int page = browser.GetRecordList()->GetVisibleRows();
    EXPECT_GT(page, 3);
    EXPECT_LT(page, 300);
    // The list box holds just the visible page, not all 300 lines.
    EXPECT_EQ(Rows(dialog), page);
    EXPECT_EQ(Row(browser, dialog, page - 1), "line 300");
    EXPECT_EQ(Row(browser, dialog, 0), "line " + std::to_string(301 - page));
    HWND bar = GetDlgItem(dialog, 10252);
    EXPECT_TRUE(IsWindowEnabled(bar));
    RECT heading{}, list{}, close{};
    GetWindowRect(GetDlgItem(dialog, 351), &heading);
    GetWindowRect(GetDlgItem(dialog, 10109), &list);
    GetWindowRect(GetDlgItem(dialog, 9001), &close);
    EXPECT_LE(heading.top, list.top) << "the heading frame stays above the rows";
    EXPECT_GE(close.top, list.bottom) << "Close follows the grown list";
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/text_browser.png");

    SendMessage(GetDlgItem(dialog, 10109), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(Row(browser, dialog, 0), "line 1");
    SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Row(browser, dialog, 0), "line 2");
    SendMessage(GetDlgItem(dialog, 10109), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(Row(browser, dialog, 0), "line " + std::to_string(1 + page)) << "a page keeps one line";
    SendMessage(GetDlgItem(dialog, 10109), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Row(browser, dialog, page - 1), "line 300");
    return 0;
  });
  browser.DoModal();
}

}  // namespace
