/*
 * Copies the run's status at construction and fills the statics from that copy when the dialog
 * starts; the caption is built there word by word, and the log button opens the import log over
 * the dialog.
 */
#include "airspace/layer_import_completed_dialog.h"

#include "airspace/string_ids.h"
#include "import/import_dialogs.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "platform/win/control_messages.h"
#include "storage/string_ids.h"

namespace {

// Pairs a static with the string id of the name its count is kept under in the status.
struct CountStatic {
  int id;
  UINT countNameId;
};
constexpr CountStatic kCountStatics[] = {{1043, kIdsInsertedCount},
                                         {1044, kIdsReplacedCount},
                                         {1045, kIdsErrorsCount},
                                         {1046, kIdsWarningsCount},
                                         {1047, kIdsInformationCount}};

}  // namespace

FLayerImportCompletedDialog::FLayerImportCompletedDialog(const FImportStatus& status, int mergeFlag, CWnd* parent)
    : FDialog(kTemplate, parent), status_(CString()), mergeFlag_(mergeFlag) {
  status_.CopyFrom(&status);
  OnCommandId(kViewLog, [this] { OnViewLog(); });
}

BOOL FLayerImportCompletedDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(kFile, status_.GetFile(), FALSE);
  SetStaticNumber(kLinesRead, static_cast<int>(status_.GetLinesRead()));
  for (const CountStatic& count : kCountStatics)
    SetStaticNumber(count.id, static_cast<int>(status_.GetCount(StrLoad(count.countNameId))));
  // The words are appended in reading order: a mergeFlag of 1 ends in "Airspace Merge Completed".
  AppendWordToCaption(TitleFromId(mergeFlag_ == 0 ? kIdsImportWord : kIdsMergeOperationWord));
  AppendWordToCaption(TitleFromId(kIdsCompletedWord));
  return TRUE;
}

void FLayerImportCompletedDialog::OnViewLog() { ShowImportLog(this); }
