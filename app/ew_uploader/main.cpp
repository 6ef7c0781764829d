// The EW uploader: reads the flights of a recorder on a serial port and writes each as an IGC
// file into a folder. Arguments: "-p<n>" the port COM<n> (without it every port COM1 to COM12
// is tried, the first that answers as a recorder is read), "-d<folder>" the folder (required),
// "-q" quiet (no progress lines). Ports map to devices as the main program maps them: the
// profile beside the program, section "SERIAL PORTS", else the usual device of the number.
// Exit status: 0 read (with or without flights), 1 bad arguments, 2 no recorder answered,
// 3 a file could not be written.
#include <cstdio>
#include <string>
#include <vector>

#include "app/ew_uploader/recorder_link.h"
#include "foundation/profile_map.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"
#include "platform/sys/serial_port.h"

namespace {

constexpr DWORD kAnswerTimeoutMs = 3000;
constexpr DWORD kLinkSpeed = 115200;

struct Arguments {
  int port = 0;  // 0: every port
  std::string folder;
  bool quiet = false;
};

bool ParseArguments(int argc, char** argv, Arguments* arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.compare(0, 2, "-p") == 0 && argument.size() > 2) {
      arguments->port = 0;
      for (std::size_t k = 2; k < argument.size(); ++k) {
        if (argument[k] < '0' || argument[k] > '9') return false;
        arguments->port = arguments->port * 10 + (argument[k] - '0');
        if (arguments->port > 12) return false;
      }
      if (arguments->port < 1) return false;
    } else if (argument.compare(0, 2, "-d") == 0 && argument.size() > 2) {
      arguments->folder = argument.substr(2);
    } else if (argument == "-q") {
      arguments->quiet = true;
    } else {
      return false;
    }
  }
  return !arguments->folder.empty();
}

std::string DeviceOf(const FProfileMap& profile, int port) {
  const CString key = CString("COM") + CString(std::to_string(port));
  return profile.GetString("SERIAL PORTS", key, CString(platform::DefaultSerialDevice(port))).str();
}

bool WriteFlight(const std::string& path, const std::vector<std::string>& lines) {
  platform::ReplacingFile file;
  if (!file.Open(path.c_str(), platform::CFile::modeCreate | platform::CFile::modeWrite | platform::CFile::typeBinary))
    return false;
  for (const std::string& line : lines) {
    const std::string bytes = line + "\r\n";
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  return file.Commit();
}

// 0, 2 or 3 as the program's status; -1 when the port's device held no recorder.
int ReadRecorder(HANDLE device, const Arguments& arguments) {
  platform::SetSerialRaw(device, kLinkSpeed);
  ew_uploader::RecorderLink link(device, kAnswerTimeoutMs);
  std::vector<std::string> names;
  if (!link.ListFlights(&names)) return -1;
  int written = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = ew_uploader::SafeFileName(names[i]);
    std::vector<std::string> lines;
    if (name.empty() || !link.ReadFlight(static_cast<int>(i) + 1, &lines)) return 2;
    if (!WriteFlight(arguments.folder + "/" + name, lines)) return 3;
    ++written;
    if (!arguments.quiet) std::printf("%s\n", name.c_str());
  }
  if (!arguments.quiet) std::printf("%d flight(s) read\n", written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!ParseArguments(argc, argv, &arguments)) {
    std::fprintf(stderr, "usage: %s [-p<port 1-12>] -d<folder> [-q]\n", argc > 0 ? argv[0] : "uploader");
    return 1;
  }
  FProfileMap profile;
  profile.Load(platform::GetProgramFolder() + "/profile.ini", FALSE);
  const int first = arguments.port ? arguments.port : 1;
  const int last = arguments.port ? arguments.port : 12;
  for (int port = first; port <= last; ++port) {
    HANDLE device = platform::OpenSerialDevice(DeviceOf(profile, port));
    if (!device) continue;
    const int status = ReadRecorder(device, arguments);
    platform::CloseSerialDevice(device);
    if (status >= 0) return status;
  }
  if (!arguments.quiet) std::fprintf(stderr, "no recorder answered\n");
  return 2;
}
