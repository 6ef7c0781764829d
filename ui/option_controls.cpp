/*
 * Connects dialog controls to stored options. Subclass attaches a control and shows the stored
 * value, Store writes back what is shown, and Reset puts a default into the control without saving
 * it. The option objects are created afresh for each access, so a control keeps only the
 * descriptor or units name that identifies its option.
 */
#include "ui/option_controls.h"

#include "foundation/dictionary.h"
#include "foundation/dword_option.h"
#include "foundation/item_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "foundation/units_definitions.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "ui/dialog.h"

namespace {

void ReportCheckbox(const char* site, const FDialog* dialog, UINT id) {
  ReportDefinition(site, StrJoin(StrDescribeDialog(dialog), StrTraceInt(static_cast<int>(id))));
}

}  // namespace

BOOL FCheckboxOption::Subclass(UINT id, FDialog* dialog) {
  if (!SubclassItemAligned(id, dialog, 0)) {
    ReportCheckbox("CbxOpt:Sub:E001", dialog, id);
    return FALSE;
  }
  CString text;
  GetWindowText(text);
  FNestedCSVList entries(text, FALSE, TRUE);
  // The control's own caption carries the definition, marked by a leading %P. For example,
  // "%P,,Sound,1" in a dialog titled "Map" becomes the descriptor "MAP,Sound,1", and the user sees
  // "Sound".
  if (entries.GetCount() == 0 || entries.GetHead() != CString("%P")) {
    ReportCheckbox("CbxOpt:Sub:E002", dialog, id);
    return FALSE;
  }
  entries.RemoveHead();
  if (entries.GetHead().IsEmpty()) {
    CString section = dialog->GetTitle();
    entries.SetAtGrow(0, section.MakeUpper());
  }
  const CString key = entries.GetAt(1);
  if (key.IsEmpty()) {
    ReportCheckbox("CbxOpt:Sub:E003", dialog, id);
    return FALSE;
  }
  descriptor_ = entries.JoinWith(",");
  SetWindowText(key.GetString());
  SetCheck(FDwordOption(descriptor_).IsNonZero() ? static_cast<int>(BST_CHECKED) : static_cast<int>(BST_UNCHECKED));
  return TRUE;
}

BOOL FCheckboxOption::Store() const { return FDwordOption(descriptor_).SetValue(IsTicked() ? 1 : 0); }

void FCheckboxOption::Reset() {
  SetCheck(FDwordOption(descriptor_).GetDefault() == 1 ? static_cast<int>(BST_CHECKED) : static_cast<int>(BST_UNCHECKED));
}

BOOL FDwordOptionCombo::Subclass(UINT id, CWnd* dialog, const FItemList& items, const CString& descriptor) {
  if (!SubclassAndLoadItems(id, dialog, items)) return FALSE;
  descriptor_ = descriptor;
  // By the value itself, not by the prefix of its item's name: an earlier name that begins
  // with the same letters would show (and then save) the wrong entry.
  SelectByData(FDwordOption(descriptor_).GetValue());
  return TRUE;
}

BOOL FDwordOptionCombo::Store() const { return FDwordOption(descriptor_).SetValue(GetSelectedItemData()); }

void FDwordOptionCombo::Reset() { SelectByData(FDwordOption(descriptor_).GetDefault()); }

BOOL FOptionsListWnd::Subclass(UINT id, CWnd* dialog, int index) {
  if (!dialog || !SubclassDlgItem(id, dialog)) return FALSE;
  FApplication* app = GetApplication();
  FDictionary* dictionary = app ? app->GetDictionary() : nullptr;
  // The control's id also selects the units list, so renumbering the control breaks the link.
  FUnitsList* units = dictionary ? dictionary->GetUnitsList(static_cast<int>(id)) : nullptr;
  if (!units) return FALSE;
  ResetContent();
  for (int i = 0; i < units->GetDefinitionCount(); ++i) AddItem(units->GetDefinitionAt(i)->GetUnitsName(), 0);
  unitsName_ = units->GetKey();
  // An index of -1 asks for the stored choice, which is a position in the units list; reordering
  // the definitions would change what it means.
  if (index == -1) index = static_cast<int>(FDwordOption("UNITS", unitsName_, 0).GetValue());
  SetCurSel(index);
  return TRUE;
}

BOOL FOptionsListWnd::Store() const {
  const int index = GetCurSel();
  // With nothing selected, the first entry's index 0 is stored.
  return FDwordOption("UNITS", unitsName_, 0).SetValue(index < 0 ? 0 : static_cast<DWORD>(index));
}

BOOL FDecimalOptionWnd::Subclass(UINT id, CWnd* dialog) {
  return SubclassItemWithValue(id, dialog, FDecimalOption(descriptor_).GetValue());
}

BOOL FDecimalOptionWnd::Store() const {
  // An untouched control writes nothing, so a value shown with fewer digits does not overwrite the
  // stored one.
  if (!IsChanged()) return TRUE;
  const double shown = GetValue();
  // If a default of 0.125 is shown as 0.13 and left alone after a reset, 0.125 is stored; if the
  // user types 0.2, that is stored instead.
  return FDecimalOption(descriptor_).SetValue(reset_ && shown == resetShown_ ? resetValue_ : shown);
}

void FDecimalOptionWnd::Reset(int index) {
  resetValue_ = FStringOption::FromText(descriptor_).GetDefaultAt(index);
  SetValue(resetValue_);
  // Read back after setting, because the control may return a rounded value, and Store compares
  // against exactly that.
  resetShown_ = GetValue();
  reset_ = true;
}
