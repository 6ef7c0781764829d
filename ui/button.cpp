#include "ui/button.h"

#include "messages/application.h"
#include "messages/trace_format.h"
#include "ui/control_operations.h"
#include "ui/window.h"

BOOL FButton::SubclassItemAligned(UINT id, CWnd* parent, int alignment) {
  if (parent && SubclassDlgItem(id, parent)) {
    Alignment = FAlignment(alignment, this);
    return TRUE;
  }
  if (FApplication* app = GetApplication()) {
    app->ReportDefinitionError("Btn:Sub1:E001", StrTraceInt(static_cast<int>(id)) + " " + StrDescribeWindow(parent) +
                                                    " " + StrTraceHex(static_cast<DWORD>(alignment)));
  }
  return FALSE;
}

LRESULT FButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, Alignment, this)) return 0;
  return CButton::WindowProc(message, wParam, lParam);
}
