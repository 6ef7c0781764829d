/*
 * Settings are parsed from a comma-separated descriptor and then read from and written to the
 * application profile on demand. A flag takes one of two routes, fixed when it is built: a nonzero
 * mask works on the bits of the number, while a name works through FStringOption on a list of
 * names. A flag with neither reads as off and ignores Set.
 */
#include "foundation/dword_option.h"

#include "foundation/csv_list.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "foundation/setting_numbers.h"
#include "foundation/string_option.h"
#include "messages/run_log.h"

namespace {

DWORD FieldNumber(const FCSVList& fields, int index) { return ReadSettingDword(fields.GetAt(index)); }

bool ConsistsOf(const CString& text, bool (*allowed)(char)) {
  // Without this an empty field would pass any test; refused here, it reaches the E002 report.
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!allowed(text[i])) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

FDwordOption::FDwordOption(const CString& section, const CString& key, DWORD fallback)
    : section_(section), key_(key), default_(fallback) {}

FDwordOption::FDwordOption(const CString& descriptor) {
  FCSVList fields(descriptor, TRUE);
  section_ = fields.GetHead();
  key_ = fields.GetAt(1);
  default_ = FieldNumber(fields, 2);
  fourth_ = FieldNumber(fields, 3);
  fifth_ = FieldNumber(fields, 4);
}

DWORD FDwordOption::GetValue() const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->GetDword(section_, key_, default_) : default_;
}

BOOL FDwordOption::EqualsEither(DWORD first, DWORD second) const {
  DWORD value = GetValue();
  return value == first || value == second;
}

BOOL FDwordOption::SetValue(DWORD value) const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->WriteDword(section_, key_, value) : FALSE;
}

CString FDwordOption::Describe() const { return section_ + " - " + key_; }

FFlagOption::FFlagOption(const CString& descriptor) : FDwordOption(descriptor) {
  // The base class has kept this field just as a number, so the text is fetched again to tell a
  // mask from a name.
  CString flag = FCSVList(descriptor, TRUE).GetAt(3);
  const char* site = nullptr;
  // Digits also pass the letter-or-digit test, so this one must come first: "12" becomes a mask,
  // "2nd" a name.
  if (ConsistsOf(flag, IsDigit)) {
    mask_ = ReadSettingDword(flag);
    if (mask_ == 0) site = "FlgOpt:Cstr:E001";
  } else if (ConsistsOf(flag, IsLetterOrDigit)) {
    name_ = flag;
  } else {
    site = "FlgOpt:Cstr:E002";
  }
  if (site) ReportDefinition(site, descriptor);
}

BOOL FFlagOption::IsSet() const {
  // All bits of the mask must be present: mask 6 against value 2 leaves 2, which is not 6, so the
  // flag is off.
  if (mask_ != 0) return (GetValue() & mask_) == mask_;
  if (name_.IsEmpty()) return FALSE;
  FProfileMap* profile = GetApplicationProfile();
  // The default decides while the key is absent. Once the key exists, a list without the name
  // means off, even with default 1.
  if (!profile || !profile->HasKey(section_, key_)) return default_ != 0;
  FStringList names = FStringOption::FromFlagOption(*this).GetList();
  return names.Contains(name_, TRUE);
}

void FFlagOption::Set(BOOL on) const {
  if (mask_ != 0) {
    DWORD value = GetValue();
    // Bits outside the mask survive: with mask 4, value 5 stays 5 when switched on and becomes 1
    // when switched off.
    SetValue(on ? (value | mask_) : (value & ~mask_));
    return;
  }
  if (name_.IsEmpty()) return;
  FStringOption option = FStringOption::FromFlagOption(*this);
  // The whole list is read, changed and written back, so the other names under the key are kept.
  FStringList names = option.GetList();
  if (on) {
    names.Add(name_, TRUE, TRUE);
  } else {
    names.RemoveMatching(name_, TRUE, TRUE, FALSE);
  }
  option.SetList(names);
}

FFlagOptions::FFlagOptions(const CString& first, const CString& second) {
  AddTail(first);
  AddTail(second);
}

BOOL FFlagOptions::AllSet() const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (!FFlagOption(GetNext(pos)).IsSet()) return FALSE;
  return TRUE;
}
