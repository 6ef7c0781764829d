/*
 * Answers registry-style lookups about file types from the desktop's own data. An extension is
 * matched against the globs2 files to get a MIME type, xdg-mime names the desktop entry for that
 * type, and the entry's file gives the title and program. The two ShellClasses functions sort a
 * key by its form and send it down that chain. No result is cached, so a lookup reads the
 * environment and files anew, and one for a dotted key may start a process.
 */
#include "platform/sys/shell_association.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

constexpr const char kShellOpenCommand[] = "\\shell\\open\\command";

std::string Environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string Home() { return Environment("HOME", "/"); }

// The user's data folder first, then the system's.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders{Environment("XDG_DATA_HOME", Home() + "/.local/share")};
  std::stringstream system(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
  // An empty part, as in "a::b", is dropped: it would turn into "/mime/globs2" at the root.
  for (std::string folder; std::getline(system, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);
  return folders;
}

std::string Trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Only names the shell cannot misread reach the command line.
bool IsPlainWord(const std::string& text) {
  // Refusing empty text means an unknown MIME type never starts a command.
  if (text.empty()) return false;
  for (char c : text)
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '+' || c == '/'))
      return false;
  return true;
}

std::string RunForLine(const std::string& command) {
  // With the command missing, the shell's complaint goes to /dev/null and the output is empty, the
  // same as no answer.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::string();
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return Trimmed(output.substr(0, output.find('\n')));
}

// The first word of an Exec line, its quotes removed: the program.
std::string ProgramOfExec(const std::string& exec) {
  // For example, "/opt/my app/run" %f, with those quotes, gives /opt/my app/run; a backslash
  // escapes only inside quotes.
  std::string program;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && quoted && i + 1 < exec.size()) {
      program += exec[++i];
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (!program.empty()) break;
    } else {
      program += c;
    }
  }
  return program;
}

// A bare program name found on the search path.
std::string OnSearchPath(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return program;
  std::stringstream path(Environment("PATH", "/usr/local/bin:/usr/bin:/bin"));
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::string candidate = folder + "/" + program;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  // Not found: the bare name goes back unchanged, so the caller still has a program to show.
  return program;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  // The size test comes first, as the subtraction would wrap for a text shorter than the suffix.
  return text.size() >= suffix.size() && CompareNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix) == 0;
}

}  // namespace

CString ShellMimeType(const CString& extension) {
  if (extension.IsEmpty()) return CString();
  const std::string pattern = "*." + ToLowerText(extension.view());
  // The first match ends the search, so the user's folder wins over a heavier glob in a system
  // folder.
  for (const std::string& folder : DataFolders()) {
    std::ifstream globs(folder + "/mime/globs2");
    // weight:type:pattern, heaviest first.
    for (std::string line; std::getline(globs, line);) {
      if (line.empty() || line[0] == '#') continue;
      const auto first = line.find(':');
      // Without a first colon, npos + 1 would wrap to 0 and search the line again from its start.
      const auto second = first == std::string::npos ? first : line.find(':', first + 1);
      if (second == std::string::npos) continue;
      std::string glob = line.substr(second + 1);
      // A further field may follow the glob: "*.c:cs" is cut to "*.c".
      glob = glob.substr(0, glob.find(':'));
      if (CompareNoCase(glob, pattern) == 0) return CString(line.substr(first + 1, second - first - 1).c_str());
    }
  }
  return CString();
}

CString ShellDefaultEntry(const CString& mimeType) {
  const std::string type(mimeType.view());
  if (!IsPlainWord(type)) return CString();
  const std::string entry = RunForLine("xdg-mime query default " + type);
  // The answer is checked as well, since it becomes part of a file name.
  return IsPlainWord(entry) && EndsWithNoCase(entry, ".desktop") ? CString(entry.c_str()) : CString();
}

bool ShellEntryInfo(const CString& entryId, CString& name, CString& program) {
  const std::string id(entryId.view());
  // IsPlainWord lets '/' through for MIME types; here it would lead out of the applications
  // folder.
  if (!IsPlainWord(id) || id.find('/') != std::string::npos) return false;
  for (const std::string& folder : DataFolders()) {
    std::ifstream entry(folder + "/applications/" + id);
    if (!entry) continue;
    bool inEntry = false;
    std::string exec;
    std::string title;
    for (std::string line; std::getline(entry, line);) {
      line = Trimmed(line);
      if (!line.empty() && line[0] == '[') {
        // Any other group header clears the flag, so the Exec of a "[Desktop Action ...]" group is
        // not taken.
        inEntry = line == "[Desktop Entry]";
      } else if (inEntry && line.rfind("Exec=", 0) == 0 && exec.empty()) {
        exec = line.substr(5);
      } else if (inEntry && line.rfind("Name=", 0) == 0 && title.empty()) {
        title = line.substr(5);
      }
    }
    name = title.c_str();
    program = OnSearchPath(ProgramOfExec(exec)).c_str();
    return true;
  }
  return false;
}

bool ShellClassesKeyExists(const std::string& key) {
  CString value;
  if (!key.empty() && key[0] == '.') return ShellClassesDefaultValue(key, nullptr, value);
  const std::string entry = key.substr(0, key.find('\\'));
  const std::string rest = key.substr(entry.size());
  // The keys between the entry and its command exist too, though they have no default value.
  if (!(rest.empty() || rest == "\\shell" || rest == "\\shell\\open" || rest == kShellOpenCommand)) return false;
  CString name, program;
  return ShellEntryInfo(entry.c_str(), name, program);
}

bool ShellClassesDefaultValue(const std::string& key, const char* valueName, CString& value) {
  if (valueName && *valueName) return false;
  if (!key.empty() && key[0] == '.') {
    if (key.find('\\') != std::string::npos) return false;
    value = ShellDefaultEntry(ShellMimeType(key.substr(1).c_str()));
    return !value.IsEmpty();
  }
  CString name, program;
  if (EndsWithNoCase(key, kShellOpenCommand)) {
    // sizeof counts the NUL, hence the + 1: a 32-character "globe.desktop\shell\open\command" less
    // 20 plus 1 leaves the 13 of "globe.desktop".
    if (!ShellEntryInfo(key.substr(0, key.size() - sizeof kShellOpenCommand + 1).c_str(), name, program)) return false;
    value = program;
    return !value.IsEmpty();
  }
  if (key.find('\\') != std::string::npos || !ShellEntryInfo(key.c_str(), name, program)) return false;
  value = name;
  // An entry without a Name still succeeds with an empty value, while an empty program above
  // counts as none.
  return true;
}

}  // namespace platform
