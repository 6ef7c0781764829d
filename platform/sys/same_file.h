#pragma once
// Whether two paths name one file: the same device and inode, whatever the spelling (a
// symbolic link, "./", another case on a case-insensitive mount). False when either is missing.
namespace platform {

bool IsSameFile(const char* first, const char* second);

}  // namespace platform
