/*
 * Fills a form from the declaration stored in the recorder, lets the pilot change it and writes it
 * back. The text fields live in their controls and are read out again only on transfer, while the
 * home waypoint is kept in home_ and its two controls merely display it. The transfer button
 * starts disabled; an edit enables it if home_ is defined, and choosing a home enables it
 * directly.
 */
#include "import_ui/fr_declaration_dialog.h"

#include <memory>

#include "foundation/string_list.h"
#include "import/declaration.h"
#include "import_ui/flight_recorder_view.h"
#include "import/fr_transfer_message.h"
#include "import/import_document.h"
#include "import/string_ids.h"
#include "import/volkslogger_dll.h"
#include "platform/mfc/document.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "waypoints_ui/waypoint_browser.h"

namespace {

constexpr int kPilotLimit = 64;
constexpr int kGliderTypeLimit = 12;
constexpr int kGliderNumberLimit = 7;
constexpr int kClassLimit = 12;
constexpr int kCompetitionIdLimit = 3;
constexpr int kEditMargin = 4;

}  // namespace

FDeclarationDialog::FDeclarationDialog(FFlightRecorderView* view) : FFRModelessDialog(kTemplateId, view) {
  OnCommandId(kBrowseId, [this] { OnBrowse(); });
  OnCommandId(kTransferId, [this] { OnTransfer(); });
}

BOOL FDeclarationDialog::OnInitDialog() {
  FFRModelessDialog::OnInitDialog();
  const auto* document = dynamic_cast<const FImportDocument*>(view_->GetDocument());
  // With another kind of document the combo boxes get empty lists, and the page still opens.
  const FStringList types = document ? document->GetGliderTypes() : FStringList();
  const FStringList numbers = document ? document->GetGliderNumbers() : FStringList();
  // The chain stops at the first control that fails, and the recorder is then not read, since its
  // values would have no complete form to go into.
  if (!pilot_.SubclassItemLimited(kPilotId, this, kPilotLimit, kEditMargin) ||
      !gliderType_.SubclassAndLoad(kGliderTypeId, this, types, CString(), kGliderTypeLimit) ||
      !gliderNumber_.SubclassAndLoad(kGliderNumberId, this, numbers, CString(), kGliderNumberLimit) ||
      !class_.SubclassItemLimited(kClassId, this, kClassLimit, kEditMargin) ||
      !competitionId_.SubclassItemLimited(kCompetitionId, this, kCompetitionIdLimit, kEditMargin) ||
      !homeName_.SubclassItem(kHomeNameId, this, FAlignment(0, nullptr), kEditMargin) ||
      !homePosition_.SubclassItem(kHomePositionId, this, FAlignment(0, nullptr), kEditMargin))
    return TRUE;
  // A null result leaves the fields blank and home_ as it was constructed.
  if (std::unique_ptr<FDeclaration> declaration = view_->GetRecorder()->ReadDeclaration()) {
    pilot_.SetWindowText(declaration->GetField("Pilot"));
    gliderType_.SetSelectionText(declaration->GetField("GliderType"));
    gliderNumber_.SetSelectionText(declaration->GetField("GliderID"));
    class_.SetWindowText(declaration->GetField("CompClass"));
    competitionId_.SetWindowText(declaration->GetField("CompID"));
    home_ = declaration->GetHome();
    ShowHome();
  }
  // Nothing differs from the recorder yet, so transfer is off even when the home just read is
  // defined. Typing one character in the pilot field is then enough for OnEdited to switch it on.
  EnableItem(kTransferId, FALSE);
  return TRUE;
}

void FDeclarationDialog::ShowHome() {
  homeName_.SetWindowText(home_.GetName());
  homePosition_.SetWindowText(home_.GetGeoPoint().Format());
}

void FDeclarationDialog::OnEdited() { EnableItem(kTransferId, !home_.IsUndefined()); }

BOOL FDeclarationDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Edit controls report typing as EN_CHANGE and combo boxes as CBN_EDITCHANGE, so each code is
  // paired with its own ids. Whatever does not match goes to the base, which handles the Close
  // button.
  if ((code == EN_CHANGE && (id == kPilotId || id == kClassId || id == kCompetitionId)) ||
      (code == CBN_EDITCHANGE && (id == kGliderTypeId || id == kGliderNumberId))) {
    OnEdited();
    return TRUE;
  }
  return FFRModelessDialog::OnCommand(wParam, lParam);
}

void FDeclarationDialog::OnBrowse() {
  const auto* document = dynamic_cast<const FWaypointDocument*>(view_->GetDocument());
  FWaypointBrowser browser(document ? document->GetChartWaypoints() : nullptr, this);
  const FWaypoint chosen = browser.SelectWaypoint();
  // An undefined result means nothing was chosen; the earlier home and the button state stay.
  if (chosen.IsUndefined()) return;
  home_ = chosen;
  ShowHome();
  EnableItem(kTransferId, TRUE);
}

// The field names must match those read in OnInitDialog, or a value would not come back when the
// page is next opened. The home is taken from home_, because the controls hold only its formatted
// text.
void FDeclarationDialog::OnTransfer() {
  FDeclaration declaration;
  declaration.SetField("Pilot", GetItemText(kPilotId));
  declaration.SetField("GliderID", gliderNumber_.GetText());
  declaration.SetField("GliderType", gliderType_.GetText());
  declaration.SetField("CompClass", GetItemText(kClassId));
  declaration.SetField("CompID", GetItemText(kCompetitionId));
  declaration.SetHome(home_);
  ShowTransferResult(view_->GetRecorder()->WriteDeclaration(declaration), kIdsDeclaration);
}
