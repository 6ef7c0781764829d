/*
 * Keeps tables of key combinations in one process-wide map under a mutex and hands out counter
 * values as their handles. A table is filled from a caller's array or from resource lines, whose
 * key text is first parsed into modifier flags and a virtual key. A key-down message is compared
 * with the entries of one table in order, and the first match goes to the window as a command
 * after the lock has been released.
 */
#include "platform/win/accelerators.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/core/resource_lines.h"

namespace {

struct Tables {
  std::mutex mutex;
  std::map<HACCEL, std::vector<ACCEL>> entries;
  // Goes up by one per table and is not taken back, so a destroyed handle does not come to name a
  // later table.
  std::uintptr_t next = 0x1000;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

// Capital letters and digits are their own virtual key codes. "F12" gives n = 1 * 10 + 2 = 12,
// hence VK_F1 + 11; a lone "F" is the letter. The key is written only on success.
bool KeyOf(std::string_view name, WORD* key) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    *key = static_cast<WORD>(name[0]);
    return true;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 24) return false;
    *key = static_cast<WORD>(VK_F1 + static_cast<WPARAM>(n - 1));
    return true;
  }
  return false;
}

bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

namespace platform {

bool ParseAcceleratorKeys(const char* text, BYTE* flags, WORD* key) {
  std::string_view rest(text ? text : "");
  BYTE f = FVIRTKEY;
  while (true) {
    std::size_t plus = rest.find('+');
    // A plus sign in last place separates nothing: "Ctrl+" goes whole to KeyOf, which refuses it.
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    std::string_view modifier = rest.substr(0, plus);
    if (modifier == "Ctrl")
      f |= FCONTROL;
    else if (modifier == "Alt")
      f |= FALT;
    else if (modifier == "Shift")
      f |= FSHIFT;
    else
      return false;
    rest.remove_prefix(plus + 1);
  }
  if (!KeyOf(rest, key)) return false;
  *flags = f;
  return true;
}

}  // namespace platform

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  // An empty table is refused, which is also how LoadAccelerators comes to return null when no
  // usable line was found.
  if (!entries || count <= 0) return nullptr;
  Tables& t = TheTables();
  std::lock_guard lock(t.mutex);
  HACCEL table = reinterpret_cast<HACCEL>(t.next++);
  t.entries[table].assign(entries, entries + count);
  return table;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  Tables& t = TheTables();
  std::lock_guard lock(t.mutex);
  return t.entries.erase(table) ? TRUE : FALSE;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  std::vector<ACCEL> entries;
  for (const platform::ResourceLine& line : platform::ResourceBlock("menus/", "accelerators", id)) {
    ACCEL entry;
    // The field count is tested first, so the indexing after it stays in range; a line that does
    // not parse is skipped and the rest still load.
    if (line.fields.size() != 3 || line.fields[0] != "key" ||
        !platform::ParseAcceleratorKeys(line.fields[1].c_str(), &entry.fVirt, &entry.key))
      continue;
    entry.cmd = static_cast<WORD>(std::stoul(line.fields[2]));
    entries.push_back(entry);
  }
  return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

int CopyAcceleratorTable(HACCEL table, ACCEL* buffer, int count) {
  Tables& t = TheTables();
  std::lock_guard lock(t.mutex);
  auto it = t.entries.find(table);
  if (it == t.entries.end()) return 0;
  const int size = static_cast<int>(it->second.size());
  if (!buffer) return size;
  const int n = std::min(size, count);
  if (n > 0) std::memcpy(buffer, it->second.data(), sizeof(ACCEL) * static_cast<std::size_t>(n));
  return n;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
  // Set from the start, so an entry without FVIRTKEY does not match.
  BYTE held = FVIRTKEY;
  if (Down(static_cast<int>(VK_CONTROL))) held |= FCONTROL;
  if (Down(static_cast<int>(VK_SHIFT))) held |= FSHIFT;
  if (Down(static_cast<int>(VK_MENU)) || msg->message == WM_SYSKEYDOWN) held |= FALT;
  // F10 alone comes as a system key without Alt.
  if (msg->message == WM_SYSKEYDOWN && !Down(static_cast<int>(VK_MENU)) && msg->wParam == VK_F10) held &= ~FALT;
  WORD command = 0;
  {
    // The lock ends with this block, before SendMessage: a command handler may itself create or
    // destroy tables, and the mutex cannot be taken twice by one thread.
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(table);
    if (it == t.entries.end()) return 0;
    bool found = false;
    for (const ACCEL& entry : it->second) {
      // Extra modifiers spoil a match: with Ctrl and Shift down held is 0x0D, while a plain Ctrl
      // entry has 0x09.
      if (entry.key == msg->wParam && (entry.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT)) == held) {
        command = entry.cmd;
        found = true;
        break;
      }
    }
    if (!found) return 0;
  }
  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}
