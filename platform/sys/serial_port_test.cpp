// Serial devices on real pseudo-terminals: opened without blocking and held exclusively, a
// terminal reporting an RS-232 port, nothing left open.
#include "platform/sys/serial_port.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/temporary_folder.h"

namespace {

using platform::testing::CountOpenDescriptors;
using platform::testing::PseudoTerminal;

// Counts descriptors before and after, so a refused open that forgot to close its own would be
// noticed.
TEST(SerialPort, ATerminalIsAnRs232PortHeldExclusivelyUntilClosed) {
  PseudoTerminal terminal;
  const int before = CountOpenDescriptors();
  HANDLE port = platform::OpenSerialDevice(terminal.DevicePath());
  ASSERT_NE(port, nullptr);
  COMMPROP properties;
  // A value set beforehand shows that the call overwrites the field and does not just add its bit.
  properties.dwServiceMask = 0xFFFF;
  EXPECT_TRUE(GetCommProperties(port, &properties));
  EXPECT_EQ(properties.dwServiceMask, SP_SERIALCOMM);
  EXPECT_EQ(properties.dwProvSubType, PST_RS232);

  // The same process is refused too, because the hold goes with the open and not with the process.
  EXPECT_EQ(platform::OpenSerialDevice(terminal.DevicePath()), nullptr) << "busy: counts as absent";
  platform::CloseSerialDevice(port);
  EXPECT_EQ(CountOpenDescriptors(), before);

  HANDLE again = platform::OpenSerialDevice(terminal.DevicePath());
  ASSERT_NE(again, nullptr) << "free again once closed";
  platform::CloseSerialDevice(again);
  EXPECT_EQ(CountOpenDescriptors(), before);
}

// Interleaves shared and exclusive opens of one terminal. The order matters: the first two shared
// handles stay open throughout, so each exclusive open has to succeed beside them.
TEST(SerialPort, SharedOpensLeaveTheDeviceFreeButNeverEnterAnExclusiveHold) {
  PseudoTerminal terminal;
  const int before = CountOpenDescriptors();
  HANDLE first = platform::OpenSerialDeviceShared(terminal.DevicePath());
  HANDLE second = platform::OpenSerialDeviceShared(terminal.DevicePath());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr) << "two users of one line";
  HANDLE probe = platform::OpenSerialDevice(terminal.DevicePath());
  ASSERT_NE(probe, nullptr) << "a shared user does not make the port busy";
  // The earlier shared handles keep working while the probe holds the device; just new opens are
  // turned away.
  EXPECT_EQ(platform::OpenSerialDeviceShared(terminal.DevicePath()), nullptr) << "held exclusively";
  platform::CloseSerialDevice(probe);
  HANDLE third = platform::OpenSerialDeviceShared(terminal.DevicePath());
  ASSERT_NE(third, nullptr) << "free again once the exclusive hold ends";
  // A shared user closing gives up no one else's hold.
  HANDLE held = platform::OpenSerialDevice(terminal.DevicePath());
  ASSERT_NE(held, nullptr);
  // This shared handle was opened before the hold began, and its close must leave the exclusive
  // mode and lock of held in place.
  platform::CloseSerialDevice(third);
  EXPECT_EQ(platform::OpenSerialDevice(terminal.DevicePath()), nullptr);
  for (HANDLE device : {held, first, second}) platform::CloseSerialDevice(device);
  EXPECT_EQ(CountOpenDescriptors(), before);
}

// An empty or missing path gives null, but an ordinary file does open: it can be locked, and the
// terminal-specific step is skipped for it. The difference appears in GetCommProperties, which
// returns FALSE with zeroed fields.
TEST(SerialPort, MissingDevicesDoNotOpenAndOtherFilesAreNoSerialPorts) {
  EXPECT_EQ(platform::OpenSerialDevice(""), nullptr);
  EXPECT_EQ(platform::OpenSerialDevice("/nonexistent/ttyUSB0"), nullptr);

  platform::testing::TemporaryFolder folder;
  std::ofstream(folder.File("plain")) << "x";
  HANDLE file = platform::OpenSerialDevice(folder.File("plain"));
  ASSERT_NE(file, nullptr);
  COMMPROP properties;
  EXPECT_FALSE(GetCommProperties(file, &properties));
  EXPECT_EQ(properties.dwServiceMask, 0u);
  EXPECT_EQ(properties.dwProvSubType, 0u);
  platform::CloseSerialDevice(file);
}

// Takes the first and last port of each family, where a slip in the division by 4 would show, and
// the numbers just outside 1 to 12, which give an empty name.
TEST(SerialPort, PortNumbersHaveTheirUsualDevices) {
  struct Case {
    int port;
    const char* device;
  };
  for (const Case& c : {Case{1, "/dev/ttyUSB0"}, Case{4, "/dev/ttyUSB3"}, Case{5, "/dev/ttyACM0"}, Case{8, "/dev/ttyACM3"},
                        Case{9, "/dev/ttyS0"}, Case{12, "/dev/ttyS3"}, Case{0, ""}, Case{13, ""}})
    EXPECT_EQ(platform::DefaultSerialDevice(c.port), c.device) << c.port;
}

}  // namespace

// Follows one link through its life: raw mode, a write, a quiet line, a read, then the far end
// going away. The terminal is held by a unique_ptr so that it can be destroyed while the device is
// still open.
TEST(SerialPort, ARawLineCarriesBytesBothWaysUnchangedAndReportsTheHangUp) {
  auto terminal = std::make_unique<platform::testing::PseudoTerminal>();
  HANDLE device = platform::OpenSerialDevice(terminal->DevicePath());
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(platform::SetSerialRaw(device, 115200));
  // No echo and no CR LF translation: the far end sees exactly what was written.
  ASSERT_TRUE(platform::WriteSerial(device, "LIST\r\n", 6));
  std::string line;
  ASSERT_EQ(terminal->ReadLine(&line, 2000), platform::testing::PseudoTerminal::Read::kLine);
  EXPECT_EQ(line, "LIST");
  // With echo on, or with the CR turned into a second LF, something more would be waiting here.
  EXPECT_EQ(terminal->ReadLine(&line, 10), platform::testing::PseudoTerminal::Read::kTimedOut)
      << "a quiet line is not a closed one";
  char buffer[16] = {};
  EXPECT_EQ(platform::ReadSerial(device, buffer, sizeof buffer, 10), 0) << "nothing sent yet: a time-out";
  ASSERT_TRUE(terminal->Write("A\nB"));
  std::string got;
  // A read may return fewer bytes than were sent, so the pieces are gathered until all 3 have
  // come; this also empties the line before the hang-up.
  while (got.size() < 3) {
    const int n = platform::ReadSerial(device, buffer, sizeof buffer, 2000);
    ASSERT_GT(n, 0);
    got.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, "A\nB");
  // Destroying the far end hangs up the line, and the read must then give -1, not the 0 of a
  // time-out.
  terminal.reset();
  EXPECT_EQ(platform::ReadSerial(device, buffer, sizeof buffer, 2000), -1);
  platform::CloseSerialDevice(device);
}

// The far end has to tell three states apart: not opened yet and open but quiet both time out, and
// a hang-up is reported just after the device was opened and closed again.
TEST(SerialPort, TheFarEndSeesTheLineHungUpOnlyWhenTheDeviceIsClosed) {
  using Read = platform::testing::PseudoTerminal::Read;
  platform::testing::PseudoTerminal terminal;
  std::string line;
  EXPECT_EQ(terminal.ReadLine(&line, 10), Read::kTimedOut) << "nobody has opened it yet";
  HANDLE device = platform::OpenSerialDevice(terminal.DevicePath());
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(platform::SetSerialRaw(device, 115200));
  EXPECT_EQ(terminal.ReadLine(&line, 10), Read::kTimedOut);
  ASSERT_TRUE(platform::WriteSerial(device, "BYE\r\n", 5));
  platform::CloseSerialDevice(device);
  // The line written before the close has to be read first; the hang-up follows it on the next
  // read.
  EXPECT_EQ(terminal.ReadLine(&line, 2000), Read::kLine) << "what was sent before the close still arrives";
  EXPECT_EQ(line, "BYE");
  EXPECT_EQ(terminal.ReadLine(&line, 2000), Read::kHungUp);
}

TEST(SerialPort, WholeLinesAreTakenOffWhatArrivedWithoutTheirLineEnds) {
  // One CR LF line, one LF line and a part line: the first two calls take off 11 and 11 bytes and
  // leave "EWFLI".
  std::string received = "EWCOUNT 2\r\nEWFLIGHT a\nEWFLI";
  std::string line;
  ASSERT_TRUE(platform::TakeLine(&received, &line));
  EXPECT_EQ(line, "EWCOUNT 2");
  ASSERT_TRUE(platform::TakeLine(&received, &line));
  EXPECT_EQ(line, "EWFLIGHT a");
  EXPECT_FALSE(platform::TakeLine(&received, &line));
  EXPECT_EQ(received, "EWFLI") << "a part line waits for the rest";
  // Completes the part line and adds an empty one, which must be returned as a line of its own
  // with true, unlike the false for no line.
  received += "GHT b\r\n\r\n";
  ASSERT_TRUE(platform::TakeLine(&received, &line));
  EXPECT_EQ(line, "EWFLIGHT b");
  ASSERT_TRUE(platform::TakeLine(&received, &line));
  EXPECT_EQ(line, "");
}
