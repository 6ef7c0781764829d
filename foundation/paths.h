#pragma once
// Path functions: splitting a path into folder, file name, title and extension, joining and
// replacing parts, mapping an extension to a file type. '/' separates folders and a '\\' in a
// given path is taken as '/'; case is kept. The extension is everything after the last
// '.' of the file name, never of a folder, and the title is the file name up to that dot.
//
// Joining puts a separator between two parts only when the first does not end with it and the
// second does not begin with it, and adds nothing when either part is empty.
#include "messages/str_edit.h"
#include "platform/core/cstring.h"

// Text case (StrLower is the Str module's).
void StrAssignLower(CString& target, const CString& text);
CString& StrSetLower(CString& target, const CString& text);

// Parts of a path.
CString PathGetFileName(const CString& path);
CString PathGetFolder(const CString& path);
CString PathGetExtension(const CString& path);
CString PathGetTitle(const CString& path);

// Joining.
CString PathJoinExtension(const CString& title, const CString& extension);
CString PathCombine(const CString& folder, const CString& name);
// folder/name.extension; "." is left out when the extension begins with one, and an empty
// extension leaves a final ".".
CString PathMake(const CString& folder, const CString& name, const CString& extension);

// Replacing parts.
CString PathReplaceFolder(const CString& path, const CString& folder);
CString PathReplaceFileName(const CString& path, const CString& name);
CString PathReplaceTitle(const CString& path, const CString& title);
CString PathReplaceExtension(const CString& path, const CString& extension);
CString PathReplaceTypeExtension(const CString& path, int fileTypeId);
CString PathAddTypeExtension(const CString& title, int fileTypeId);
CString PathAddToTitle(const CString& path, const CString& suffix, char separator);
// The work file of a path: the extension's last character becomes ch ("profile.ini" gives
// "profile.in0"); a path without an extension gets ch as its extension.
CString PathWorkName(const CString& path, char ch);

// The file type of the path's extension: 0 for an extension that no type has, 999 when the
// application has no file-type table.
int PathGetFileTypeId(const CString& path);

// False when the path holds one of ":*?<>|" (after a drive colon at its second position).
bool PathIsValid(const CString& path);
// True for one plain folder or file name that stays where it is joined: not empty, no '/' or
// '\\' (so not absolute), no drive colon, not "." or "..". A name read from a file that becomes
// part of a path passes this first.
bool PathIsPlainName(const CString& name);
