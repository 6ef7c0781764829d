/*
 * Lists the recorder's flights and downloads the selected ones in turn, offering each for import.
 * OnInitDialog reads the headers, names them together and adds them as rows, so a row number is
 * also the flight's index in the recorder. OnTransfer picks the starting row and folder, then
 * DownloadFlights does the work. Its position is kept in pendingRow_, not in a local, so Refresh
 * can call it again and resume after an import has interrupted the run.
 */
#include "import_ui/fr_flights_dialog.h"

#include <map>
#include <set>

#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/paths.h"
#include "import_ui/flight_recorder_view.h"
#include "import/igc_short_file_name.h"
#include "import/import_document.h"
#include "import/string_ids.h"
#include "import/volkslogger_dll.h"
#include "messages/message.h"
#include "platform/mfc/document.h"
#include "platform/win/list_view.h"
#include "platform/win/message_pointer.h"
#include "platform/win/window_messages.h"
#include "ui/folder_prompt.h"

namespace {

constexpr char kFlightColumns[] =
    "(Date,Date,12),(Start,Start Time,12),(Duration,Duration,12,R),(Takeoff,Takeoff,6),(File Name,File Name,20,L),"
    "(Glider,Glider,8,R),(Pilot,Pilot,24,L)";
constexpr char kManufacturer = 'a';

}  // namespace

// Names depend on the whole list, so all headers must be passed in one call and in recorder order.
// Three headers of one date get the counters 1, 2 and 3; if the second one is empty it gets 0 and
// the third gets 2.
void NameRecorderFlights(std::vector<FStringMap>& headers) {
  std::map<std::string, int> perDate;
  std::set<std::string> given;
  for (FStringMap& header : headers) {
    int counter = 0;
    if (!header.IsEmpty()) counter = ++perDate[header.GetValue("Date").str()];
    // A header that failed has no date, which names as zeros (not as today).
    const CString dateText = header.GetValue("Date");
    const FDate date = dateText.IsEmpty() ? FDate() : FDate::FromText(dateText, '/');
    const CString name = IgcShortFileName(date, kManufacturer, header.GetValue("Serial Number"), counter);
    CString unique = name;
    // Each try starts again from the plain name, so suffixes do not pile up: the second flight
    // with a name is tried with 2, and a third finds that taken and gets 3.
    for (int n = 2; given.count(unique.str()) != 0; ++n) unique = PathAddToTitle(name, CString(std::to_string(n)), '-');
    given.insert(unique.str());
    header.Store("File Name", unique);
  }
}

FFRFlightsDialog::FFRFlightsDialog(FFlightRecorderView* view) : FFRModelessDialog(kTemplateId, view) {
  OnCommandId(kTransferId, [this] { OnTransfer(); });
}

BOOL FFRFlightsDialog::OnInitDialog() {
  FFRModelessDialog::OnInitDialog();
  if (!SubclassList(list_, kListId, kFlightColumns)) return TRUE;
  if (!secure_.Subclass(kSecureId, this)) return TRUE;
  FVolksloggerDLL* recorder = view_->GetRecorder();
  std::vector<FStringMap> headers;
  const int count = recorder->CountFlights();
  for (int i = 0; i < count; ++i) headers.push_back(recorder->ReadFlightHeader(i));
  NameRecorderFlights(headers);
  // Row i must stay flight i, because DownloadFlights hands the row number to the recorder as the
  // flight's index. Sorting the rows would download the wrong flights.
  for (int i = 0; i < static_cast<int>(headers.size()); ++i) list_.AddRow(i, headers[static_cast<std::size_t>(i)]);
  EnableTransfer();
  return TRUE;
}

// The window test covers a list that was not subclassed, which has no selection to count.
void FFRFlightsDialog::EnableTransfer() {
  EnableItem(kTransferId, list_.m_hWnd && list_.GetSelectedCount() > 0);
}

BOOL FFRFlightsDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = platform::MessagePointer<const NMHDR>(lParam);
  // This notification also arrives for changes other than selection, so the selection is counted
  // afresh instead of being worked out from the message.
  if (header && header->code == LVN_ITEMCHANGED && header->idFrom == static_cast<UINT_PTR>(kListId)) {
    EnableTransfer();
    *result = 0;
    return TRUE;
  }
  return FFRModelessDialog::OnNotify(wParam, lParam, result);
}

void FFRFlightsDialog::OnTransfer() {
  const int first = list_.GetNextItem(-1, LVNI_SELECTED);
  if (first < 0) return;
  // Rows are stored plus one so that 0 can mean nothing pending: row 0 is kept as 1. A cancelled
  // folder prompt sets it back to 0, or the next Refresh would start a download.
  pendingRow_ = first + 1;
  if (!AskDownloadFolder()) {
    pendingRow_ = 0;
    return;
  }
  DownloadFlights();
  secure_.Store();
  EnableTransfer();
}

BOOL FFRFlightsDialog::AskDownloadFolder() {
  const CString folder = FOutputFolderPrompt(kIdsSelectTransferFolder, this).GetFolder();
  // On cancel folder_ keeps the folder of the previous run.
  if (folder.IsEmpty()) return FALSE;
  folder_ = folder;
  return TRUE;
}

// Runs until no selected row is left, and does nothing when pendingRow_ is 0, so restoring the
// window without a pending run has no effect.
void FFRFlightsDialog::DownloadFlights() {
  FVolksloggerDLL* recorder = view_->GetRecorder();
  while (pendingRow_ != 0) {
    const int row = pendingRow_ - 1;
    const int next = list_.GetNextItem(row, LVNI_SELECTED);
    // Moved on before the download and import, so that a return below resumes at the following
    // flight. With rows 0 and 3 selected, pendingRow_ goes from 1 to 4 while row 0 is handled,
    // then to 0 while row 3 is.
    pendingRow_ = next >= 0 ? next + 1 : 0;
    // Folder and name keep their case, joined with '/'.
    const CString path = PathCombine(folder_, list_.GetCellText(row, "File Name"));
    // A flight that fails ends this pass and stays selected, as Deselect comes after it.
    if (!recorder->DownloadIgcFile(row, path, secure_.IsTicked() ? 1 : 0)) return;
    list_.Deselect(row);
    const CString named = FMessage::WithTwoArguments(kIdsFlightNumber, FormatByPicture(row, kIntegerPicture),
                                                     PathGetFileName(path))
                              .GetText();
    // Declining the import leaves the downloaded file in the folder and goes on to the next
    // flight.
    if (!FMessage::WithArgument(kIdsFlightsTransferred, named).AskYesNo()) continue;
    auto* document = dynamic_cast<FImportDocument*>(view_->GetDocument());
    if (!document) continue;
    // pendingRow_ already describes the next flight here, so it tells the import whether more will
    // follow.
    const int result = document->RunImport(
        path, pendingRow_ != 0 ? FImportDocument::kImportWithMore : FImportDocument::kImportReplace);
    // The pilot views the flight: the window is minimised, and restoring it goes on from here.
    if (result == FImportDocument::kImportShown) return;
    if (result == FImportDocument::kImportGoOn) document->CloseContents(reinterpret_cast<CObject*>(INT_PTR{1}));
  }
}
