#include "platform/sys/serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <mutex>
#include <set>

namespace {

struct SerialDevice {
  int fd = -1;
};

std::mutex& OpenDevicesLock() {
  static std::mutex lock;
  return lock;
}

std::set<SerialDevice*>& OpenDevices() {
  static std::set<SerialDevice*> devices;
  return devices;
}

SerialDevice* Known(HANDLE handle) {
  auto* device = static_cast<SerialDevice*>(handle);
  std::lock_guard<std::mutex> guard(OpenDevicesLock());
  const bool known = OpenDevices().count(device) != 0;
  assert(known && "not an open serial device");
  return known ? device : nullptr;
}

int LockExclusively(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

BOOL GetCommProperties(HANDLE handle, LPCOMMPROP properties) {
  SerialDevice* device = Known(handle);
  if (!properties) return FALSE;
  *properties = COMMPROP();
  if (!device || !isatty(device->fd)) return FALSE;
  properties->dwServiceMask = SP_SERIALCOMM;
  properties->dwProvSubType = PST_RS232;
  return TRUE;
}

namespace platform {

std::string DefaultSerialDevice(int port) {
  if (port < 1 || port > 12) return std::string();
  static const char* const kFamilies[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
  return kFamilies[(port - 1) / 4] + std::to_string((port - 1) % 4);
}

HANDLE OpenSerialDevice(const std::string& path) {
  if (path.empty()) return nullptr;
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // TIOCEXCL keeps other opens out (not root's); the lock also answers a holder that is root.
  if (LockExclusively(fd) != 0 || (isatty(fd) && ioctl(fd, TIOCEXCL) != 0)) {
    ::close(fd);
    return nullptr;
  }
  auto* device = new SerialDevice{fd};
  std::lock_guard<std::mutex> guard(OpenDevicesLock());
  OpenDevices().insert(device);
  return device;
}

void CloseSerialDevice(HANDLE handle) {
  SerialDevice* device = Known(handle);
  if (!device) return;
  {
    std::lock_guard<std::mutex> guard(OpenDevicesLock());
    OpenDevices().erase(device);
  }
  if (isatty(device->fd)) ioctl(device->fd, TIOCNXCL);
  ::close(device->fd);
  delete device;
}

}  // namespace platform
