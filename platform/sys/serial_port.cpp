/*
 * Opens terminal devices, keeps track of the open ones, and moves raw bytes and lines over them. A
 * HANDLE is a pointer to a SerialDevice listed in a set under a mutex; the calls that take a
 * handle look it up there through Known before using its descriptor. An exclusive open keeps a
 * lock until it is closed, while a shared open just tests for one. A recorder link is opened, set
 * raw, then written and read, with TakeLine cutting the received text into lines.
 */
#include "platform/sys/serial_port.h"

#include <fcntl.h>
#include <poll.h>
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
  bool exclusive = true;
};

std::mutex& OpenDevicesLock() {
  static std::mutex lock;
  return lock;
}

std::set<SerialDevice*>& OpenDevices() {
  static std::set<SerialDevice*> devices;
  return devices;
}

// Looks the pointer up without dereferencing it, so a closed handle can be tested. Where asserts
// are compiled out, an unknown handle gives null and the callers return their failure value. The
// mutex covers the lookup alone, not the later use of the device.
SerialDevice* Known(HANDLE handle) {
  auto* device = static_cast<SerialDevice*>(handle);
  std::lock_guard<std::mutex> guard(OpenDevicesLock());
  const bool known = OpenDevices().count(device) != 0;
  assert(known && "not an open serial device");
  return known ? device : nullptr;
}

// An flock belongs to one open of the file, so a second open in the same process is refused as
// well. LOCK_NB makes a busy device fail at once; a signal just repeats the attempt.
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
  // Four ports to a family: port 7 gives family (7 - 1) / 4 = 1 and unit (7 - 1) % 4 = 2, so
  // /dev/ttyACM2.
  return kFamilies[(port - 1) / 4] + std::to_string((port - 1) % 4);
}

namespace {

int OpenDescriptor(const std::string& path) {
  if (path.empty()) return -1;
  return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

HANDLE Register(int fd, bool exclusive) {
  auto* device = new SerialDevice{fd, exclusive};
  std::lock_guard<std::mutex> guard(OpenDevicesLock());
  OpenDevices().insert(device);
  return device;
}

// Whether an exclusive holder has the device locked; the shared lock tried is let go at once.
bool HeldExclusively(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_SH | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // Any failure of the lock other than an interruption counts as held, so the shared open is
  // refused.
  if (result != 0) return true;
  flock(fd, LOCK_UN);
  return false;
}

}  // namespace

HANDLE OpenSerialDevice(const std::string& path) {
  const int fd = OpenDescriptor(path);
  if (fd < 0) return nullptr;
  // TIOCEXCL keeps other opens out (not root's); the lock also answers a holder that is root.
  if (LockExclusively(fd) != 0 || (isatty(fd) && ioctl(fd, TIOCEXCL) != 0)) {
    ::close(fd);
    return nullptr;
  }
  return Register(fd, true);
}

HANDLE OpenSerialDeviceShared(const std::string& path) {
  const int fd = OpenDescriptor(path);
  if (fd < 0) return nullptr;
  if (HeldExclusively(fd)) {
    ::close(fd);
    return nullptr;
  }
  return Register(fd, false);
}

void CloseSerialDevice(HANDLE handle) {
  SerialDevice* device = Known(handle);
  if (!device) return;
  {
    std::lock_guard<std::mutex> guard(OpenDevicesLock());
    OpenDevices().erase(device);
  }
  // Exclusive mode belongs to the terminal, not to the descriptor, and would outlast this close
  // while shared users keep the device open. A shared user must not clear it, since it may be
  // another handle's hold.
  if (device->exclusive && isatty(device->fd)) ioctl(device->fd, TIOCNXCL);
  ::close(device->fd);
  delete device;
}

BOOL SetSerialRaw(HANDLE handle, DWORD baud) {
  SerialDevice* device = Known(handle);
  termios settings{};
  if (!device || tcgetattr(device->fd, &settings) != 0) return FALSE;
  cfmakeraw(&settings);
  speed_t speed = B9600;
  switch (baud) {
    case 19200: speed = B19200; break;
    case 38400: speed = B38400; break;
    case 57600: speed = B57600; break;
    case 115200: speed = B115200; break;
    // A speed not listed above keeps the 9600 set before the switch.
    default: break;
  }
  cfsetispeed(&settings, speed);
  cfsetospeed(&settings, speed);
  // CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD turns
  // the receiver on.
  settings.c_cflag |= CLOCAL | CREAD;
  return tcsetattr(device->fd, TCSANOW, &settings) == 0 ? TRUE : FALSE;
}

BOOL WriteSerial(HANDLE handle, const void* data, DWORD size) {
  SerialDevice* device = Known(handle);
  if (!device) return FALSE;
  const auto* bytes = static_cast<const char*>(data);
  for (DWORD done = 0; done < size;) {
    const ssize_t n = ::write(device->fd, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return FALSE;
    // The descriptor does not block, so a full line shows as EAGAIN. Waiting up to a second for
    // room avoids a busy loop, and the write goes on from done: after 4 of 6 bytes, the last 2 are
    // sent.
    pollfd ready{device->fd, POLLOUT, 0};
    if (::poll(&ready, 1, 1000) < 0 && errno != EINTR) return FALSE;
  }
  return TRUE;
}

int ReadSerial(HANDLE handle, void* buffer, DWORD size, DWORD timeoutMs) {
  SerialDevice* device = Known(handle);
  if (!device) return -1;
  pollfd ready{device->fd, POLLIN, 0};
  int polled;
  do {
    polled = ::poll(&ready, 1, static_cast<int>(timeoutMs));
  } while (polled < 0 && errno == EINTR);
  if (polled < 0) return -1;
  if (polled == 0) return 0;
  if ((ready.revents & POLLIN) == 0) return -1;  // hung up or failed with nothing to read
  const ssize_t n = ::read(device->fd, buffer, size);
  // EAGAIN means the bytes were gone by the time of the read, which counts as a time-out; a read
  // of 0 bytes after POLLIN is taken as a hang-up.
  if (n < 0) return errno == EAGAIN ? 0 : -1;
  return n == 0 ? -1 : static_cast<int>(n);
}

bool TakeLine(std::string* received, std::string* line) {
  const std::size_t end = received->find('\n');
  if (end == std::string::npos) return false;
  *line = received->substr(0, end);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  // Removes the LF too, so the next call starts at the following line; an incomplete rest stays in
  // received.
  received->erase(0, end + 1);
  return true;
}

}  // namespace platform
