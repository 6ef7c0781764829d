// Port probing and the port prompt on pseudo-terminals mapped to port names in a real profile,
// with the harness as the person.
#include "ui/port_selection_dialog.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/sys/serial_port.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "ui/prompt_test_support.h"

using platform::testing::PseudoTerminal;
using platform::testing::WhenNextDialogStarts;

namespace {

class PortPrompt : public PromptTest {
 protected:
  // Every port maps to a device: the terminals given, the rest to nothing that exists; then
  // the extra profile text.
  void MapPorts(const std::map<int, const PseudoTerminal*>& terminals, const std::string& extra = "") {
    std::string text = "[SERIAL PORTS]\r\n";
    // A port missing from the profile falls back to a default device path, as the first test shows
    // for COM10. Naming all twelve keeps real devices of the machine out of the probed list.
    for (int port = 1; port <= 12; ++port) {
      const auto it = terminals.find(port);
      text += "COM" + std::to_string(port) + " = " +
              (it != terminals.end() ? it->second->DevicePath() : dir_.File("none" + std::to_string(port))) + "\r\n";
    }
    UseProfile(text + extra);
  }
  std::vector<std::pair<std::string, long>> Entries(HWND dialog) {
    std::vector<std::pair<std::string, long>> entries;
    HWND combo = ::GetDlgItem(dialog, 10268);
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[32] = {};
      SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      // The item data is the port id, so a pair reads like {"COM10", 10}.
      entries.emplace_back(text, static_cast<long>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    }
    return entries;
  }
  static long SelectedData(HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, 10268);
    const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
    // CB_GETITEMDATA needs a valid index, so an empty selection is answered first, with -1, which
    // is no id in these tests.
    return index == CB_ERR ? -1 : static_cast<long>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }

  PseudoTerminal first_;
  PseudoTerminal second_;
};

using Entry = std::pair<std::string, long>;

TEST_F(PortPrompt, PortsAreProbedUnderTheirNamesAndTheirDevices) {
  MapPorts({{2, &first_}, {11, &second_}});
  EXPECT_EQ(FSerialPorts::GetDevicePath("COM11").str(), second_.DevicePath());
  UseProfile("");
  EXPECT_EQ(FSerialPorts::GetDevicePath("COM10").str(), "/dev/ttyS1");
  EXPECT_EQ(FSerialPorts::GetDevicePath("COM1").str(), "/dev/ttyUSB0");

  MapPorts({{2, &first_}, {11, &second_}});
  // Counted after both terminals exist, so that a difference can come only from the probe.
  const int before = platform::testing::CountOpenDescriptors();
  FSerialPorts ports;
  EXPECT_EQ(platform::testing::CountOpenDescriptors(), before) << "the probe leaves nothing open";
  ASSERT_EQ(ports.GetCount(), 3);
  EXPECT_EQ(ports.DescribeId(2, TRUE).str(), "2 - COM2");
  EXPECT_EQ(ports.DescribeId(11, TRUE).str(), "11 - COM11");
  // The list runs COM2, COM11, then < all > at index 2, whose id 13 is one above the highest port
  // number mapped here.
  EXPECT_EQ(ports.GetIdAt(2), 13);
  EXPECT_EQ(ports.GetNameById(13).str(), "< all >");
}

TEST_F(PortPrompt, APortHeldElsewhereIsAbsentAndTheOnlyPortIsTakenWithoutAsking) {
  MapPorts({{2, &first_}, {10, &second_}});
  // Holding COM2 open makes the probe pass it over, which leaves COM10 alone. The dialog object
  // has to be made while the handle is held, because probing happens in its construction.
  HANDLE held = platform::OpenSerialDevice(first_.DevicePath());
  ASSERT_NE(held, nullptr);
  {
    FPortSelectionDialog dialog("DEVICE", "VLPort");
    ASSERT_EQ(dialog.GetPorts().GetCount(), 1) << "one port: no < all >";
    // A dialog would end with Cancel (nothing scripted): -3.
    EXPECT_EQ(dialog.SelectPort(TRUE), 10);
  }
  platform::CloseSerialDevice(held);
  // The single port is returned before SelectPort reaches its storing lines, so the profile gains
  // no entry.
  EXPECT_EQ(Value("DEVICE", "VLPort"), "<absent>");

  MapPorts({});
  EXPECT_EQ(FPortSelectionDialog("DEVICE", "VLPort").SelectPort(TRUE), -2);
}

TEST_F(PortPrompt, TwoPortsAskUnlessNoPromptsHoldsAndTheStoredPortIsPresent) {
  MapPorts({{2, &first_}, {10, &second_}}, "[DEVICE]\r\nVLPort = 10\r\n[NO PROMPTS]\r\nVLPort = 1\r\n");
  // No dialog is scripted here: 10 is stored, ticked and present, so SelectPort returns it before
  // DoModal.
  EXPECT_EQ(FPortSelectionDialog("DEVICE", "VLPort").SelectPort(FALSE), 10);

  // A stored port that is gone is not used silently.
  MapPorts({{2, &first_}, {10, &second_}}, "[DEVICE]\r\nVLPort = 5\r\n[NO PROMPTS]\r\nVLPort = 1\r\n");
  // The script is registered before SelectPort is called, since that call blocks in DoModal until
  // a button is clicked.
  WhenNextDialogStarts([this](HWND dialog) {
    EXPECT_EQ(Entries(dialog), (std::vector<Entry>{{"COM2", 2}, {"COM10", 10}}));
    // Port 5 is not listed and < all > was removed by the FALSE argument, so both SelectByData
    // calls fail and the combo is left without a selection.
    EXPECT_EQ(SelectedData(dialog), -1);
    // Index 1 is COM10, the second entry.
    prompt_testing::Choose(dialog, 10268, 1);
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(FPortSelectionDialog("DEVICE", "VLPort").SelectPort(FALSE), 10);
  EXPECT_EQ(Value("DEVICE", "VLPort"), "10");
  // The box was not ticked in this dialog, so OK replaces the profile's 1 with 0.
  EXPECT_EQ(Value("NO PROMPTS", "VLPort"), "0");

  // No tick: asked again, the stored port selected; Cancel changes nothing.
  MapPorts({{2, &first_}, {10, &second_}}, "[DEVICE]\r\nVLPort = 2\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(SelectedData(dialog), 2);
    // Ticked on purpose before Cancel: the absent value below shows that the tick is stored only
    // by OK.
    prompt_testing::Click(dialog, 10269);
    prompt_testing::Click(dialog, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(FPortSelectionDialog("DEVICE", "VLPort").SelectPort(FALSE), -3);
  EXPECT_EQ(Value("DEVICE", "VLPort"), "2");
  EXPECT_EQ(Value("NO PROMPTS", "VLPort"), "<absent>");
}

TEST_F(PortPrompt, AllPortsComeLastAndOkWithNothingSelectedStoresZero) {
  // Port 7 is stored but not among the mapped terminals, which leads OnInitDialog to its second
  // try, < all >.
  MapPorts({{3, &first_}, {12, &second_}}, "[DEVICE]\r\nEWPort = 7\r\n");
  WhenNextDialogStarts([this](HWND dialog) {
    EXPECT_EQ(Entries(dialog), (std::vector<Entry>{{"COM3", 3}, {"COM12", 12}, {"< all >", 13}}));
    EXPECT_EQ(SelectedData(dialog), 13) << "the stored port is gone: < all >";
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/port_selection.png");
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    EXPECT_GT(shot.width, 0);
    // Takes away the preselected < all >. OK then reads 0 from the combo, and that 0 replaces the
    // stored 7 while the tick is stored as 1.
    SendMessage(::GetDlgItem(dialog, 10268), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    prompt_testing::Click(dialog, 10269);
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(FPortSelectionDialog("DEVICE", "EWPort").SelectPort(TRUE), 0);
  EXPECT_EQ(Value("DEVICE", "EWPort"), "0");
  EXPECT_EQ(Value("NO PROMPTS", "EWPort"), "1");
}

}  // namespace
