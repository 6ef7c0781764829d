#include "ui/button.h"

#include "messages/application.h"
#include "messages/trace_format.h"

BOOL FButton::SubclassItemAligned(UINT id, CWnd* parent, int alignment) {
  if (parent && SubclassDlgItem(id, parent)) return TRUE;
  if (FApplication* app = GetApplication()) {
    app->ReportDefinitionError("Btn:Sub1:E001", StrTraceInt(static_cast<int>(id)) + " " +
                                                    StrTraceHex(static_cast<DWORD>(alignment)));
  }
  return FALSE;
}
