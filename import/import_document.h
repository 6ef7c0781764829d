#pragma once
// FImportDocument: what the importers and the flight recorder's windows ask of the program's
// document beyond the tasks and waypoints: the chart manager (a first flight chooses its
// chart), a downloaded flight imported in place of the contents, the contents closed, and the
// glider types and numbers the logbook knows. The program's document serves it; they find it as
// the application's active document or as their view's document.
#include "foundation/string_list.h"
#include "tasks_ui/task_document.h"

class FFlightChartManager;

class FImportDocument : public FTaskDocument {
 public:
  // Results of RunImport.
  enum { kImportFailed = 2, kImportShown = 4, kImportSaved = 6, kImportGoOn = 345 };
  // Import modes: 0 replace the contents, 1 as 0 for the logbook, 2 as 0 with more files to
  // come, 3 add to the open flights without a summary.
  enum { kImportReplace = 0, kImportForLogbook = 1, kImportWithMore = 2, kImportAdd = 3 };

  // Null before the document made it.
  virtual FFlightChartManager* GetChartManager() const = 0;
  // The flight or flights of one file; one of the results above.
  virtual int RunImport(const CString& path, int mode) = 0;
  // Ends the activity, offers to save the current flight and empties the document; the views
  // get the object with their hint.
  virtual void CloseContents(CObject* hintObject) = 0;
  // The logbook's glider types and numbers, each once; empty without the logbook.
  virtual FStringList GetGliderTypes() const = 0;
  virtual FStringList GetGliderNumbers() const = 0;
};

// The application's active document as the importers see it; none without one.
FImportDocument* GetImportDocument();
