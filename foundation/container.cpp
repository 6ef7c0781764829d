#include "foundation/container.h"

#include "foundation/file_definitions.h"
#include "foundation/paths.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"

CString FContainer::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTraceText(Describe()), StrTraceText(Folder), StrTraceText(GetPathName())));
  return detail;
}

FStringList* FContainer::GetBlockNames() const { return new FStringList(); }
int FContainer::CreateFile() { return 0; }
int FContainer::Load() { return 0; }
int FContainer::Save() { return 0; }

CString FContainer::GetFileTypeDescription() const {
  const FFileDefinitions* table = GetFileDefinitions();
  return table ? table->GetDescription(Id) : CString();
}

CString FContainer::GetFileName() const {
  return ending_.IsEmpty() ? PathAddTypeExtension(Name, Id) : PathJoinExtension(Name, ending_);
}

CString FContainer::GetPathName() const {
  if (Folder.IsEmpty()) return CString();
  return PathCombine(Folder, GetFileName());
}

CString FContainer::SetPathName(const CString& path) {
  CString previous = GetPathName();
  Folder = PathGetFolder(path);
  Name = PathGetTitle(path);
  ending_.Empty();
  if (path.IsEmpty()) return previous;
  Id = PathGetFileTypeId(path);
  // An ending that names no file type (a save's work file) is kept: the file is the one named,
  // not a file of the type's extension beside it.
  if (Id == 0 && GetFileDefinitions()) ending_ = PathGetExtension(path);
  return previous;
}
