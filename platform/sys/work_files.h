#pragma once
// The work files a save writes beside its target before putting them in its place. Each
// writer's work file has a name of its own (two programs saving one file never share one),
// hidden and with an ending no file prompt lists; one a killed program left behind is removed
// by the next save or open of its target.
#include "platform/core/cstring.h"
#include "platform/sys/file_exception.h"

namespace platform {

// The file a save of path replaces: path itself, or the file a symbolic link there leads to
// (through every link in turn), so that the link stays a link and its target takes the new
// content. Path as given when a link cannot be read or the links go round.
CString FinalTarget(const char* path);

// A name for a new work file beside target, not used by any other writer of this process:
// ".<name>.<process>-<n>.part".
CString NewWorkFileName(const char* target);

// Removes the work files older programs left for target ("<name>.~new", "<name>.saving"), and,
// the first time in this process that a save or an open asks for target's folder, every work
// file there whose writer has ended (with what a store kept beside it, as a journal) and every
// "<file>.<process>-<n>.tmp" of an ended writer beside its file: the folder is listed once.
void RemoveStaleWorkFiles(const char* target);

// Whether a save could replace the file at path (through its links): a file with write
// permission, in a folder that takes a new entry.
bool CanBeReplaced(const char* path);

// Puts the finished work file in target's place in one step (target a path FinalTarget gave).
// A failure leaves target as it was, keeps the work file, and gives the cause named for
// shownPath, the file the pilot chose.
BOOL PutWorkFileInPlace(const char* work, const char* target, const char* shownPath, CFileException* error);

}  // namespace platform
