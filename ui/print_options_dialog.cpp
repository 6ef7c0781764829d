/*
 * Fills two page combos and a pair of tick buttons from the profile and writes them back on
 * saving. User changes reach OnOptionChanged through OnCommand, while OnDefault sets the controls
 * itself and then calls it. OnSave insists on exactly one ticked button and, for a fixed choice,
 * runs CopyLayerSettings before the dialog ends.
 */
#include "ui/print_options_dialog.h"

#include "foundation/dword_option.h"
#include "foundation/item_list.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "graphics/application.h"
#include "messages/trace_format.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/options_document.h"
#include "ui/map_pages.h"

namespace {

const char kDynamic[] = "PRINT,LayerProfiles,1,dynamic";
const char kFixed[] = "PRINT,LayerProfiles,0,fixed";

// A section's value copied under the same key of another section, when it has one.
void CopyValue(const FProfileMap& profile, const char* from, const char* to, const CString& key) {
  if (profile.HasKey(from, key)) FStringOption(to, key, CString()).SetValue(profile.GetString(from, key, CString()));
}

}  // namespace

FPrintOptionsDialog::FPrintOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
}

BOOL FPrintOptionsDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  const ROroPages pages;
  // The chain stops at the first control that fails, and the dialog closes before the code below
  // touches a control that was not attached.
  if (!taskMap_.Subclass(kTaskMap, this, pages, "PRINT,TaskMap,3") ||
      !notamMap_.Subclass(kNotamMap, this, pages, "PRINT,NOTAMMap,6") ||
      !atPrintTime_.SubclassItemAligned(kAtPrintTime, this, 0) || !setNow_.SubclassItemAligned(kSetNow, this, 0)) {
    CloseDialog();
    return TRUE;
  }
  // Only kDynamic is read. OnSave writes kFixed as its opposite, so if the two disagree in the
  // profile, kDynamic decides what is shown.
  const bool dynamic = FFlagOption(kDynamic).IsSet();
  atPrintTime_.SetCheck(dynamic ? 1 : 0);
  setNow_.SetCheck(dynamic ? 0 : 1);
  if (!dynamic) {
    // A copy can be taken again without any other change.
    EnableAndMakeDefault(kSaveButton);
  } else {
    DisableAndSwitchDefault(kSaveButton, IDCANCEL);
    SetDefaultButton(kDefaultButton);
  }
  return TRUE;
}

BOOL FPrintOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if ((code == CBN_SELCHANGE && (id == kTaskMap || id == kNotamMap)) ||
      (code == BN_CLICKED && (id == kAtPrintTime || id == kSetNow))) {
    OnOptionChanged();
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FPrintOptionsDialog::OnDefault() {
  taskMap_.Reset();
  notamMap_.Reset();
  // Both buttons are set so that exactly one is ticked, as OnSave requires.
  atPrintTime_.Tick();
  setNow_.Untick();
  OnOptionChanged();
}

void FPrintOptionsDialog::OnSave() {
  taskMap_.Store();
  notamMap_.Store();
  const BOOL atPrintTime = atPrintTime_.IsTicked();
  const BOOL now = setNow_.IsTicked();
  if (atPrintTime == now) {
    ReportDefinition("PrntOptDlg:nSave:E001", StrTraceInt(atPrintTime ? 1 : 0) + " " + StrTraceInt(now ? 1 : 0));
    return;
  }
  // Past the check exactly one value is set, so the flags are written as opposites: 1 and 0, or 0
  // and 1.
  FFlagOption(kDynamic).Set(atPrintTime);
  FFlagOption(kFixed).Set(now);
  // A dynamic choice skips the copy and leaves the values of an earlier one in place.
  if (now) CopyLayerSettings();
  EndDialog(IDOK);
}

void FPrintOptionsDialog::CopyLayerSettings() const {
  const FOptionsDocument* document = GetOptionsDocument();
  if (!document) return;
  const FItemList layers = document->GetPrintableLayers();
  for (int i = 0; i < layers.GetCount(); ++i) {
    const FItem* layer = layers.GetItemAt(i);
    FDwordOption("PRINT", layer->GetName(), 0).SetValue(document->IsLayerHidden(layer->GetId()) ? 0 : 1);
  }
  FApplication* app = GetApplication();
  const FProfileMap* profile = app ? app->GetProfile() : nullptr;
  if (!profile) return;
  for (int i = 0; i < layers.GetCount(); ++i) {
    // CopyValue skips a layer that has no key in the source section, so a value already stored for
    // it in the print section stays.
    CopyValue(*profile, "MAP LAYER STYLES", "PRINT LAYER STYLES", layers.GetItemAt(i)->GetName());
  }
  for (int i = 0; i < layers.GetCount(); ++i) {
    CopyValue(*profile, "MAP LAYER FILTERS", "PRINT LAYER FILTERS", layers.GetItemAt(i)->GetName());
  }
}
