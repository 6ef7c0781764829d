/*
 * Reads a window's placement from the profile at construction and writes a new one in Save. The
 * stored text is stripped of its brackets and split into values_, from which the getters take
 * numbers by position. Save builds a fresh list, lets AddValues append to it and joins it with
 * commas. It leaves values_ as read, so a later Save on the same object still falls back on the
 * old placement.
 */
#include "ui/window_settings.h"

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/string_option.h"
#include "platform/win/window.h"
#include "ui/window_helpers.h"

namespace {

constexpr char kSection[] = "SETTINGS";

CString IntegerText(LONG value) { return FormatByPicture(static_cast<double>(value), kIntegerPicture); }

CString StoredText(const CString& name) {
  CString text = FStringOption(kSection, name, CString()).GetValue();
  // Each bracket is removed independently, so a text that lacks one of them still reads.
  if (text.Left(1) == "(") text = text.Mid(1);
  if (text.Right(1) == ")") text = text.Left(text.GetLength() - 1);
  return text;
}

}  // namespace

FWindowSettings::FWindowSettings(const CString& name) : name_(name), values_(StoredText(name), TRUE) {}

void FWindowSettings::AddValues(FStringList&) {}

SHORT FWindowSettings::GetNumber(int index) const {
  if (index >= values_.GetCount()) return 0;
  const CString text = values_.GetAt(values_.FindIndex(index));
  return FDecimal::FromText(text, 0, CString(), kDecimalPicture).GetShort();
}

BOOL FWindowSettings::Save(HWND window) {
  int state = 1;
  if (!window)
    state = 0;
  else if (IsZoomed(window))
    state = 3;
  else if (IsIconic(window))
    state = 6;

  FStringList values;
  // Measuring a maximised or minimised window would replace the normal placement, so the four
  // stored entries are copied instead, with empty text for those missing.
  if (state != 1) {
    for (int i = 0; i < 4; ++i) values.AddTail(i < values_.GetCount() ? values_.GetAt(values_.FindIndex(i)) : CString());
  } else {
    const HWND parent = GetParent(window);
    const FRect rect = parent ? GetWindowRectRelativeTo(window, parent) : GetWindowRectOrUndefined(window);
    values.AddTail(IntegerText(rect.left));
    values.AddTail(IntegerText(rect.top));
    values.AddTail(IntegerText(rect.right - rect.left));
    values.AddTail(IntegerText(rect.bottom - rect.top));
  }
  values.AddTail(IntegerText(state));
  AddValues(values);
  // Empty entries keep their place: "(,,,,3)".
  CString text = "(";
  for (POSITION pos = values.GetHeadPosition(); pos;) {
    text += values.GetNext(pos);
    // GetNext has already moved pos on, so it is null after the last entry and no trailing comma
    // is written.
    if (pos) text += ",";
  }
  return FStringOption(kSection, name_, CString()).SetValue(text + ")");
}
