/*
 * Compares the reference files in two charts' "Refdata" folders, copies the ticked ones and then
 * brings the destination's settings and task stores into line with them. ListReferenceFiles builds
 * the name lists, and a tick's id is a position in available_, which is how GetCheckedNames turns
 * ticks back into names. OnNext runs CopySelectedFiles and closes the page. Failures along the way
 * gather in failed_, which is not cleared again, so one failed step makes the whole page end with
 * IDCANCEL although the later steps still run.
 */
#include "setup/copy_reference_data.h"

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/binary_file.h"
#include "foundation/dword_list.h"
#include "foundation/file.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/item_list.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "setup/copy_files_dialog.h"
#include "setup/file_copy.h"
#include "setup/name_conflict_dialog.h"
#include "setup/setup_lists.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"
#include "storage/file_lists.h"

namespace {

constexpr const char* kReferencePatterns[] = {"*.wpt", "*.tsk", "*.lyr", "*.xml", "*.csv", "*.txt"};
// Copied by the chart step itself, never offered here.
constexpr const char* kHiddenFiles[] = {"notam aerodrome aliases.csv", "notam download script.txt"};
// Enabled once the lists are filled and disabled again while OnNext copies.
constexpr int kPageControls[] = {167, 170, 166, FCopyReferenceData::kNextId};

FStringList ReferenceFilesIn(const CString& folder) {
  FStringList names;
  for (const char* pattern : kReferencePatterns) {
    const FFileList matching = FFileListMatching(PathCombine(folder, pattern));
    for (POSITION at = matching.GetHeadPosition(); at;) names.AddTail(matching.GetNext(at));
  }
  for (const char* hidden : kHiddenFiles) names.RemoveMatching(hidden, FALSE, TRUE, FALSE);
  return names;
}

// The first in the order of the given list, so with two waypoint files ticked the one listed
// higher becomes the chart's setting.
CString FirstOfType(const FStringList& names, int fileTypeId) {
  const FFileList ofType = FFileListOfType(names, fileTypeId);
  return ofType.IsEmpty() ? CString() : ofType.GetHead();
}

// The task store last written among the folder's; empty when none.
CString NewestTaskStore(const CString& folder) {
  const FFileList stores = FFileListMatching(PathCombine(folder, "*.tsk"));
  CString newest;
  LONGLONG newestTime = 0;
  for (POSITION at = stores.GetHeadPosition(); at;) {
    const CString path = PathCombine(folder, stores.GetNext(at));
    const LONGLONG time = FFile(path).GetModifiedTime();
    // The empty test accepts the first store whatever its time is. With equal times the store
    // listed earlier stays.
    if (newest.IsEmpty() || time > newestTime) {
      newest = path;
      newestTime = time;
    }
  }
  return newest;
}

}  // namespace

FCopyReferenceData::FCopyReferenceData(FChart* source, FChart* destination, CWnd* parent)
    : FDialog(kTemplateId, parent), source_(source), destination_(destination) {
  m_nIDHelp = kTemplateId;
  OnCommandId(kNextId, [this] { OnNext(); });
}

CString FCopyReferenceData::SourceRefdata() const { return PathCombine(source_->GetFolder(), "Refdata"); }
CString FCopyReferenceData::DestinationRefdata() const { return PathCombine(destination_->GetFolder(), "Refdata"); }

BOOL FCopyReferenceData::OnInitDialog() {
  // Without both charts there are no folders to compare. The base class is still initialised
  // before the page cancels itself.
  if (!source_ || !destination_) {
    ReportLogic(source_ ? "CpyRefDataDlg:nIniDlg:E001B" : "CpyRefDataDlg:nIniDlg:E001A", CString());
    FDialog::OnInitDialog();
    EndDialog(IDCANCEL);
    return TRUE;
  }
  AppendToCaption(destination_->GetName());
  installedList_.Attach(kInstalledId, this);
  availableList_.SubclassDlgItem(kAvailableId, this);
  // Must follow the two attachments above, because ListReferenceFiles fills only controls that
  // already have a window.
  ListReferenceFiles();
  FDialog::OnInitDialog();
  for (int id : kPageControls) EnableItem(id, TRUE);
  FocusItem(kNextId);
  // FALSE tells the dialog manager that the focus has been set here, so it does not move it to the
  // first control.
  return FALSE;
}

// Files both offered and installed come first in both lists. With a.wpt and b.lyr offered and
// b.lyr and c.csv installed, the installed list shows b.lyr, c.csv and the available one b.lyr,
// a.wpt. Both member lists are rebuilt even when the controls have no window.
void FCopyReferenceData::ListReferenceFiles() {
  const FStringList offered = ReferenceFilesIn(SourceRefdata());
  FStringList installed = ReferenceFilesIn(DestinationRefdata());
  installedShown_.RemoveAll();
  available_.RemoveAll();
  FStringList notInstalled;
  for (POSITION at = offered.GetHeadPosition(); at;) {
    const CString name = offered.GetNext(at);
    // A match is also taken out of installed, so what remains there after the loop is installed
    // but not offered.
    if (installed.RemoveMatching(name, FALSE, FALSE, FALSE)) {
      installedShown_.AddTail(name);
      available_.AddTail(name);
    } else {
      notInstalled.AddTail(name);
    }
  }
  // Taken before the new names are appended, this is the border between unticked and ticked. In
  // the example above it is 1, so id 0 (b.lyr) is unticked and id 1 (a.wpt) is ticked.
  const int alreadyInstalled = available_.GetCount();
  for (POSITION at = installed.GetHeadPosition(); at;) installedShown_.AddTail(installed.GetNext(at));
  for (POSITION at = notInstalled.GetHeadPosition(); at;) available_.AddTail(notInstalled.GetNext(at));
  if (installedList_.m_hWnd) installedList_.LoadStrings(installedShown_);
  if (availableList_.m_hWnd) {
    availableList_.ResetContent();
    int id = 0;
    for (POSITION at = available_.GetHeadPosition(); at; ++id)
      availableList_.AddItem(FItem(id, available_.GetNext(at)), id >= alreadyInstalled, TRUE);
  }
}

FStringList FCopyReferenceData::GetCheckedNames() const {
  FStringList names;
  if (!availableList_.m_hWnd) return names;
  const FDWORDList ids = availableList_.GetCheckedIds();
  for (int i = 0; i < ids.GetCount(); ++i) {
    const DWORD id = ids.GetValueAt(i);
    // An id beyond the list is passed over, so GetAt is not called out of range.
    if (id < static_cast<DWORD>(available_.GetCount())) names.AddTail(available_.GetAt(static_cast<int>(id)));
  }
  return names;
}

void FCopyReferenceData::CopyWithConflictCheck(const FStringList& files, const CString& folder, int fileTypeId,
                                               const CString& companion) {
  const FStringList names(files);
  for (POSITION at = names.GetHeadPosition(); at;) {
    // Names keep their case: this file system tells "A.wpt" from "a.wpt".
    const CString name = names.GetNext(at);
    if (setup::PathGetFileTypeId(name) != fileTypeId) continue;
    const CString target = PathCombine(folder, PathGetFileName(name));
    // The dialog's result is not read here: CopySelectedFiles hands the whole selection to the
    // copy whatever was answered.
    if (PathExists(target)) FNameConflictDialog(this, fileTypeId, target, companion).DoModal();
  }
}

BOOL FCopyReferenceData::CopySelectedFiles() {
  if (!source_ || !destination_) {
    ReportLogic(source_ ? "Setup:CpyChrtData:E001B" : "Setup:CpyChrtData:E001A", CString());
    return FALSE;
  }
  const CString from = SourceRefdata();
  const CString to = DestinationRefdata();
  const FStringList selected = GetCheckedNames();
  CopyWithConflictCheck(selected, to, kFileTypeWaypoint, "tsk");
  CopyWithConflictCheck(selected, to, kFileTypeMapLayer, CString());
  CopyWithConflictCheck(selected, to, kFileTypeXml, CString());
  // Looked up before the copy and before the loop below makes new stores, since either could add a
  // .tsk newer than the user's.
  const CString earlierTasks = NewestTaskStore(to);
  // With nothing ticked no copying page opens, and that is not a failure.
  if (!selected.IsEmpty() && !FCopyFilesDialog(selected, from, to, CString(), this).RunModal()) failed_ = TRUE;

  const CString waypoints = FirstOfType(selected, kFileTypeWaypoint);
  const CString layer = FirstOfType(selected, kFileTypeMapLayer);
  FChartManager* manager = destination_->GetOwner();
  FChartProfileMap* profile = manager ? manager->GetChartProfile() : nullptr;
  const CString section = source_->GetName();
  // The path written is the one in the destination folder. A missing profile counts as a failure
  // only when there is a setting to write.
  if (!waypoints.IsEmpty() && (!profile || !profile->WriteString(section, "Waypoints", PathCombine(to, waypoints))))
    failed_ = TRUE;
  if (!layer.IsEmpty() && (!profile || !profile->WriteString(section, "AirspaceLayer", PathCombine(to, layer))))
    failed_ = TRUE;

  // Covers every waypoint file in the folder, not just those copied now. For a.wpt the store is
  // a.tsk beside it, and an existing store is left alone.
  const FPathsList installedWaypoints(to, kFileTypeWaypoint);
  for (POSITION at = installedWaypoints.GetHeadPosition(); at;) {
    const CString path = installedWaypoints.GetNext(at);
    const CString store = PathMakeWithType(PathGetFolder(path), PathGetTitle(path), kFileTypeTask);
    if (!PathExists(store)) {
      FBinaryFile created(store, kFileTypeTask);
      if (!created.CreateWithHeader()) failed_ = TRUE;
    }
  }

  if (!waypoints.IsEmpty()) {
    // The target is the store of the first ticked waypoint file, which the loop above may just
    // have created with only a header; the copy replaces it. When the newest earlier store is
    // already that file, there is nothing to carry over.
    const CString newTasks = PathReplaceExtension(PathCombine(to, waypoints), "tsk");
    if (!earlierTasks.IsEmpty() && earlierTasks.CompareNoCase(newTasks) != 0) {
      if (!PathCopyFile(earlierTasks, newTasks, nullptr)) failed_ = TRUE;
      FMessage::WithTwoArguments(kIdsTaskTemplatesCopied, earlierTasks, newTasks).ShowInformation();
    }
  }
  if (availableList_.m_hWnd) availableList_.UncheckAll();
  // Compares the folders again, so files that have just arrived now count as installed and come
  // back unticked.
  ListReferenceFiles();
  return !failed_;
}

// The controls are disabled first so that Next cannot be pressed again while the copying pages run
// their own message loops.
void FCopyReferenceData::OnNext() {
  for (int id : kPageControls) DisableItem(id);
  CopySelectedFiles();
  EndDialog(failed_ ? IDCANCEL : IDOK);
}
