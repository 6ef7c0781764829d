/*
 * Reads and writes numbers and on/off flags in the application's profile under a section and key.
 * The options hold no current value, so each question asks the profile again; without a profile a
 * number reads as its default and writing it returns FALSE. A flag is either a bit mask within
 * such a number or a name in a list stored under the key.
 */
#include "storage/dword_option.h"

#include "foundation/csv_list.h"
#include "foundation/reporting.h"
#include "messages/application.h"
#include "storage/profile_map.h"
#include "storage/setting_numbers.h"
#include "storage/string_option.h"

namespace {

DWORD FieldNumber(const FCSVList& fields, int index) { return ReadSettingDword(fields.GetAt(index)); }

// Empty text counts as not matching, so a descriptor without a flag field ends in the E002 report.
bool ConsistsOf(const CString& text, bool (*allowed)(char)) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!allowed(text[i])) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

FDwordOption::FDwordOption(const CString& section, const CString& key, DWORD fallback)
    : Section(section), Key(key), Default(fallback) {}

// "IMPORT,IgcAltitude,0" gives section IMPORT, key IgcAltitude and default 0.
FDwordOption::FDwordOption(const CString& descriptor) {
  FCSVList fields(descriptor, TRUE);
  Section = fields.GetHead();
  Key = fields.GetAt(1);
  Default = FieldNumber(fields, 2);
  Fourth = FieldNumber(fields, 3);
  Fifth = FieldNumber(fields, 4);
}

DWORD FDwordOption::GetValue() const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->GetDword(Section, Key, Default) : Default;
}

BOOL FDwordOption::EqualsEither(DWORD first, DWORD second) const {
  DWORD value = GetValue();
  return value == first || value == second;
}

BOOL FDwordOption::SetValue(DWORD value) const {
  FProfileMap* profile = GetApplicationProfile();
  return profile ? profile->WriteDword(Section, Key, value) : FALSE;
}

CString FDwordOption::Describe() const { return Section + " - " + Key; }

FFlagOption::FFlagOption(const CString& descriptor) : FDwordOption(descriptor) {
  CString flag = FCSVList(descriptor, TRUE).GetAt(3);
  const char* site = nullptr;
  // Digits are tested first, since the letter-or-digit test would accept them too and turn a mask
  // into a name. A mask of 0 is reported because it could select no bit.
  if (ConsistsOf(flag, IsDigit)) {
    Mask = ReadSettingDword(flag);
    if (Mask == 0) site = "FlgOpt:Cstr:E001";
  } else if (ConsistsOf(flag, IsLetterOrDigit)) {
    Name = flag;
  } else {
    site = "FlgOpt:Cstr:E002";
  }
  if (site) ReportDefinition(site, descriptor);
}

BOOL FFlagOption::IsSet() const {
  // Every bit of the mask must be on: mask 6 with value 2 gives 2, not 6, so the flag is off.
  if (Mask != 0) return (GetValue() & Mask) == Mask;
  if (Name.IsEmpty()) return FALSE;
  FProfileMap* profile = GetApplicationProfile();
  // The default counts just while the key is absent. Once a list is stored, the name's presence in
  // it decides, even if the list is empty.
  if (!profile || !profile->HasKey(Section, Key)) return Default != 0;
  FStringList names = FStringOption::FromFlagOption(*this).GetList();
  return names.Contains(Name, TRUE);
}

void FFlagOption::Set(BOOL on) const {
  if (Mask != 0) {
    // The value is read first so that the other bits survive: with mask 2, value 1 becomes 3 when
    // set and 1 again when cleared. If nothing is stored yet, the default's bits are written along
    // with the change.
    DWORD value = GetValue();
    SetValue(on ? (value | Mask) : (value & ~Mask));
    return;
  }
  if (Name.IsEmpty()) return;
  FStringOption option = FStringOption::FromFlagOption(*this);
  FStringList names = option.GetList();
  if (on) {
    names.Add(Name, TRUE, TRUE);
  } else {
    names.RemoveMatching(Name, TRUE, TRUE, FALSE);
  }
  option.SetList(names);
}

FFlagOptions::FFlagOptions(const CString& first, const CString& second) {
  AddTail(first);
  AddTail(second);
}

// The list holds descriptors, and a fresh option is built from each. The first unset flag ends the
// walk; an empty list gives TRUE.
BOOL FFlagOptions::AllSet() const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (!FFlagOption(GetNext(pos)).IsSet()) return FALSE;
  return TRUE;
}
