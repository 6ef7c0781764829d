/*
 * Asks for file names through the common file dialogs and checks the answers against the accepted
 * types. The path in path_ is both the starting point and, after GetPath, the result, while
 * chosenFilter_ keeps the filter entry the dialog ended on. A profile prompt fills path_ from the
 * remembered path, runs the GetPath of its base and stores a choice that is not empty. GetPath is
 * not virtual, so it must be called on the concrete type, or the added extension and the
 * remembering are skipped.
 */
#include "ui/path_prompts.h"

#include <vector>

#include "foundation/file_definitions.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"
#include "platform/core/text_format.h"
#include "platform/mfc/file_dialog.h"
#include "platform/win/command_ids.h"
#include "storage/string_ids.h"

namespace {

// Room for a selection of many files: the framework's own 260 bytes would fail a large one.
constexpr std::size_t kListBuffer = 65536;

// A starting path loses an extension the types do not accept, and a bare final '.' (a title
// joined to an empty extension); one without extension stays as it is (a folder path keeps its
// closing '/').
CString WithoutForeignExtension(const CString& path, const FFileTypeList& types) {
  const CString extension = PathGetExtension(path);
  // For example "new." becomes "new", and "notes.txt" becomes "notes" when only igc is accepted.
  if (extension.IsEmpty() && path.Right(1) == ".") return path.Left(path.GetLength() - 1);
  return extension.IsEmpty() || types.AcceptsExtension(extension) ? path : PathReplaceExtension(path, CString());
}

void ShowUnsupportedExtension(const CString& extension) {
  FMessage::WithArgument(kIdsUnsupportedExtension, extension).ShowWarning();
}

CString TitleText(UINT titleId) {
  CString title;
  if (titleId != 0) title.LoadString(titleId);
  return title;
}

FStringOption RememberedPath(const CString& key) { return FStringOption("PATHS", key, CString()); }

}  // namespace

FPathPrompt::FPathPrompt(int kind, const FFileTypeList& types, UINT titleId, const CString& path)
    : kind_(kind), types_(types), path_(path), titleId_(titleId) {}

CString FPathPrompt::GetPath() {
  CString p = WithoutForeignExtension(path_, types_);
  // A save prompt may suggest a name that does not exist yet; an open prompt offers only one that
  // does.
  CString initialName = (kind_ == 0 || PathExists(p)) ? p : CString();

  const CString title = TitleText(titleId_);
  const CString filter = types_.GetFilter();
  for (;;) {
    CFileDialog dialog(kind_, nullptr, initialName.GetString(), dialogFlags_, filter.GetString(), nullptr);
    // m_ofn holds a bare pointer, so the title must outlive the dialog.
    dialog.m_ofn.lpstrTitle = title.GetString();
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(types_.GetFilterIndex(p));
    if (dialog.DoModal() != IDOK) {
      p.Empty();
      break;
    }
    p = dialog.GetPathName();
    chosenFilter_ = static_cast<int>(dialog.m_ofn.nFilterIndex);
    const CString extension = PathGetExtension(p);
    // A name without extension passes, for saving and opening alike; FOutputPathPrompt completes
    // it later.
    if (extension.IsEmpty() || types_.AcceptsExtension(extension)) break;
    ShowUnsupportedExtension(extension);
    // The next round offers no name, and its filter entry is picked for an empty path.
    p.Empty();
    initialName.Empty();
  }
  // A cancel empties the stored path too, so running the same prompt again starts with nothing.
  path_ = p;
  return p;
}

FStringList FPathPrompt::GetList() {
  const CString s = WithoutForeignExtension(GetLowerPath(), types_);
  const CString initialName = (kind_ == 0 || PathExists(s)) ? PathGetFileName(s) : CString();
  const CString folder = PathGetFolder(s);
  const CString title = TitleText(titleId_);

  CFileDialog dialog(kind_, nullptr, nullptr, dialogFlags_ | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                     types_.GetFilter().GetString(), nullptr);
  // The dialog writes the selection here and GetNextPathName reads it back, so the buffer must
  // stay alive until the paths are collected.
  std::vector<char> buffer(kListBuffer, '\0');
  // One byte less than the buffer keeps the terminating zero.
  initialName.str().copy(buffer.data(), buffer.size() - 1);
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
  dialog.m_ofn.lpstrTitle = title.GetString();
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(types_.GetFilterIndex(s));
  const INT_PTR result = dialog.DoModal();
  // Read straight after DoModal, before another common dialog can replace the code.
  const DWORD error = CommDlgExtendedError();

  FStringList chosen;
  if (result == IDOK && error == 0) {
    FStringList paths;
    for (POSITION position = dialog.GetStartPosition(); position;) paths.AddTail(dialog.GetNextPathName(position));
    // A, B, C becomes B, C, A. This comes before the type check, so a refused file still counts in
    // the order.
    if (paths.GetCount() > 1) paths.AddTail(paths.RemoveHead());
    for (POSITION position = paths.GetHeadPosition(); position;) {
      const CString path = paths.GetNext(position);
      const CString extension = PathGetExtension(path);
      // Unlike in GetPath, a name without extension gets no pass of its own here.
      if (types_.AcceptsExtension(extension)) {
        chosen.AddTail(path);
      } else {
        ShowUnsupportedExtension(extension);
      }
    }
    chosenFilter_ = static_cast<int>(dialog.m_ofn.nFilterIndex);
  } else if (result != IDCANCEL || error != 0) {
    // Reached also when the dialog returns IDCANCEL with an error code, which is a failure and not
    // the person's choice.
    ReportSystem("PthPmpt:GetList:E001",
                 StrTraceInt(static_cast<int>(result)) + " " + platform::FormatText("%.8X", error).c_str());
  }
  return chosen;
}

void FPathPrompt::ApplyRemembered(const CString& key) {
  const CString r = RememberedPath(key).GetValue();
  CString p = GetLowerPath();
  if (p.IsEmpty()) {
    // Nothing of its own: the prompt starts where the person left off.
    path_ = r;
    return;
  }
  // Each missing part is filled separately: "/new/" with "/old/place/tour.kml" remembered gives
  // "/new/tour.kml".
  if (PathGetFolder(p).IsEmpty()) p = PathReplaceFolder(p, PathGetFolder(r));
  if (PathGetTitle(p).IsEmpty()) p = PathReplaceTitle(p, PathGetTitle(r));
  if (PathGetExtension(p).IsEmpty()) p = PathReplaceExtension(p, PathGetExtension(r));
  path_ = p;
}

CString FOutputPathPrompt::GetPath() {
  CString path = FPathPrompt::GetPath();
  if (path.IsEmpty() || !PathGetExtension(path).IsEmpty()) return path;
  // Filter entries count from 1 and follow the order of types_. An index outside the list gives
  // type 0, and so no extension.
  const int index = chosenFilter_ - 1;
  const int type = index >= 0 && index < types_.GetCount() ? types_.GetValueAt(index) : 0;
  // All files names no extension of its own: the name stays as the person typed it.
  if (type == kFileTypeAllFiles) return path;
  const FFileDefinitions* table = GetFileDefinitions();
  path = PathReplaceExtension(path, table && type != 0 ? table->GetExtension(type) : CString());
  // The base stored the name as typed; the completed one replaces it.
  path_ = path;
  return path;
}

CString FInputProfilePrompt::GetPath() {
  ApplyRemembered(profileKey_);
  CString path = FInputPathPrompt::GetPath();
  // Stored only after a choice, so a cancel keeps the earlier remembered path.
  if (!path.IsEmpty()) RememberedPath(profileKey_).SetValue(path);
  return path;
}

CString FOutputProfilePrompt::GetPath() {
  ApplyRemembered(profileKey_);
  CString path = FOutputPathPrompt::GetPath();
  // The base has already added the extension, so the complete path is what is remembered.
  if (!path.IsEmpty()) RememberedPath(profileKey_).SetValue(path);
  return path;
}
