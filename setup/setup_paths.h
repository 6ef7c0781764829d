#pragma once
// Path texts as the setup program uses them: file sizes, drives, paths made from a file type,
// titles without a suffix; and the setup program's own rules for a file's type and for making
// folders (namespace setup), which differ from the main program's.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The low 32 bits of the file's size; 0 when no file is there.
DWORD PathGetFileSize(const CString& path);
// The drive letter of "c:..." in upper case, without the colon; empty for any other path (and
// so for every path of this system).
CString PathGetDrive(const CString& path);
// folder/title.<the type's extension>; an empty extension without a file-type table.
CString PathMakeWithType(const CString& folder, const CString& title, int fileTypeId);
// The same folder and extension with another title; a name without an extension stays without
// one ("skorvelan" becomes "skorvelan old", not "skorvelan old.").
CString PathWithTitle(const CString& path, const CString& title);
// The same folder and extension, the title without the ending (any case) and then without the
// trailing character (0: none).
CString PathRemoveTitleSuffix(const CString& path, const CString& ending, char trailing);

namespace setup {

// The type of the text after the LAST '.' of the file name, so "chart v2.1.wpt" is a waypoint
// file; 999 (all files) for a name without a '.' or an extension no type has.
int PathGetFileTypeId(const CString& path);
// Makes one folder. Only a missing parent (or drive) is a failure, shown as E0350 with the
// system's error number; anything else, an existing folder or a refusal, counts as made and
// is found out later by the copy into it.
bool MakeFolder(const CString& path);
// Every folder along the path, level by level, stopping at the first MakeFolder that fails.
bool MakeFolders(const CString& path);

}  // namespace setup
