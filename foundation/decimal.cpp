/*
 * Builds decimals from other number types and turns them into text by a digit picture. Both
 * formatting calls meet in FormatReported, which picks the picture, formats, and passes a fault on
 * to the run log. A fault never withholds the text built so far.
 */
#include "foundation/decimal.h"

#include <string>

#include "foundation/p_decimal.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "platform/core/text_format.h"

namespace {

// Does nothing without a run log. The remaining picture is left out when empty, as in [1.50000000]
// '990.0x' '990.0x' '1.50'.
void ReportPictureError(const char* site, double value, const CString& argument, const std::string& p,
                        const std::string& q, const std::string& t) {
  FRunLog* runLog = GetRunLog();
  if (!runLog) return;
  CString detail = StrJoin(CString(platform::FormatText("[%.8f]", value)), StrTraceText(argument),
                           StrTraceText(CString(p)), q.empty() ? CString() : StrTraceText(CString(q)),
                           StrTraceText(CString(t)));
  runLog->ReportLogicError(site, detail);
}

// picture is the one asked for, shown in a fault's report; the value's own is used when it is empty.
CString FormatReported(double value, const CString& picture, const CString& ownPicture) {
  FPictureFault fault;
  CString text = FormatByPicture(value, picture.IsEmpty() ? ownPicture : picture, &fault);
  // The site stays null unless formatting met a fault.
  if (fault.site) ReportPictureError(fault.site, value, picture, fault.picture, fault.remaining, fault.text);
  return text;
}

}  // namespace

FDecimal FDecimal::FromWord(WORD value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromInt(LONG value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

// Taken as unsigned so that 4294967295 does not arrive as -1.
FDecimal FDecimal::FromUnsigned(DWORD value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromText(const CString& valueText, LONG state, const CString& text, const CString& picture) {
  return FDecimal(platform::ParseDouble(valueText.view()), state, text, picture);
}

CString FDecimal::GetString(const CString& picture) const {
  // A negative state marks an undefined value, which has no text under any picture.
  if (State < 0) return CString();
  return FormatReported(Value, picture, Picture);
}

// With no own picture to fall back on, an empty one stays empty.
CString FDecimal::Format(double value, const CString& picture) { return FormatReported(value, picture, picture); }

// Going through WORD keeps the low 16 bits: 40000 becomes -25536.
SHORT FDecimal::GetShort() const { return static_cast<SHORT>(static_cast<WORD>(PDecimal(Value).ToInt())); }
