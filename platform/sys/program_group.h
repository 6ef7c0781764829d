#pragma once
// The shell's program group (freedesktop menus): Program Manager's execute commands carried out as
// freedesktop menu files. "[CreateGroup(G)]" writes a directory file under
// $XDG_DATA_HOME/desktop-directories and a menu file under
// $XDG_CONFIG_HOME/menus/applications-merged, so the group appears as a submenu;
// "[AddItem("command",Name,,...)]" writes a desktop entry under $XDG_DATA_HOME/applications in
// the group last named by "[ShowGroup(G,n)]" or "[CreateGroup(G)]"; "[DeleteItem(Name)]"
// removes it; showing a group does nothing. A command that is not executable (a help page, a
// text file) is opened through xdg-open. Missing variables fall back to ~/.local/share and
// ~/.config.
#include "platform/core/cstring.h"

namespace platform {

// Runs every bracketed command of the text, in order; false at the first that could not be
// carried out (an unknown or malformed command, a file that could not be written, an item
// outside a group, a missing item to delete). What came before it stays done.
bool ExecuteProgramGroupCommands(const char* commands);

// The desktop-entry path of the group's item (for tests and callers that look for it).
CString ProgramGroupItemPath(const char* group, const char* item);
CString ProgramGroupMenuPath(const char* group);

// The Exec= form of one argument: quoted with '"', '`', '$' and '\' escaped and '%' doubled.
CString DesktopExecArgument(const char* argument);

}  // namespace platform
