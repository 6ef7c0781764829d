/*
 * Carries out bracketed text commands by writing and removing freedesktop menu files.
 * ExecuteProgramGroupCommands cuts out each verb with its arguments and remembers the current
 * group, which CreateGroup or ShowGroup must set before AddItem or DeleteItem can succeed. File
 * names and menu categories both come from Slug, and the category is what ties an item to its
 * group: the entry's Categories line must match the menu's Include line. The base folders are
 * looked up in the environment each time a path is built.
 */
#include "platform/sys/program_group.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/replacing_file.h"

namespace platform {

namespace {

std::string BaseFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A relative value is treated as unset, as the XDG rules demand absolute paths.
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + fallback;
}

std::string DataHome() { return BaseFolder("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", "/.config"); }

// Letters and digits kept (lower case), every other run of bytes one '-'.
std::string Slug(const std::string& text) {
  // "My Flights (2)" becomes "my-flights-2": the blank and the parenthesis after it share one
  // dash, and the dash for the last parenthesis is trimmed. Names that differ only in case or
  // punctuation therefore share one file.
  std::string slug;
  // Unsigned, because std::isalnum is undefined for negative char values.
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      slug += static_cast<char>(std::tolower(c));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // A text without letters or digits still needs a usable file name.
  return slug.empty() ? "group" : slug;
}

std::string GroupId(const std::string& group) { return "skorvelan-" + Slug(group); }
std::string Category(const std::string& group) { return "X-Skorvelan-" + Slug(group); }

bool WriteText(const std::string& path, const std::string& text) {
  std::error_code ignored;
  // The error is dropped because the result rests on the write that follows.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return ReplaceFileContents(path.c_str(), text.data(), text.size());
}

// Menu texts are XML: the group name is escaped.
std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// A key's value on one line: line breaks cannot be stored.
bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

bool CreateGroup(const std::string& group) {
  // A line break in the name would begin a new line, and so a new key, in the directory file.
  if (group.empty() || !OneLine(group)) return false;
  const std::string id = GroupId(group);
  const std::string directory = "[Desktop Entry]\nType=Directory\nName=" + group + "\n";
  const std::string menu =
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + XmlText(group) + "</Name>\n"
      "    <Directory>" + id + ".directory</Directory>\n"
      "    <Include>\n      <Category>" + Category(group) + "</Category>\n    </Include>\n  </Menu>\n</Menu>\n";
  // The directory file goes first, so the menu is not written when the file it refers to could not
  // be.
  return WriteText(DataHome() + "/desktop-directories/" + id + ".directory", directory) &&
         WriteText(ProgramGroupMenuPath(group.c_str()).GetString(), menu);
}

bool AddItem(const std::string& group, const std::vector<std::string>& arguments) {
  // Needs the command and the name; further arguments, such as icon and position numbers, are
  // accepted and ignored.
  if (group.empty() || arguments.size() < 2) return false;
  std::string command = arguments[0];
  // SplitArguments keeps the quotes, so they come off here. The size check keeps a lone quote from
  // being taken for a pair.
  if (command.size() >= 2 && command.front() == '"' && command.back() == '"') command = command.substr(1, command.size() - 2);
  const std::string& name = arguments[1];
  if (command.empty() || name.empty() || !OneLine(command) || !OneLine(name)) return false;
  // X_OK on a directory means that it can be searched, so directories are ruled out separately and
  // go to xdg-open.
  const bool runnable = ::access(command.c_str(), X_OK) == 0 && !std::filesystem::is_directory(command);
  std::string exec = runnable ? "" : "xdg-open ";
  exec += DesktopExecArgument(command.c_str()).GetString();
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\nPath=" +
                            std::filesystem::path(command).parent_path().string() + "\nTerminal=false\nCategories=" +
                            Category(group) + ";\n";
  return WriteText(ProgramGroupItemPath(group.c_str(), name.c_str()).GetString(), entry);
}

bool DeleteItem(const std::string& group, const std::vector<std::string>& arguments) {
  if (group.empty() || arguments.empty()) return false;
  std::error_code error;
  // With an error code given, remove does not throw; it returns false for a missing file as well
  // as for a failed removal.
  return std::filesystem::remove(ProgramGroupItemPath(group.c_str(), arguments[0].c_str()).GetString(), error);
}

// The arguments between the parentheses, split at commas outside double quotes.
std::vector<std::string> SplitArguments(const std::string& text) {
  // Starts with one empty argument, so the result is never empty and callers may read arguments[0]
  // unchecked. "a,,b" gives three, the middle one empty.
  std::vector<std::string> arguments(1);
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      arguments.emplace_back();
    } else {
      arguments.back() += c;
    }
  }
  return arguments;
}

}  // namespace

CString ProgramGroupItemPath(const char* group, const char* item) {
  return CString(DataHome() + "/applications/" + GroupId(group) + "-" + Slug(item) + ".desktop");
}

CString ProgramGroupMenuPath(const char* group) {
  return CString(ConfigHome() + "/menus/applications-merged/" + GroupId(group) + ".menu");
}

CString DesktopExecArgument(const char* argument) {
  std::string quoted = "\"";
  for (const char* c = argument; *c; ++c) {
    if (*c == '"' || *c == '`' || *c == '$' || *c == '\\') quoted += '\\';
    // A single % begins a field code such as %f in an Exec line, so a literal one is doubled.
    if (*c == '%') quoted += '%';
    quoted += *c;
  }
  return CString(quoted + "\"");
}

bool ExecuteProgramGroupCommands(const char* commands) {
  const std::string text = commands ? commands : "";
  std::string group;
  std::size_t at = 0;
  bool any = false;
  while ((at = text.find('[', at)) != std::string::npos) {
    const std::size_t open = text.find('(', at);
    std::size_t close = std::string::npos;
    bool quoted = false;
    // The command ends at the first ")]" outside quotes, so a quoted path may hold those
    // characters. Without a "(" the loop does not run and close stays npos, which is refused
    // below.
    for (std::size_t i = open == std::string::npos ? text.size() : open; i < text.size(); ++i) {
      if (text[i] == '"') quoted = !quoted;
      if (!quoted && text[i] == ')' && i + 1 < text.size() && text[i + 1] == ']') {
        close = i;
        break;
      }
    }
    if (open == std::string::npos || close == std::string::npos) return false;
    const std::string verb = text.substr(at + 1, open - at - 1);
    const std::vector<std::string> arguments = SplitArguments(text.substr(open + 1, close - open - 1));
    bool done = false;
    if (verb == "CreateGroup") {
      group = arguments[0];
      done = CreateGroup(group);
    } else if (verb == "ShowGroup") {
      // Only the name is kept; whether the group's files exist is not checked, so a group never
      // created can be shown and filled.
      group = arguments[0];
      done = !group.empty();
    } else if (verb == "AddItem") {
      done = AddItem(group, arguments);
    } else if (verb == "DeleteItem") {
      done = DeleteItem(group, arguments);
    }
    // An unknown verb leaves done false and stops here, like a command that failed.
    if (!done) return false;
    any = true;
    // Steps over both the ")" at close and the "]" after it.
    at = close + 2;
  }
  // Text without a single command counts as a failure.
  return any;
}

}  // namespace platform
