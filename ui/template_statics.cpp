#include "foundation/template_statics.h"

#include "foundation/item_list.h"
#include "foundation/record_format.h"
#include "messages/application.h"
#include "messages/trace_format.h"
#include "platform/win/dialog_template.h"
#include "platform/win/dialog_units.h"

int ExtractTemplateStatics(int templateId, FItemList* extract) {
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(templateId);
  if (!dialog) {
    if (FApplication* application = GetApplication())
      application->ReportDefinitionError("SttcXtrctDlg:GetXtrct:E001", StrFromInt(templateId));
    return 0;
  }
  if (!extract) return 0;
  for (const platform::DialogItemTemplate& item : dialog->items)
    if (item.className == "Static") extract->AddItem(item.id, CString(item.text), FALSE);
  return 1;
}

FFieldList* ExtractTemplateRecordFormat(int templateId, const CString& formatName) {
  auto* format = new FFieldList(formatName);
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(templateId);
  if (!dialog) return format;
  const SIZE base = platform::DialogBaseUnits(dialog->pointSize, dialog->face);
  for (const platform::DialogItemTemplate& item : dialog->items)
    if (item.className == "Static")
      format->InsertByCode(FFieldItem::OfText(item.id, CString(item.text), platform::DialogUnitsToPixelsY(item.y, base)));
  return format;
}
