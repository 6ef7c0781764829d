// The dialog templates' statics the run's tables read, from the windows' compiled-in templates.
#include "messages/application.h"

#include "foundation/item_list.h"
#include "messages/trace_format.h"
#include "platform/win/dialog_template.h"

// Copies the identifier and text of a dialog template's "Static" items into the caller's list; an
// unknown template is reported and gives 0.
int FApplication::ReadTemplateStatics(int templateId, FItemList* extract) const {
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(templateId);
  if (!dialog) {
    if (FRunLog* runLog = GetRunLog()) runLog->ReportDefinitionError("SttcXtrctDlg:GetXtrct:E001", StrFromInt(templateId));
    return 0;
  }
  // Without a list the result is 0 too, but unreported, as the template does exist.
  if (!extract) return 0;
  for (const platform::DialogItemTemplate& item : dialog->items)
    if (item.className == "Static") extract->AddItem(item.id, CString(item.text), FALSE);
  return 1;
}
