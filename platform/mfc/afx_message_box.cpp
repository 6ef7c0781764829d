#include "platform/mfc/afx_message_box.h"

#include "platform/core/cstring.h"
#include "platform/win/string_table.h"

namespace {

// The framework's application title string.
constexpr UINT kApplicationTitle = 57344;

std::string Caption() {
  const std::string* title = platform::LookUpString(kApplicationTitle);
  return title ? *title : std::string();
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
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? stringId : helpId);
}
