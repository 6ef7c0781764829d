#pragma once
// Serial devices: a device opened read-write, without blocking, without becoming the controlling
// terminal, and for the port probe then held exclusively (TIOCEXCL and an flock lock), so that a
// port busy elsewhere counts as absent; and the communication properties it reports.
// Any terminal device reports itself as an RS-232 serial port, pseudo-terminals included.
#include <string>

#include "platform/core/types.h"

constexpr DWORD SP_SERIALCOMM = 0x00000001;
constexpr DWORD PST_RS232 = 0x00000001;
constexpr DWORD PST_MODEM = 0x00000006;

// What the probe reads of a port; zero for a device that is not a terminal.
struct COMMPROP {
  DWORD dwServiceMask = 0;
  DWORD dwProvSubType = 0;
};
using LPCOMMPROP = COMMPROP*;

// FALSE (the properties zeroed) for a device that is not a terminal. Asserts on a handle that
// OpenSerialDevice did not give or that was closed.
BOOL GetCommProperties(HANDLE device, LPCOMMPROP properties);

namespace platform {

// The device of a port number 1 to 12 when the profile names none: COM1-COM4 are
// /dev/ttyUSB0-3, COM5-COM8 /dev/ttyACM0-3, COM9-COM12 /dev/ttyS0-3; empty for other numbers.
std::string DefaultSerialDevice(int port);

// Null when the device is missing, does not open at once, or is held exclusively elsewhere.
HANDLE OpenSerialDevice(const std::string& path);
// The same without holding the device: any number of these opens of one device succeed, and a
// port probe (OpenSerialDevice) still finds the device free; one held exclusively stays refused.
HANDLE OpenSerialDeviceShared(const std::string& path);
// Gives up the exclusive hold and closes the descriptor; asserts on a handle it did not give.
void CloseSerialDevice(HANDLE device);

// A recorder link: raw 8-bit bytes at the speed (no echo, no line editing, no translation).
// FALSE for a device that is not a terminal.
BOOL SetSerialRaw(HANDLE device, DWORD baud);
// Writes every byte, waiting while the line is full; FALSE on failure.
BOOL WriteSerial(HANDLE device, const void* data, DWORD size);
// The bytes that arrive within the time-out, up to size: their count, 0 after the time-out,
// -1 when the line failed or was hung up.
int ReadSerial(HANDLE device, void* buffer, DWORD size, DWORD timeoutMs);
// Takes the first whole line off what a line delivered so far, without its LF or CR LF; false
// while no whole line has arrived.
bool TakeLine(std::string* received, std::string* line);

}  // namespace platform
