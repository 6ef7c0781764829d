#pragma once
// The dialogs around an import: "Flight Import Terminated" with the reason of a failed import,
// "Flight Import Completed" with the counts of a successful one, and "New EW Format", which
// asks whether to try a trace format newer than the one accepted without asking. None owns
// the flight or importer it shows.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "ui/dialog.h"

class CFlight;
class FFlightImport;

// Shows the log in the text browser.
void ShowImportLog(CWnd* parent);

class FImportTerminatedDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1027;
  static constexpr int kViewLog = 10226;

  FImportTerminatedDialog(CFlight* flight, FFlightImport* importer, int code, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 private:
  CFlight* flight_;
  FFlightImport* importer_;
  int code_;
};

// Ends with 4 (Display), 6 (Make Link, once the flight was saved), 345 (Continue) or 2.
// What it asks of the document is virtual, so that the document answers it.
class FFlightImportCompleted : public FDialog {
 public:
  static constexpr UINT kTemplate = 1158;
  static constexpr int kDisplay = 4;
  static constexpr int kMakeLink = 6;
  static constexpr int kSummary = 344;
  static constexpr int kContinue = 345;
  static constexpr int kViewLog = 10226;
  // Modes: 1 an import for the logbook, 2 an import that always may continue.
  static constexpr int kLogbookMode = 1;
  static constexpr int kContinueMode = 2;

  // counts: fixes, errors, warnings; a missing number shows 0.
  FFlightImportCompleted(CFlight* flight, const CString& sourceName, const std::vector<int>& counts, int mode,
                         CWnd* parent = nullptr);
  // FALSE in the logbook mode, which focuses "&Make Link" itself.
  BOOL OnInitDialog() override;

 protected:
  // The document's current chart title; empty without one.
  virtual CString GetChartTitle() const { return CString(); }
  // Whether the document still holds an importer (the file has a further flight).
  virtual bool DocumentHoldsImporter() const { return false; }
  // Saves the flight as a flight file; true when it was saved.
  virtual bool SaveImportedFlight() { return false; }
  // The flight's summary dialog.
  virtual void ShowSummary() {}

 private:
  void RestoreDefaultButton();

  CFlight* flight_;
  CString sourceName_;
  std::vector<int> counts_;
  int mode_;
};

// Ends with 6 (Yes) or 7 (No); with the box checked either sets "IMPORT,EwtLevel" to the format.
class FEWTFormatDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1026;
  static constexpr int kYes = 6;
  static constexpr int kNo = 7;
  static constexpr int kText = 1034;
  static constexpr int kRemember = 1035;

  FEWTFormatDialog(const CString& fileName, int format, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString fileName_;
  int format_;
  int remember_ = 0;
};
