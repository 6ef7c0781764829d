/*
 * Builds the list of ports by trying each name in turn: the name is mapped to a device, the device
 * is opened, asked for its properties and closed. Making the object therefore touches the
 * hardware, and the list does not follow later changes.
 */
#include "ui/serial_ports.h"

#include "foundation/digit_picture.h"
#include "foundation/string_option.h"
#include "platform/sys/serial_port.h"
#include "ui/string_ids.h"

namespace {

constexpr const char* kSerialPortsSection = "SERIAL PORTS";

}  // namespace

FSerialPorts::FSerialPorts() {
  for (LONG i = kFirstPort; i <= kLastPort; ++i) {
    const CString name = CString("COM") + FormatByPicture(i, kIntegerPicture);
    if (IsSerialPort(name)) AddItem(i, name, FALSE);
  }
  // One port found gives one item; two give three, the last standing for all.
  if (GetCount() > 1) {
    CString all;
    all.LoadString(kIdsAllPorts);
    AddItem(kAllPorts, all, FALSE);
  }
}

CString FSerialPorts::GetDevicePath(const CString& name) {
  int port = 0;
  const std::string text = name.str();
  // Accepts one or two digits after the prefix: "COM12" gives 1, then 12, while "COM1x" gives -1
  // and ends the loop. A name of another shape leaves 0.
  if (text.size() > 3 && text.compare(0, 3, "COM") == 0 && text.size() <= 5) {
    for (std::size_t i = 3; i < text.size() && port >= 0; ++i)
      port = text[i] >= '0' && text[i] <= '9' ? port * 10 + (text[i] - '0') : -1;
  }
  return FStringOption(kSerialPortsSection, name, CString(platform::DefaultSerialDevice(port))).GetValue();
}

BOOL FSerialPorts::IsSerialPort(const CString& name) {
  HANDLE device = platform::OpenSerialDevice(GetDevicePath(name).str());
  if (!device) return FALSE;
  COMMPROP properties;
  GetCommProperties(device, &properties);
  const BOOL serial = (properties.dwServiceMask & SP_SERIALCOMM) != 0 && (properties.dwProvSubType & 1) != 0;
  platform::CloseSerialDevice(device);
  return serial;
}
