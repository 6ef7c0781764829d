/*
 * Translates the Windows structures for file and folder dialogs into the layer's own requests,
 * runs the dialog, and writes the choice back into the caller's buffers. Opening and saving share
 * Run, which checks the structure, builds the request, and lays out the result with ResultText and
 * ExtensionOffset. The outcome of the last file dialog stays in a variable of the calling thread
 * for CommDlgExtendedError. Folder choices are returned as heap objects that the caller has to
 * release with CoTaskMemFree.
 */
#include "platform/win/common_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/sys/paths.h"
#include "platform/win/file_dialog.h"

struct ITEMIDLIST {
  std::string path;
};

namespace {

// Run clears this first, so an error from an earlier call can't be taken for the result of a later
// one.
thread_local DWORD last_error = 0;

// Walks the pairs until an empty description. For "All\0*.*\0\0" the first step skips 4 bytes to
// the pattern, the next 4 bytes to the closing NUL. Each description must have its pattern, and a
// null list gives no filters.
std::vector<platform::FileFilter> FiltersOf(LPCSTR list) {
  std::vector<platform::FileFilter> filters;
  if (!list) return filters;
  while (*list) {
    platform::FileFilter filter;
    filter.description = list;
    list += filter.description.size() + 1;
    filter.patterns = list;
    list += filter.patterns.size() + 1;
    filters.push_back(std::move(filter));
  }
  return filters;
}

std::string FolderOf(const std::string& path) { return platform::PathFolderPart(path.c_str()).str(); }
std::string NameOf(const std::string& path) { return platform::PathNamePart(path.c_str()).str(); }

// The choice as the buffer holds it: one path alone, or the folder and the names (a name in
// another folder than the first stays a full path); a list ends in one more NUL.
std::string ResultText(const std::vector<std::string>& paths, bool multiple, WORD& fileOffset) {
  if (!multiple || paths.size() == 1) {
    std::string path = paths.front();
    std::size_t slash = path.rfind('/');
    fileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
    // A list ends in two NULs even when it holds one path.
    return multiple ? path + '\0' + '\0' : path + '\0';
  }
  // An empty folder part is written as "/", but the names below are still compared with the empty
  // one, so files in the same place keep their short names.
  std::string folder = FolderOf(paths.front());
  std::string text = (folder.empty() ? std::string("/") : folder) + '\0';
  // The first name starts right behind the folder's NUL: "/f" gives offset 3.
  fileOffset = static_cast<WORD>(text.size());
  for (const std::string& path : paths) {
    text += FolderOf(path) == folder ? NameOf(path) : path;
    text += '\0';
  }
  return text + '\0';
}

WORD ExtensionOffset(const std::string& text, WORD fileOffset) {
  // The search stops at the NUL that ends the first name, so a dot in a later name of the list is
  // not taken. Without a dot the offset is that of the NUL itself.
  std::size_t end = text.find('\0', fileOffset);
  std::size_t dot = text.find('.', fileOffset);
  if (dot == std::string::npos || dot >= end) return static_cast<WORD>(end);
  return static_cast<WORD>(dot + 1);
}

BOOL Run(LPOPENFILENAME ofn, bool save) {
  last_error = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    last_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    last_error = CDERR_INITIALIZATION;
    return FALSE;
  }
  platform::FileDialogRequest request;
  request.save = save;
  request.multiple = !save && (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;
  request.owner = ofn->hwndOwner;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  request.filters = FiltersOf(ofn->lpstrFilter);
  request.filterIndex = ofn->nFilterIndex == 0 ? 1 : static_cast<int>(ofn->nFilterIndex);
  request.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  // strnlen keeps the read within nMaxFile even when the caller's buffer has no NUL.
  request.fileName = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  request.flags = ofn->Flags;

  platform::FileDialogChoice choice = platform::RunFileDialog(request);
  if (!choice.chosen || choice.paths.empty()) {
    // Cancel and failure both return FALSE; only the error passed on here tells them apart.
    last_error = choice.error;
    return FALSE;
  }
  if (choice.filterIndex > 0) ofn->nFilterIndex = static_cast<DWORD>(choice.filterIndex);

  WORD fileOffset = 0;
  std::string text = ResultText(choice.paths, request.multiple, fileOffset);
  // The size counts the closing NULs, so "/a/long-name.fli" needs 17 bytes. The size reported has
  // to fit a WORD and is capped at 0xFFFF.
  if (text.size() > ofn->nMaxFile) {
    if (ofn->nMaxFile >= 2) {
      WORD needed = static_cast<WORD>(text.size() > 0xFFFF ? 0xFFFF : text.size());
      std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
    }
    last_error = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, text.data(), text.size());
  ofn->nFileOffset = fileOffset;
  ofn->nFileExtension = ExtensionOffset(text, fileOffset);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = NameOf(choice.paths.front());
    // A name too long for the title buffer is cut, leaving room for the NUL: 8 bytes hold 7
    // characters.
    std::size_t n = title.size() < ofn->nMaxFileTitle ? title.size() : ofn->nMaxFileTitle - 1;
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  return TRUE;
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return Run(ofn, false); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return Run(ofn, true); }
DWORD CommDlgExtendedError() { return last_error; }

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info) {
  if (!info) return nullptr;
  platform::FolderBrowserRequest request;
  request.owner = info->hwndOwner;
  request.title = info->lpszTitle ? info->lpszTitle : "";
  request.flags = info->ulFlags;
  std::optional<std::string> folder = platform::RunFolderBrowser(request);
  if (!folder) return nullptr;
  if (info->pszDisplayName) {
    std::string name = NameOf(*folder);
    // A path without a name part, such as the root, is shown whole.
    if (name.empty()) name = *folder;
    std::size_t n = name.size() < 259 ? name.size() : 259;
    std::memcpy(info->pszDisplayName, name.data(), n);
    info->pszDisplayName[n] = '\0';
  }
  return new ITEMIDLIST{*folder};
}

// The output is emptied before the checks, so a failed call leaves an empty string. The longest
// path that fits has 259 bytes.
BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPSTR path) {
  if (!path) return FALSE;
  path[0] = '\0';
  if (!item || item->path.empty() || item->path.size() >= 260) return FALSE;
  std::memcpy(path, item->path.c_str(), item->path.size() + 1);
  return TRUE;
}

// Only the folder items of SHBrowseForFolder are handed out by this layer.
void CoTaskMemFree(LPVOID block) { delete static_cast<ITEMIDLIST*>(block); }
