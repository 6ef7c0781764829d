// How the flight document takes flights in and lets them go: flight files opened, recorder files
// imported one flight at a time through the importer for their type, the files waiting to be
// imported, and File > Close.
#include <new>

#include "airspace/airspace.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "import/flight_import.h"
#include "import/import_dialogs.h"
#include "import/import_error_list.h"
#include "map/map_redraw_batch.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "replay/flight_summary_dialog.h"
#include "shell/main_frame.h"
#include "shell/posted_flight.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"

namespace {


void PostToMainFrame(LPARAM hint) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), 0);
}

// The summary answers what it asks of the document from the document.
class FDocumentImportSummary : public FFlightImportCompleted {
 public:
  FDocumentImportSummary(FSkorvelanDoc* document, CFlight* flight, const CString& sourceName,
                         const std::vector<int>& counts, int mode)
      : FFlightImportCompleted(flight, sourceName, counts, mode), document_(document), flight_(flight) {}

 protected:
  CString GetChartTitle() const override {
    const FChart* chart = document_->GetCurrentChart();
    return chart ? chart->GetName() : CString();
  }
  bool DocumentHoldsImporter() const override { return document_->GetImporter() != nullptr; }
  bool SaveImportedFlight() override { return document_->SaveImportedFlight() != FALSE; }
  void ShowSummary() override { RunFlightSummary(FlightHandle(flight_), nullptr); }

 private:
  FSkorvelanDoc* document_;
  CFlight* flight_;
};

}  // namespace

void FSkorvelanDoc::OpenFlight(const CString& path, BOOL add) {
  if (path.IsEmpty() || !flights_) return;
  if (!add) {
    CloseContents(reinterpret_cast<CObject*>(1));
    flights_->RemoveAll();
  }
  WriteLogLine(FMessage::WithArgument(kIdsOpeningFlight, path).GetText());
  // The flight's task and then the flight itself are shown: the maps draw once, for both.
  const FMapRedrawBatch redraws;
  CFlight* flight = new (std::nothrow) CFlight(path);
  if (!flight) {
    ReportMemory("FliDoc:OpnFli:E001", CString());
    return;
  }
  if (!flight->LoadForDocument(this, BoxReportSink(), StatusBarProgress())) {
    delete flight;
    WriteLogLine(StrLoad(kIdsFlightOpenFailed));
    if (flights_->IsEmpty()) CloseContents(nullptr);
    return;
  }
  flights_->AddFlight(flight);
  if (flight == GetCurrentFlight())
    if (FAirspace* airspace = GetChartAirspace()) airspace->PrepareForFlight(flight);
  ResetItemFlags(FIntegerList::FromValues(kLayerFlight), TRUE, FALSE);
  SetPathName(flight->GetFilePath(), TRUE);
  FStringOption("PATHS", "Flight", CString()).SetValue(flight->GetFilePath());
  if (!add) UpdateViews(nullptr, kHintFlightOpened, flight);
  WriteLogLine(StrLoad(kIdsFlightOpened));
}

void FSkorvelanDoc::OnFileImport() {
  if (importer_ && !FMessage::WithArgument(kIdsContinueWithNextFlight, importer_->GetSourceFileName()).AskYesNo(1))
    importer_.reset();
  CString path;
  if (!importer_) {
    if (AskImportPending()) ImportPendingFlights();
    if (!importer_) path = FInputProfilePrompt("Import", FImportTypeList(), kIdsSelectFileToImport).GetPath();
  }
  if (!importer_ && path.IsEmpty()) return;
  // The import closes the contents once it has read the new flight: a file no importer reads
  // leaves the flights on show.
  if (!importer_ && !CreateImporter(path)) return;
  RunImport(path, kImportReplace);
}

BOOL FSkorvelanDoc::AskImportPending() {
  if (pendingImportFiles_.IsEmpty()) return FALSE;
  if (!FMessage::WithNumber(kIdsImportPending, static_cast<int>(pendingImportFiles_.GetCount())).AskYesNo(0))
    pendingImportFiles_.RemoveAll();
  return !pendingImportFiles_.IsEmpty();
}

void FSkorvelanDoc::ImportPendingFlights() {
  while (!pendingImportFiles_.IsEmpty()) {
    const CString path = pendingImportFiles_.RemoveHead();
    const int result = RunImport(path, pendingImportFiles_.IsEmpty() ? kImportReplace : kImportWithMore);
    // The flight stays on show: the files after it wait for the next File > Import.
    if (result == kImportShown) return;
    if (result == kImportGoOn) CloseContents(reinterpret_cast<CObject*>(1));
  }
  PostToMainFrame(kHintRedraw);
}

void FSkorvelanDoc::AddPendingFlights(const FStringList& paths) {
  if (paths.IsEmpty()) return;
  for (POSITION at = paths.GetHeadPosition(); at;) pendingImportFiles_.AddTail(paths.GetNext(at));
  ImportPendingFlights();
}

void FSkorvelanDoc::OnFileClose() {
  CloseContents(reinterpret_cast<CObject*>(1));
  if (AskImportPending()) {
    ImportPendingFlights();
    return;
  }
  if (const FChart* chart = GetCurrentChart()) ShowExtent(chart->GetGridRect(), 0);
  UpdateViews(nullptr, kHintClosedToChart, nullptr);
}

BOOL FSkorvelanDoc::CreateImporter(const CString& path) {
  importer_.reset(MakeFlightImporter(GetImportType(path), path, BoxReportSink(), StatusBarProgress()));
  return importer_ != nullptr;
}

CFlight* FSkorvelanDoc::PrepareFlight(int mode) {
  if (!importer_ || !flights_) return nullptr;
  // The questions come before the read, as they did when the contents closed here; the close
  // itself waits for a flight that was read (TakeImportedFlight).
  if (mode != kImportAdd) QuerySaveContents();
  CFlight* flight = new (std::nothrow) CFlight();
  if (!flight) {
    ReportMemory("FliDoc:PrpFli:E001", CString());
    return nullptr;
  }
  importer_->NextFlight();
  WriteLogLine(FMessage::WithArgument(kIdsImportingFlightFrom, importer_->GetSourceName(importer_->GetSourcePath())).GetText());
  return flight;
}

int FSkorvelanDoc::RunImport(const CString& path, int mode) {
  if (!importer_ && !CreateImporter(path)) return kImportFailed;
  CFlight* flight = PrepareFlight(mode);
  if (!flight) {
    ReportImportFailure(nullptr, mode, kImportSystemError, TRUE);
    return kImportFailed;
  }
  for (;;) {
    const int rc = TakeImportedFlight(flight, mode);
    if (rc != kImportLastFlight && rc != kImportMoreFlights) {
      ReportImportFailure(flight, mode, rc, rc != kImportOutsideChart);
      return kImportFailed;
    }
    if (mode == kImportAdd) flights_->AddFlight(flight);
    else flights_->ReplaceAll(flight);
    const std::vector<int> counts{static_cast<int>(flight->CountRecords()), importer_->GetErrors(),
                                  importer_->GetWarnings()};
    const CString sourceName = importer_->GetSourceName(importer_->GetSourcePath());
    if (rc == kImportLastFlight) importer_.reset();
    if (mode == kImportAdd) return kImportGoOn;

    const int result = ShowImportSummary(flight, sourceName, counts, mode);
    switch (result) {
      case kImportSaved:
        WriteLogLine(StrLoad(kIdsImportCompleted));
        // Further flights of the file are dropped.
        importer_.reset();
        return kImportSaved;
      case kImportShown:
        WriteLogLine(StrLoad(kIdsImportCompleted));
        PostFlightHint(kHintFlightOpened, PostFlightTicket(flight));
        return kImportShown;
      case kImportGoOn:
        WriteLogLine(StrLoad(kIdsImportCompleted));
        if (mode == kImportWithMore) return kImportGoOn;
        flight = PrepareFlight(mode);
        if (!flight) {
          ReportImportFailure(nullptr, mode, kImportSystemError, TRUE);
          return kImportFailed;
        }
        break;
      case kImportFailed:
        ReportImportFailure(nullptr, mode, kImportCancelled, FALSE, TRUE);
        return kImportFailed;
      default:
        ReportImportFailure(nullptr, mode, kImportLogicError, FALSE, TRUE);
        return kImportFailed;
    }
  }
}

int FSkorvelanDoc::TakeImportedFlight(CFlight* flight, int mode) {
  // The closing, the flight's chart and its task are shown as one: the maps draw once, before
  // the summary or the failure is shown over them.
  const FMapRedrawBatch redraws;
  const int rc = importer_->Import(flight);
  if (rc != kImportLastFlight && rc != kImportMoreFlights) return rc;
  if (flight->CountRecords() == 0) return kImportNoFixes;
  // Closed only now, so that a failed read leaves the flights on show. The post-processing and
  // the preparation see an empty document, which picks the new flight's chart.
  if (mode != kImportAdd) CloseContents(reinterpret_cast<CObject*>(1), FALSE);
  if (mode != kImportAdd || flights_->IsEmpty()) SetTitleText(importer_->GetSourceFileName());
  importer_->PostProcess(GetChartManager(), flights_ && !flights_->IsNotEmpty());
  if (!flight->PrepareForDocument(this, 1, BoxReportSink(), StatusBarProgress())) return kImportOutsideChart;
  return rc;
}

int FSkorvelanDoc::ShowImportSummary(CFlight* flight, const CString& sourceName, const std::vector<int>& counts,
                                     int mode) {
  FDocumentImportSummary summary(this, flight, sourceName, counts, mode);
  return static_cast<int>(summary.DoModal());
}

void FSkorvelanDoc::ReportImportFailure(CFlight* flight, int mode, int code, BOOL showDialog, BOOL closeShown) {
  WriteLogLine(FImportErrorList().GetLogText(code));
  if (showDialog) {
    FImportTerminatedDialog dialog(flight, importer_.get(), code);
    dialog.DoModal();
  }
  importer_.reset();
  delete flight;
  if (flights_ && !flights_->IsEmpty() && (mode == kImportAdd || !closeShown)) PostToMainFrame(kHintRedraw);
  else OnFileClose();
}

void FSkorvelanDoc::RemoveFlight(CFlight* flight, BOOL update) {
  if (!flights_) return;
  flights_->DeleteElement(flight);
  if (!update) return;
  if (flights_->IsEmpty()) OnFileClose();
  else PostToMainFrame(kHintFlightsChanged);
}

namespace {
// The margin around the flights and the task, in metres.
constexpr double kExtentMargin = 2000;
}  // namespace

FGridRect FSkorvelanDoc::GetWorkExtent() const {
  FGridRect extent;
  if (const FFlightList* flights = GetFlightList()) {
    for (int i = 0; const CFlight* flight = flights->GetFlightAt(i); ++i) extent.Include(flight->GetBoundingGridRect());
  }
  if (const FTask* task = GetCurrentTask()) {
    for (int i = 0; i < task->GetPointCount(); ++i) extent.Include(GeoToGrid(task->GetGeoPoint(i)));
  }
  if (extent.IsUndefined()) {
    const FChart* chart = GetCurrentChart();
    return chart ? chart->GetGridRect() : FGridRect();
  }
  extent.Inflate(kExtentMargin, kExtentMargin);
  return extent;
}

CObject* FSkorvelanDoc::RedeemPostedFlight(LPARAM ticket) const {
  return RedeemFlightTicket(static_cast<FFlightTicket>(ticket)).Get();
}

FStringList FSkorvelanDoc::GetGliderTypes() const {
  const FSkorvelanApp* app = GetSkorvelanApp();
  return app ? app->GetGliderTypes() : FStringList();
}

FStringList FSkorvelanDoc::GetGliderNumbers() const {
  const FSkorvelanApp* app = GetSkorvelanApp();
  return app ? app->GetGliderNumbers() : FStringList();
}
