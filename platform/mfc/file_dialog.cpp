/*
 * Wraps the system's open and save dialogs and takes the choice apart. The constructor points
 * m_ofn at buffers held by the object, DoModal has the dialog fill them, and the getters read the
 * text back through m_ofn, so a buffer put there by the caller works too. Name, extension and
 * title are all cut from GetPathName.
 */
#include "platform/mfc/file_dialog.h"

#include <cstring>

#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"

namespace {

constexpr std::size_t kPathBuffer = 260;

// The choice's text from offset on, up to its NUL (the end of the buffer at most).
CString TextAt(const OPENFILENAME& ofn, std::size_t offset) {
  if (!ofn.lpstrFile || offset >= ofn.nMaxFile) return CString();
  return CString(std::string(ofn.lpstrFile + offset, strnlen(ofn.lpstrFile + offset, ofn.nMaxFile - offset)).c_str());
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : CDialog(0, parent), open_(openFileDialog), fileName_(kPathBuffer, '\0'), fileTitle_(kPathBuffer, '\0') {
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  if (defaultExtension) {
    defaultExtension_ = defaultExtension;
    // Points into the member's copy, because the caller's string may be gone by the time DoModal
    // runs.
    m_ofn.lpstrDefExt = defaultExtension_.GetString();
  }
  // The buffer starts as all NULs and at most 259 characters are copied, so the text stays
  // terminated.
  if (fileName) std::strncpy(fileName_.data(), fileName, kPathBuffer - 1);
  m_ofn.lpstrFile = fileName_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(fileName_.size());
  m_ofn.lpstrFileTitle = fileTitle_.data();
  m_ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle_.size());
  if (filter) {
    std::size_t n = std::strlen(filter);
    filter_.assign(filter, filter + n);
    // "Flights|*.igc" becomes two strings, each ended by a NUL, with one more NUL to end the list,
    // even if the caller left out the closing bars.
    filter_.push_back('\0');
    filter_.push_back('\0');
    for (char& c : filter_) {
      if (c == '|') c = '\0';
    }
    m_ofn.lpstrFilter = filter_.data();
  }
}

INT_PTR CFileDialog::DoModal() {
  // An owner already set in m_ofn comes first, then the parent, then the main window.
  if (!m_ofn.hwndOwner) {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = platform::SafeHwnd(owner);
  }
  BOOL chosen = open_ ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
  // With multiple selection the buffer may begin with the folder, so the first path has to come
  // from the walk.
  if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) return TextAt(m_ofn, 0);
  POSITION position = GetStartPosition();
  return position ? GetNextPathName(position) : CString();
}

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  // Only the last dot counts: "day1.tar.gz" has the title "day1.tar" and the extension "gz".
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

POSITION CFileDialog::GetStartPosition() const {
  if (!m_ofn.lpstrFile || m_ofn.lpstrFile[0] == '\0') return nullptr;
  return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

// The position is the offset of the next entry plus 1 (so that 0 ends the walk). A buffer of
// one path holds it alone; otherwise the folder comes first, then the names.
CString CFileDialog::GetNextPathName(POSITION& position) const {
  std::size_t offset = reinterpret_cast<std::uintptr_t>(position) - 1;
  CString first = TextAt(m_ofn, 0);
  // Take "/data", "a.igc" and "b.igc", each ended by a NUL, then a further NUL. The first name is
  // at 6 and the next at 12, so the position becomes 13; the second call reads from 12, finds a
  // NUL at 18 and ends the walk.
  std::size_t afterFirst = static_cast<std::size_t>(first.GetLength()) + 1;
  bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && afterFirst < m_ofn.nMaxFile &&
                 m_ofn.lpstrFile[afterFirst] != '\0';
  if (!several) {
    position = nullptr;
    return first;
  }
  if (offset == 0) offset = afterFirst;
  CString name = TextAt(m_ofn, offset);
  std::size_t next = offset + static_cast<std::size_t>(name.GetLength()) + 1;
  position = next < m_ofn.nMaxFile && m_ofn.lpstrFile[next] != '\0'
                 ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next + 1))
                 : nullptr;
  // A name that is already a full path is not joined to the folder.
  if (name.GetLength() > 0 && name[0] == '/') return name;
  CString folder = first;
  // The root folder "/" already ends in a slash and gets no second one.
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/') folder += "/";
  return folder + name;
}
