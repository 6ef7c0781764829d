#include "foundation/small_values.h"

#include "messages/str_numeric.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"

namespace {

// The value of the text when the text is accepted and the value within the bounds (the upper
// one included or not), else undefined.
void Accept(FDecimal& value, const CString& text, bool textAccepted, double upper, bool upperIncluded) {
  const double v = platform::ParseDouble(text.view());
  if (textAccepted && v >= 0 && (upperIncluded ? v <= upper : v < upper)) {
    value.SetValue(v);
  } else {
    value.SetValue(0.0);
    value.SetState(kValueUndefined);
  }
}

}  // namespace

FLatitudeDegrees::FLatitudeDegrees(const CString& text) : FDecimal(0.0, 0, CString(), "00") {
  Accept(*this, text, StrIsDigits(text), 90, true);
}

FLongitudeDegrees::FLongitudeDegrees(const CString& text) : FDecimal(0.0, 0, CString(), "000") {
  Accept(*this, text, StrIsDigits(text), 180, true);
}

FMinutes::FMinutes(const CString& text) : FDecimal(0.0, 0, CString(), "00") {
  Accept(*this, text, text.IsEmpty() || StrIsNumeric(text, false), 60, false);
}

FSeconds::FSeconds(const CString& text) : FDecimal(0.0, 0, CString(), "00") {
  Accept(*this, text, text.IsEmpty() || StrIsNumeric(text, false), 60, true);
}
