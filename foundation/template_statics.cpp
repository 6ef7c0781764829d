#include "foundation/template_statics.h"

#include "foundation/item_list.h"
#include "messages/application.h"
#include "messages/trace_format.h"
#include "platform/win/dialog_template.h"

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
