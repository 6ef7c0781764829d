#pragma once
// FCopyReferenceData: the "Copy Reference Data Files" page. It lists the reference files the
// medium offers for a chart (ticked when not yet installed) beside those installed, and on
// Next copies the ticked ones after asking about name conflicts, points the chart's waypoint
// and airspace settings at them, gives every installed waypoint file a task store, and carries
// the user's task templates over into the new one. IDOK when all of it succeeded.
#include "foundation/string_list.h"
#include "ui/check_list_box.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

class FChart;

class FCopyReferenceData : public FDialog {
 public:
  static constexpr UINT kTemplateId = 162;
  static constexpr int kInstalledId = 121;
  static constexpr int kAvailableId = 130;
  static constexpr int kNextId = 10167;

  FCopyReferenceData(FChart* source, FChart* destination, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // Fills both lists from the two "Refdata" folders.
  void ListReferenceFiles();
  BOOL CopySelectedFiles();
  // Asks about each listed file of the type that exists in the folder; copies nothing.
  void CopyWithConflictCheck(const FStringList& files, const CString& folder, int fileTypeId, const CString& companion);

  // What the lists show, in their order, and which available ones are ticked.
  const FStringList& GetInstalledNames() const { return installedShown_; }
  const FStringList& GetAvailableNames() const { return available_; }
  FStringList GetCheckedNames() const;
  FCheckListbox& GetAvailableList() { return availableList_; }

 private:
  void OnNext();
  CString SourceRefdata() const;
  CString DestinationRefdata() const;

  FChart* source_;
  FChart* destination_;
  FListBox installedList_;
  FCheckListbox availableList_;
  FStringList installedShown_;
  FStringList available_;
  BOOL failed_ = FALSE;
};
