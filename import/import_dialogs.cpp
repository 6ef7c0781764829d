/*
 * Fills and runs the dialogs shown around an import. Each constructor stores what to show and
 * connects the buttons, and OnInitDialog writes the texts and counts once the controls exist. A
 * button's handler ends the dialog with the value its caller gets from DoModal, or opens a further
 * window and leaves the dialog up.
 */
#include "import/import_dialogs.h"

#include "flight/flight_facts.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "import/flight_import.h"
#include "import/import_error_list.h"
#include "import/string_ids.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "ui/text_browser.h"

void ShowImportLog(CWnd* parent) {
  FApplication* app = GetApplication();
  FTextBrowser browser(app ? app->GetLogPath() : CString(), parent);
  browser.DoModal();
}

FImportTerminatedDialog::FImportTerminatedDialog(CFlight* flight, FFlightImport* importer, int code, CWnd* parent)
    : FDialog(kTemplate, parent), flight_(flight), importer_(importer), code_(code) {
  OnCommandId(kViewLog, [this] { ShowImportLog(this); });
}

BOOL FImportTerminatedDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(1041, FImportErrorList().GetReason(code_), FALSE);
  // A logic error shows its reason alone; the file name and counts stay blank.
  if (code_ == kImportLogicError) return TRUE;
  SetStaticTextFitted(10280, importer_ ? importer_->GetSourceName(importer_->GetSourcePath()) : CString(), FALSE);
  SetStaticNumber(1037, static_cast<int>(CountFlightFixes(flight_)));
  SetStaticNumber(1038, importer_ ? importer_->GetErrors() : 0);
  SetStaticNumber(1039, importer_ ? importer_->GetWarnings() : 0);
  return TRUE;
}

FFlightImportCompleted::FFlightImportCompleted(CFlight* flight, const CString& sourceName,
                                               const std::vector<int>& counts, int mode, CWnd* parent)
    : FDialog(kTemplate, parent), flight_(flight), sourceName_(sourceName), counts_(counts), mode_(mode) {
  OnCommandId(kDisplay, [this] { EndDialog(kDisplay); });
  OnCommandId(kContinue, [this] { EndDialog(kContinue); });
  // A failed save leaves the dialog open, so the user can try again or choose another button.
  OnCommandId(kMakeLink, [this] {
    if (SaveImportedFlight()) EndDialog(kMakeLink);
  });
  OnCommandId(kViewLog, [this] {
    ShowImportLog(this);
    RestoreDefaultButton();
  });
  OnCommandId(kSummary, [this] {
    ShowSummary();
    RestoreDefaultButton();
    ::SetFocus(m_hWnd);
  });
}

BOOL FFlightImportCompleted::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(10280, sourceName_, FALSE);
  SetStaticTextFitted(1196, GetChartTitle(), FALSE);
  const int statics[] = {340, 1045, 1046};
  // Counts {120, 2} show as 120, 2 and 0.
  for (size_t i = 0; i < 3; ++i) SetStaticNumber(statics[i], i < counts_.size() ? counts_[i] : 0);
  EnableItem(kContinue, DocumentHoldsImporter() || mode_ == kContinueMode);
  if (mode_ != kLogbookMode) return TRUE;
  CWnd* display = GetDlgItem(kDisplay);
  CWnd* link = GetDlgItem(kMakeLink);
  // Make Link takes over Display's place. GetWindowRect answers in screen coordinates while
  // MoveWindow wants the dialog's client coordinates, hence the conversion between them.
  if (display && link) {
    RECT place{};
    display->GetWindowRect(&place);
    ScreenToClient(&place);
    link->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
  }
  HideItem(kDisplay);
  ShowItem(kMakeLink);
  EnableAndMakeDefault(kMakeLink);
  FocusItem(kMakeLink);
  // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its own first
  // choice.
  return FALSE;
}

// Has to agree with the button OnInitDialog leaves visible, since Display is hidden in the logbook
// mode.
void FFlightImportCompleted::RestoreDefaultButton() {
  EnableAndMakeDefault(mode_ == kLogbookMode ? kMakeLink : kDisplay);
}

FEWTFormatDialog::FEWTFormatDialog(const CString& fileName, int format, CWnd* parent)
    : FDialog(kTemplate, parent), fileName_(fileName), format_(format) {
  // The handlers run after the loop has ended, so each keeps its own copy of answer.
  for (int answer : {kYes, kNo}) {
    OnCommandId(answer, [this, answer] {
      // Brings the check box into remember_ through DoDataExchange; without it the test below
      // would see the initial 0.
      UpdateData(TRUE);
      if (remember_ == BST_CHECKED) FDwordOption("IMPORT", "EwtLevel", 9).SetValue(static_cast<DWORD>(format_));
      EndDialog(answer);
    });
  }
}

BOOL FEWTFormatDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  if (CWnd* text = GetDlgItem(kText)) {
    text->SetWindowText(StrFormatId2(kIdsEwtFormat, fileName_, FormatByPicture(format_, kIntegerPicture)));
  }
  return TRUE;
}

void FEWTFormatDialog::DoDataExchange(CDataExchange* dx) {
  FDialog::DoDataExchange(dx);
  DDX_Check(dx, kRemember, remember_);
}
