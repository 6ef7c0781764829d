#pragma once
// Who else may change the files the process makes: the mode it gives a new file, whether it
// runs as the system administrator, and whether a folder is open to other users.
namespace platform {

// The mode the process gives a new file: 0666, or 0777 for an executable, less the umask.
unsigned NewFileMode(bool executable);

// True when the process runs as root, whose files no pilot's account may change.
bool RunsAsAdministrator();

// True when a user other than the process's (root aside) may change what the folder holds:
// another owner, or write access for all that no sticky bit tempers. The folder itself, and
// with parentsToo every folder above it, since renaming a parent replaces all below it.
bool IsFolderWritableByOthers(const char* path, bool parentsToo);

}  // namespace platform
