/*
 * Turns the framework's message box calls into a request for platform::ShowMessageBox; the
 * string-id form loads its text and then goes through the text form.
 */
#include "platform/mfc/afx_message_box.h"

#include "platform/core/cstring.h"
#include "platform/mfc/win_app.h"

namespace {

std::string Caption() {
  CWinApp* app = AfxGetApp();
  return app && app->m_pszAppName ? app->m_pszAppName : "";
}

}  // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
  platform::MessageBoxRequest request;
  request.text = text ? text : "";
  request.caption = Caption();
  request.type = type;
  request.helpId = helpId;
  return platform::ShowMessageBox(std::move(request));
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  // Only -1 selects the string id; an explicit 0 stays 0.
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? stringId : helpId);
}
