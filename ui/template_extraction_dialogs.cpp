/*
 * Reads the statics of a dialog template by running it as a modal dialog that ends during its own
 * initialisation. DoModal leads to OnInitDialog, whose base call passes the statics one by one to
 * SubclassStatic, which fills the member list or format. EndDialog comes after that call, so the
 * result is complete when DoModal returns.
 */
#include "ui/template_extraction_dialogs.h"

#include "foundation/record_format.h"
#include "foundation/string_ids.h"
#include "graphics/application.h"
#include "messages/plural.h"
#include "messages/trace_format.h"
#include "platform/win/command_ids.h"
#include "ui/string_ids.h"

FStaticExtractDialog::FStaticExtractDialog(UINT templateId)
    : FDialog(templateId), extract_(StrPluralFromIds(kIdsTemplateWord, kIdsItemWord)) {}

FItemList FStaticExtractDialog::GetExtract() {
  if (DoModal() == IDOK) return extract_;
  // Without an application object there is nobody to report to, and the empty list is the only
  // sign of failure.
  if (FApplication* app = GetApplication())
    app->ReportDefinitionError("SttcXtrctDlg:GetXtrct:E001", StrFromInt(static_cast<int>(templateId_)));
  return FItemList();
}

// Ends before it is shown, once the pass has met every static.
BOOL FStaticExtractDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  EndDialog(IDOK);
  return TRUE;
}

void FStaticExtractDialog::SubclassStatic(int id) { extract_.AddItem(id, GetItemText(id), FALSE); }

FRecordDefinitionDialog::FRecordDefinitionDialog(UINT templateId, const CString& formatName)
    : FDialog(templateId), format_(std::make_unique<FFieldList>(formatName)) {}

FRecordDefinitionDialog::~FRecordDefinitionDialog() = default;

FFieldList* FRecordDefinitionDialog::GetDefinition() {
  // An earlier call released the format, so a second one returns null and runs no dialog.
  if (!format_) return nullptr;
  DoModal();
  return format_.release();
}

BOOL FRecordDefinitionDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  EndDialog(IDOK);
  return TRUE;
}

void FRecordDefinitionDialog::SubclassStatic(int id) {
  if (!format_) return;
  const FRect rect = GetItemRect(id);
  // A static with an undefined rectangle counts as standing at 0; the top is the code InsertByCode
  // orders by.
  const int top = rect.IsUndefined() ? 0 : rect.top;
  format_->InsertByCode(FFieldItem(id, GetItemText(id), top, 0));
}
