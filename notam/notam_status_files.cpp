// The pilot's NOTAM marks in the chart's status and archive files: viewed (V), hidden (H) and
// protected (P), each saved at once.
#include "airspace/airspace.h"
#include "foundation/nested_csv_list.h"
#include "messages/update_hints.h"
#include "notam/notam_entity.h"
#include "notam/notam_reference_files.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

namespace {

constexpr LPARAM kNoticeMarks = 1;

// The letters of the NOTAM's line (field 1), and the line built again from the name, the
// letters and any further fields.
CString GetLetters(const FDefinitionMap& map, const CString& name) {
  return FNestedCSVList(map.GetValue(name), FALSE, FALSE).GetAt(1);
}

void SetLetters(FDefinitionMap& map, const CString& name, const CString& letters) {
  FNestedCSVList fields(map.GetValue(name), FALSE, FALSE);
  CString line = name + "," + letters;
  for (int i = 2; i < static_cast<int>(fields.GetCount()); ++i) line += "," + fields.GetAt(i);
  map.Set(name, line, FALSE);
}

// Every letter removed, then one appended when asked.
void ChangeLetter(FDefinitionMap& map, const CString& name, char letter, BOOL add) {
  CString letters = GetLetters(map, name);
  letters.Remove(letter);
  if (add) letters += letter;
  SetLetters(map, name, letters);
}

// Without a chart there is no folder to save in.
void SaveMap(FDefinitionMap& map, const CString& path) {
  if (!GetNotamRefdataFolder().IsEmpty()) map.Save(path, TRUE);
}

void PostMarksNotice() {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintNotamNotice), kNoticeMarks);
}

// The mark in the status file (unless the bulletin is old and the file has no line of the
// NOTAM), and with an old bulletin in the archive file too.
void RecordMark(FAirspace& airspace, const CString& name, char letter, BOOL add) {
  const BOOL old = (airspace.GetNotamFlags() & FAirspace::kNotamOldBulletin) != 0;
  FDefinitionMap& status = airspace.GetNotamStatusMap();
  if (!old || status.HasKey(name)) {
    ChangeLetter(status, name, letter, add);
    SaveMap(status, GetNotamStatusPath());
  }
  if (old) {
    ChangeLetter(airspace.GetNotamArchiveMap(), name, letter, add);
    SaveMap(airspace.GetNotamArchiveMap(), GetNotamArchivePath());
  }
  PostMarksNotice();
}

}  // namespace

BOOL FAirspace::MarkNotamViewed(FNotamEntity* notam) {
  if (!notam || (notamFlags_ & kNotamOldBulletin)) return 0;
  const CString name = notam->GetName();
  const CString letters = GetLetters(notamStatusMap_, name);
  const BOOL wasNew = letters.Find('N') >= 0;
  if (letters.Find('V') < 0) {
    SetLetters(notamStatusMap_, name, letters + 'V');
    SaveMap(notamStatusMap_, GetNotamStatusPath());
  }
  return wasNew;
}

void FAirspace::SetNotamHidden(FNotamEntity* notam, BOOL show) {
  if (!notam) return;
  if (show)
    notam->Unhide(FNotamEntity::kHiddenByPilot);
  else
    notam->Hide(FNotamEntity::kHiddenByPilot);
  RecordMark(*this, notam->GetName(), 'H', !show);
}

void FAirspace::SetNotamProtected(FNotamEntity* notam, BOOL on) {
  if (!notam) return;
  notam->SetProtected(on);
  RecordMark(*this, notam->GetName(), 'P', on);
}
