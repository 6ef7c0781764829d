/*
 * Reads and writes one text setting of the application's profile, fetching the profile again on
 * each call so that no value is cached here. A descriptor is split once, when the option is built.
 * Integer and decimal options go through the base class's text and only convert it on the way in
 * or out.
 */
#include "foundation/string_option.h"

#include "foundation/csv_list.h"
#include "foundation/dword_option.h"
#include "foundation/nested_csv_list.h"
#include "foundation/profile_map.h"
#include "foundation/setting_numbers.h"

FStringOption::FStringOption(const CString& section, const CString& key, const CString& fallback)
    : section_(section), key_(key), default_(fallback) {}

FStringOption FStringOption::FromText(const CString& descriptor) {
  // Brackets hold a list default together: "IMPORT,SpeedThreshold,(10.29559,2.5738975)" has three
  // fields, the last being the whole list.
  FNestedCSVList fields(descriptor, FALSE, TRUE);
  return FStringOption(fields.GetHead(), fields.GetAt(1), fields.GetAt(2));
}

FStringOption FStringOption::FromFlagOption(const FFlagOption& flag) {
  return FStringOption(flag.GetSection(), flag.GetKey(), CString());
}

CString FStringOption::GetValue() const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->GetString(section_, key_, default_) : default_;
}

FStringList FStringOption::GetList() const {
  FStringList list;
  list.AddAll(FCSVList(GetValue(), TRUE));
  return list;
}

double FStringOption::GetDefaultAt(int index) const {
  FCSVList entries(default_, TRUE);
  // With the default "(10.29559,2.5738975)" index 1 reads 2.5738975, while -1 or 2 falls back to
  // 10.29559.
  if (index < 0 || index >= entries.GetCount()) index = 0;
  return ReadSettingNumber(entries.GetAt(index));
}

BOOL FStringOption::SetValue(const CString& text) const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->WriteString(section_, key_, text) : FALSE;
}

BOOL FStringOption::SetList(const FStringList& list) const {
  CString text = "(";
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    text += list.GetNext(pos);
    // GetNext has already moved pos on, so it is null after the last entry and no comma trails.
    if (pos) text += ",";
  }
  return SetValue(text + ")");
}

// The base call is qualified because this GetValue hides it; unqualified it would call itself.
LONG FIntegerOption::GetValue() const { return RoundSettingNumber(ReadSettingNumber(FStringOption::GetValue())); }

BOOL FIntegerOption::SetValue(LONG value) const {
  CString text;
  text.Format("%d", value);
  return FStringOption::SetValue(text);
}

double FDecimalOption::GetValue() const { return ReadSettingNumber(FStringOption::GetValue()); }

BOOL FDecimalOption::SetValue(double value) const { return FStringOption::SetValue(FormatSettingDecimal(value)); }
