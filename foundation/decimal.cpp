#include "foundation/decimal.h"

#include <string>

#include "messages/application.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "platform/core/text_format.h"

namespace {

void ReportPictureError(const char* site, double value, const CString& argument, const std::string& p,
                        const std::string& q, const std::string& t) {
  FApplication* app = GetApplication();
  if (!app) return;
  CString detail = StrJoin(CString(platform::FormatText("[%.8f]", value)), StrTraceText(argument),
                           StrTraceText(CString(p)), q.empty() ? CString() : StrTraceText(CString(q)),
                           StrTraceText(CString(t)));
  app->ReportLogicError(site, detail);
}

}  // namespace

CString FValue::GetBracketedString(const CString& picture) {
  if (!picture.IsEmpty()) Picture = picture;
  CString text = GetString(picture);
  return text.IsEmpty() ? text : "(" + text + ")";
}

FDecimal FDecimal::FromInt(LONG value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromUnsigned(DWORD value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromText(const CString& valueText, LONG state, const CString& text, const CString& picture) {
  return FDecimal(platform::ParseDouble(valueText.view()), state, text, picture);
}

CString FDecimal::GetString(const CString& picture) const {
  if (State < 0) return CString();
  FPictureFault fault;
  CString text = FormatByPicture(Value, picture.IsEmpty() ? Picture : picture, &fault);
  if (fault.Site) ReportPictureError(fault.Site, Value, picture, fault.Picture, fault.Remaining, fault.Text);
  return text;
}
