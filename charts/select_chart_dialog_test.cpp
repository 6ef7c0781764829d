/*
 * Drives the chart selection dialog through its real window. Each script given to
 * WhenNextDialogStarts acts on the dialog that the following ChooseChart opens and must end it
 * with OK or Cancel, because that call is modal. The fixture loads three known charts first, so
 * that the order, the first selection and the returned name can be compared.
 */
#include "charts/select_chart_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_test_support.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "ui/prompt_test_support.h"

namespace {

std::vector<std::string> Entries(HWND combo) {
  std::vector<std::string> entries;
  const auto count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // CB_GETLBTEXT is told no buffer size, so an entry may have at most 63 characters here.
    char text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

class SelectChart : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // Default stands between the other two, so a list merely copied in file order would fail.
    WriteFile("charts.ini",
              "[Zulu]\r\nDefinition = Zulu,2,(0,0),(0,0),100000,100000,100000,100000,3072,3072\r\n\r\n"
              "[Default]\r\nDefinition =\r\n\r\n"
              "[Alpha]\r\nDefinition = Alpha,2,(0,0),(0,0),100000,100000,100000,100000,3072,3072\r\n\r\n");
    ASSERT_TRUE(manager.Load());
    ASSERT_TRUE(manager.Select("Alpha", FALSE));
  }
  FChartManager manager{programFolder.File("charts.ini").c_str(), programFolder.Path().c_str(), "charts"};
};

TEST_F(SelectChart, ListsTheChartsWithDefaultLastAndGivesTheChoiceOnOk) {
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    HWND combo = GetDlgItem(dialog, FSelectChartDialog::kComboId);
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"Zulu", "Alpha", "Default"}));
    // Alpha, selected in SetUp, is third in the file but moves up to index 1 because Default goes
    // last.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    EXPECT_GT(shot.width, 0);
    // The picture is saved only when the environment variable names a folder.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/select_chart.png");
    prompt_testing::Choose(dialog, FSelectChartDialog::kComboId, 2);
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(FSelectChartDialog(&manager).ChooseChart(), "Default");

  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    prompt_testing::Click(dialog, IDCANCEL);
    return 0;
  });
  // Cancel gives an empty name even though Alpha was selected when the dialog opened.
  EXPECT_EQ(FSelectChartDialog(&manager).ChooseChart(), "");

  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Entries(GetDlgItem(dialog, FSelectChartDialog::kComboId)).empty());
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  // With no manager there is no entry to select, so OK too gives an empty name.
  EXPECT_EQ(FSelectChartDialog(nullptr).ChooseChart(), "");
}

}  // namespace
