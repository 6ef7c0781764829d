/*
 * Holds one logbook record as its raw fixed-length bytes and reads or writes the fields in place
 * by offset. A summary uses the two link slots for a 32-bit flight count and minutes, where an
 * entry has links to text blocks and keeps its counts in 16-bit fields; so the flags must be set
 * before counts, durations or links. The flight file and the notes lie outside the fixed bytes:
 * ReadTexts and WriteTexts move them through the file, and KeepTextsOf takes over those that were
 * not read. Columns, filters and text formats reach the same fields by identifier, number or name.
 */
#include "logbook/logbook_entry.h"

#include <cstring>
#include <string>

#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/flag_list.h"
#include "foundation/little_endian.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "logbook/flight_set.h"
#include "logbook/logbook.h"
#include "logbook/logbook_cursor.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/report_filter.h"
#include "logbook/string_ids.h"
#include "messages/str_build.h"
#include "messages/str_extract.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "storage/blocked_file.h"
#include "storage/stored_text.h"

namespace {

// Byte offsets in the stored record, which ends with the 48 bytes of the task: 94 + 48 = 142.
// Moving one makes existing files read wrongly.
constexpr int kNotesLink = 0;
constexpr int kFlightFileLink = 4;
constexpr int kReserved = 8;
constexpr int kFlags = 12;
constexpr int kDistance = 16;
constexpr int kEntryCount = 24;
constexpr int kEntryMinutes = 26;
constexpr int kDate = 28;
constexpr int kGliderType = 36;
constexpr int kGliderNumber = 60;
constexpr int kLaunchSite = 66;
constexpr int kLaunchType = 90;
constexpr int kCrew = 92;
constexpr int kTask = 94;

constexpr const char kFlagNames[] = "(1,I),(2,S)";
// The first choice is also the launch type of a new entry.
constexpr const char kLaunchTypes[] = "A,W,M,B,S";
// The date of a summary, and also the digits by which SetFieldText recognizes a date text it must
// refuse.
constexpr const char kNoDate[] = "00000000";

// Field numbers of the "logbook record" format.
enum Field {
  // The numbers run on from 3 to 17 and are compared with what FindFieldNumber returns, so a
  // member put in the middle shifts all those after it away from the format.
  kFieldFlags = 3, kFieldDate, kFieldCount, kFieldMinutes, kFieldCrew, kFieldType, kFieldNumber,
  kFieldRegistration, kFieldSite, kFieldLaunch, kFieldDistance, kFieldAchievement, kFieldTask,
  kFieldFlightFile, kFieldNotes
};

WORD GetWord(const BYTE* at) { return GetLe16(at); }
void PutWord(BYTE* at, DWORD value) { PutLe16(at, value); }

bool AllDigits(const CString& text) {
  // Empty text is refused, so a text that passes can go to std::stoll without an exception for
  // missing digits.
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Optional sign, digits, optional "." and digits.
bool IsPlainDecimal(const CString& text) {
  int i = 0;
  if (i < text.GetLength() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < text.GetLength(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // One digit is enough on either side of the point: "5." and "-.5" pass, while "+", "." and "1e5"
  // do not.
  return digits > 0;
}

CString PictureOf(const FStringList& conversion, const char* fallback) {
  // The third item of a conversion is the picture; when it is empty the field's own default
  // applies.
  const CString picture = conversion.GetAt(2);
  return picture.IsEmpty() ? CString(fallback) : picture;
}

// The text, upper-cased, when it is one of the list ignoring case; empty otherwise.
CString ChoiceOf(const CString& text, const char* list) {
  const FStringList choices = FStringList::SplitAtChar(list, ',', TRUE);
  // The list's spelling is returned, so "w" is stored as "W" and comparisons with stored values
  // need not ignore case.
  for (int i = 0; i < static_cast<int>(choices.GetCount()); ++i)
    if (choices.GetAt(i).CompareNoCase(text) == 0) return choices.GetAt(i);
  return CString();
}

// The text of the block at the link (-1: none). The block's head is checked before its text is
// read: the type the link should find, a capacity of a multiple of 32 inside the file, and -1;
// anything else is corrupt data and gives no text.
BOOL ReadTextBlock(FBinaryFile& file, LONG link, WORD type, CString& text) {
  // No link counts as success and leaves the text as the caller passed it, which is why ReadTexts
  // empties its texts first.
  if (link == -1) return TRUE;
  BYTE head[CStringBlock::kHeadSize] = {};
  const LONGLONG length = file.GetLength();
  const LONGLONG at = link;
  // The sum is made in 64 bits, so a link near the 32-bit limit cannot wrap round to a small
  // number; the range tests come first, so nothing outside the file is read.
  const bool readable = at >= 0 && at + CStringBlock::kHeadSize <= length && file.ReadAt(link, head, sizeof head);
  const WORD capacity = readable ? GetWord(head + 2) : 0;
  LONG third;
  std::memcpy(&third, head + 4, sizeof third);
  // A capacity of 48 fails, as 48 % 32 is 16; 64 passes if the head and those 64 bytes end inside
  // the file.
  if (!readable || GetWord(head) != type || capacity == 0 || capacity % 32 != 0 ||
      at + CStringBlock::kHeadSize + capacity > length || third != -1) {
    CString detail;
    // The detail gives the type and link and not the entry: describing the entry calls
    // GetFlightFile, which could come back here for the same block.
    detail.Format("type %u link %ld", type, static_cast<long>(link));
    ReportCorrupt("LbkEnt:RdTxt:E001", detail, &file);
    return FALSE;
  }
  return CStringBlock(type).Read(file, link, text);
}

}  // namespace

// ---- construction

FLogbookEntry::FLogbookEntry(const CTableCursor& cursor) : FRecord(cursor.GetRecordNumber()) {
  if (const BYTE* bytes = cursor.GetRecord()) std::memcpy(record_, bytes, kRecordLength);
  // The owner is what lets GetFlightFile open the logbook's file later.
  Owner = cursor.GetTable();
  // Only a logbook cursor has running totals to take a serial from; an entry made from another
  // cursor keeps its initial serial.
  if (const auto* running = dynamic_cast<const FLogbookCursor*>(&cursor)) serial_ = running->GetSerial();
}

FLogbookEntry::FLogbookEntry(LONG flags) {
  // The flags come first, because SetFlightCount below chooses its slot by IsSummary.
  SetRecordFlags(flags);
  // A summary stops before the links are set: its count and minutes lie in those slots, and -1
  // there would read as -1 flights and -1 minutes.
  if (flags & kSummary) {
    SetDateDigits(kNoDate);
    return;
  }
  SetDateDigits(FToday().GetDigits());
  SetFlightCount(1);
  SetCrewCapacity("P1");
  SetLaunchType(StrBeforeChar(kLaunchTypes, ','));
  SetLong(kNotesLink, -1);
  SetLong(kFlightFileLink, -1);
  SetLong(kReserved, -1);
}

FLogbookEntry::FLogbookEntry(const CString& gliderType, LONG flights, LONG minutes, double km, BOOL pilotInCommand,
                             BOOL instructing) {
  SetGliderType(gliderType);
  SetDistance(km);
  SetLong(kReserved, -1);
  SetDateDigits(kNoDate);
  SetCrewCapacity(pilotInCommand ? "P1" : "P2");
  // This must precede the count and the minutes. Without the summary flag they would go to the
  // 16-bit fields of an entry, and the getters would later look for them in the link slots.
  SetRecordFlags(kSummary | (instructing ? kInstructing : 0));
  SetFlightCount(flights);
  SetDuration(minutes);
}

// ---- raw fields

LONG FLogbookEntry::GetLong(int offset) const {
  LONG value;
  std::memcpy(&value, record_ + offset, sizeof value);
  return value;
}

void FLogbookEntry::SetLong(int offset, LONG value) { std::memcpy(record_ + offset, &value, sizeof value); }

CString LogbookRecordText(const BYTE* record, int offset, int width) {
  const char* text = reinterpret_cast<const char*>(record + offset);
  // A text that fills its field has no closing zero, so the search for one stops at the width and
  // does not run into the next field.
  return CString(text, static_cast<int>(strnlen(text, static_cast<std::size_t>(width))));
}

CString FLogbookEntry::GetChars(int offset, int width) const { return LogbookRecordText(record_, offset, width); }

BOOL FLogbookEntry::SetChars(int offset, int width, const CString& text) {
  // The whole field is zeroed first; otherwise "LS4" written over "ASW 20" would read back as "LS4
  // 20".
  std::memset(record_ + offset, 0, static_cast<std::size_t>(width));
  int length = text.GetLength();
  const bool fits = length <= width;
  // A cut never leaves half a character behind.
  if (!fits) length = platform::Utf8CharStart(text.view(), width);
  std::memcpy(record_ + offset, text.GetString(), static_cast<std::size_t>(length));
  // FALSE does not mean that nothing was stored: the shortened text is in the record, and
  // SetFieldText reports it as kFieldCut.
  return fits;
}

LONG FLogbookEntry::GetRecordFlags() const { return GetLong(kFlags); }
void FLogbookEntry::SetRecordFlags(LONG flags) { SetLong(kFlags, flags); }

LONG FLogbookEntry::GetFlightCount() const {
  return IsSummary() ? GetLong(kNotesLink) : GetWord(record_ + kEntryCount);
}

void FLogbookEntry::SetFlightCount(LONG count) {
  // Keeping the range is up to the caller: an entry's field has 16 bits, and SetFieldText refuses
  // more than 65535 for it before calling here.
  if (IsSummary())
    SetLong(kNotesLink, count);
  else
    PutWord(record_ + kEntryCount, static_cast<DWORD>(count));
}

LONG FLogbookEntry::GetDuration() const {
  return IsSummary() ? GetLong(kFlightFileLink) : GetWord(record_ + kEntryMinutes);
}

void FLogbookEntry::SetDuration(LONG minutes) {
  if (IsSummary())
    SetLong(kFlightFileLink, minutes);
  else
    PutWord(record_ + kEntryMinutes, static_cast<DWORD>(minutes));
}

double FLogbookEntry::GetDistance() const {
  double km;
  std::memcpy(&km, record_ + kDistance, sizeof km);
  return km;
}

void FLogbookEntry::SetDistance(double km) { std::memcpy(record_ + kDistance, &km, sizeof km); }

CString FLogbookEntry::GetDateDigits() const { return CString(reinterpret_cast<const char*>(record_ + kDate), 8); }

BOOL FLogbookEntry::SetDateDigits(const CString& digits) {
  // On FALSE the old date stays. Only the form is checked, eight digits, and not whether such a
  // day exists.
  if (digits.GetLength() != 8 || !AllDigits(digits)) return FALSE;
  std::memcpy(record_ + kDate, digits.GetString(), 8);
  return TRUE;
}

FDate FLogbookEntry::GetDate() const { return FDate::FromTextAndPicture(GetDateDigits(), CString()); }

CString FLogbookEntry::GetGliderType() const { return GetChars(kGliderType, 24); }
CString FLogbookEntry::GetGliderNumber() const { return GetChars(kGliderNumber, 6); }
CString FLogbookEntry::GetLaunchSite() const { return GetChars(kLaunchSite, 24); }
CString FLogbookEntry::GetLaunchType() const { return GetChars(kLaunchType, 2); }
CString FLogbookEntry::GetCrewCapacity() const { return GetChars(kCrew, 2); }
CString FLogbookEntry::GetTaskName() const { return GetChars(kTask, 48); }
BOOL FLogbookEntry::SetGliderType(const CString& text) { return SetChars(kGliderType, 24, text); }
BOOL FLogbookEntry::SetGliderNumber(const CString& text) { return SetChars(kGliderNumber, 6, text); }
BOOL FLogbookEntry::SetLaunchSite(const CString& text) { return SetChars(kLaunchSite, 24, text); }
BOOL FLogbookEntry::SetLaunchType(const CString& text) { return SetChars(kLaunchType, 2, text); }
BOOL FLogbookEntry::SetCrewCapacity(const CString& text) { return SetChars(kCrew, 2, text); }
BOOL FLogbookEntry::SetTaskName(const CString& text) { return SetChars(kTask, 48, text); }

// ---- texts

FLogbook* FLogbookEntry::GetLogbook() const { return dynamic_cast<FLogbook*>(Owner); }

BOOL FLogbookEntry::HasFlightFileLink() const { return !IsSummary() && GetLong(kFlightFileLink) != -1; }

CString FLogbookEntry::GetFlightFile() const {
  FLogbook* logbook = GetLogbook();
  // A text already in memory wins. Otherwise the logbook's file is opened for this one read, and
  // as the result is not kept in the entry, the next call reads again.
  if (!flightFile_.IsEmpty() || !HasFlightFileLink() || !logbook) return flightFile_;
  FBlockedFile file(logbook);
  if (!file.OpenWithHeader()) return CString();
  CString text;
  ReadTextBlock(file, GetLong(kFlightFileLink), kFlightFileBlock, text);
  if (file.IsOpen()) file.Close();
  return text;
}

BOOL FLogbookEntry::HasTextLinks() const {
  return !IsSummary() && (GetLong(kFlightFileLink) != -1 || GetLong(kNotesLink) != -1);
}

void FLogbookEntry::KeepTextsOf(const FLogbookEntry& stored) {
  // A summary has no texts, and copying links into it would overwrite its count and minutes.
  if (IsSummary()) return;
  // A text that was not read is not the same as an empty one. The stored link and text are taken
  // over, so that saving this entry does not lose them; a known text, even an empty one, stands.
  if (!flightFileKnown_) {
    // The slot of a stored summary holds minutes and not a link: 170 minutes would otherwise
    // become a link to byte 170.
    SetLong(kFlightFileLink, stored.IsSummary() ? -1 : stored.GetLong(kFlightFileLink));
    SetFlightFile(stored.flightFile_);
  }
  if (!notesKnown_) {
    SetLong(kNotesLink, stored.IsSummary() ? -1 : stored.GetLong(kNotesLink));
    SetNotes(stored.notes_);
  }
}

void FLogbookEntry::ClearTextLinks() {
  if (IsSummary()) return;
  SetLong(kNotesLink, -1);
  SetLong(kFlightFileLink, -1);
  SetLong(kReserved, -1);
}

// The glider, site, launch type, crew capacity and flags are left alone, so a new entry starts
// with those of the one before.
void FLogbookEntry::ResetForNewEntry() {
  serial_ = 0;
  SetFlightCount(1);
  SetDateDigits(FToday().GetDigits());
  SetDuration(0);
  SetDistance(0);
  SetTaskName(CString());
  // The links go along with the texts, or the new entry would still point at the old entry's
  // blocks.
  ClearTextLinks();
  SetFlightFile(CString());
  SetNotes(CString());
}

// No filter list lets every entry pass.
BOOL FLogbookEntry::PassesFilters(const FPointerList* filters) { return !filters || PassesAll(*filters); }

int FLogbookEntry::Test(const FObject* condition) {
  const auto* filter = dynamic_cast<const FFilter*>(condition);
  return filter ? filter->Evaluate(this) : FRecord::Test(condition);
}

BOOL FLogbookEntry::WriteTexts(FBinaryFile& file) {
  if (IsSummary()) return TRUE;
  LONG link = GetLong(kFlightFileLink);
  if (!CStringBlock(kFlightFileBlock).Write(file, link, flightFile_)) return FALSE;
  // Writing may change the link, so it goes back into the record. StoreFixed copies the links with
  // the other bytes and therefore has to run after this for the stored record to find its texts.
  SetLong(kFlightFileLink, link);
  link = GetLong(kNotesLink);
  if (!CStringBlock(kNotesBlock).Write(file, link, notes_)) return FALSE;
  SetLong(kNotesLink, link);
  return TRUE;
}

BOOL FLogbookEntry::ReadTexts(FBinaryFile& file) {
  if (IsSummary()) return TRUE;
  flightFile_.Empty();
  notes_.Empty();
  // A link of -1 makes a text known and empty; a corrupt block leaves it unknown. After a failed
  // flight file the notes are not tried, so both stay unknown and KeepTextsOf can keep what is
  // stored.
  flightFileKnown_ = ReadTextBlock(file, GetLong(kFlightFileLink), kFlightFileBlock, flightFile_);
  notesKnown_ = flightFileKnown_ && ReadTextBlock(file, GetLong(kNotesLink), kNotesBlock, notes_);
  return notesKnown_;
}

BOOL FLogbookEntry::StoreFixed(BYTE* address) {
  if (!address) return FALSE;
  std::memcpy(address, record_, kRecordLength);
  return TRUE;
}

BOOL FLogbookEntry::StoreParts(FFile* file) {
  auto* binary = dynamic_cast<FBinaryFile*>(file);
  // Without a binary file only a summary succeeds, since it has no texts to store; LoadParts
  // follows the same rule.
  return binary ? WriteTexts(*binary) : IsSummary();
}

BOOL FLogbookEntry::LoadParts(FFile* file) {
  auto* binary = dynamic_cast<FBinaryFile*>(file);
  return binary ? ReadTexts(*binary) : IsSummary();
}

// ---- values by identifier

FDecimal* FLogbookEntry::MakeValue(int id) const {
  switch (id) {
    case LogbookFieldId::kFlightCount:
      return new FDecimal(FDecimal::FromInt(GetFlightCount(), 0, CString(), kIntegerPicture));
    case LogbookFieldId::kDistance:
      // The record holds kilometres and the value is in metres: 57.5 km gives 57500.
      return new FDecimal(GetDistance() * 1000, 0, CString(), kDecimalPicture);
    case LogbookFieldId::kSerial: {
      CString note;
      // An entry of several flights shows how many its serial starts: serial 18 with 3 flights
      // gets the note "(3)".
      if (GetFlightCount() >= 2) note = "(" + FormatByPicture(GetFlightCount(), kIntegerPicture) + ")";
      return new FDecimal(FDecimal::FromInt(serial_, 0, note, kIntegerPicture));
    }
    default:
      return FRecord::GetDecimal(id);
  }
}

FTime FLogbookEntry::GetTime(int id) const {
  if (id != LogbookFieldId::kDuration) return FRecord::GetTime(id);
  // Minutes become seconds: 90 gives 5400.
  return FTime(GetDuration() * 60, 0, CString(), kDurationPicture);
}

CString FLogbookEntry::GetTextById(int id) const {
  switch (id) {
    case LogbookFieldId::kGliderType:
      return GetGliderType();
    case LogbookFieldId::kDate:
      return GetDateDigits();
    case LogbookFieldId::kCrewCapacity:
      return GetCrewCapacity();
    case LogbookFieldId::kGliderNumber:
      return GetGliderNumber();
    case LogbookFieldId::kLaunchSite:
    case LogbookFieldId::kSiteColumn:
      return GetLaunchSite();
    case LogbookFieldId::kLaunchType:
      return GetLaunchType();
    case LogbookFieldId::kYear:
      return GetDateDigits().Left(4);
    case LogbookFieldId::kMonth:
      // The list counts from 0 and months from 1, so June is item 5.
      return FStringList::SplitAtChar(StrLoad(kIdsMonthNames), ',', FALSE).GetAt(GetDate().GetMonth() - 1);
    case LogbookFieldId::kFlightFile:
      return GetFlightFile();
    case LogbookFieldId::kShortDate: {
      const CString digits = GetDateDigits();
      // Day, month and two-digit year: "20170601" gives "01/06/17".
      return digits.Mid(6, 2) + "/" + digits.Mid(4, 2) + "/" + digits.Mid(2, 2);
    }
    case LogbookFieldId::kTaskName:
      return GetTaskName();
    default:
      return CString();
  }
}

// ---- values by field number

CString FLogbookEntry::GetFieldText(int field, const FStringList& conversion) const {
  switch (field) {
    case kFieldFlags:
      return FFlagList(kFlagNames).GetNames(static_cast<DWORD>(GetRecordFlags()), FALSE);
    case kFieldDate: {
      const CString picture = conversion.GetAt(2);
      // Without a picture the raw digits are given, the form GetDate itself parses with an empty
      // picture.
      return picture.IsEmpty() ? GetDateDigits() : GetDate().GetString(picture);
    }
    case kFieldCount:
      return FormatByPicture(GetFlightCount(), PictureOf(conversion, kIntegerPicture));
    case kFieldMinutes:
      return FormatByPicture(GetDuration(), PictureOf(conversion, kIntegerPicture));
    case kFieldCrew:
      return GetCrewCapacity();
    case kFieldType:
      return GetGliderType();
    case kFieldNumber:
      return GetGliderNumber();
    case kFieldSite:
      return GetLaunchSite();
    case kFieldLaunch:
      return GetLaunchType();
    case kFieldDistance:
      return FormatByPicture(GetDistance(), PictureOf(conversion, kDecimalPicture));
    case kFieldTask:
      return GetTaskName();
    case kFieldFlightFile:
      return GetFlightFile();
    case kFieldNotes:
      // Notes come from memory only, while the flight file above may be fetched from the logbook's
      // file.
      return notes_;
    default:
      // The registration and the achievement have numbers in the format but no place in the
      // record, so they end here as empty text.
      return CString();
  }
}

CString FLogbookEntry::GetStringByFieldName(const FFieldList* format, const CString& name,
                                            const FStringList& conversion) const {
  if (!format) {
    ReportLogic("LbkEnt:GetStr:E001", StrJoin(conversion.GetCommaText(FALSE), name, Describe()));
    return CString();
  }
  return GetFieldText(static_cast<int>(format->FindFieldNumber(name)), conversion);
}

int FLogbookEntry::SetFieldText(int field, const CString& text, const FStringList& conversion) {
  const auto cutOrTaken = [](BOOL fitted) { return fitted ? kFieldTaken : kFieldCut; };
  switch (field) {
    case kFieldFlags: {
      const FFlagList names(kFlagNames);
      // The flags are gathered first and set only when every name is known, so a bad name changes
      // nothing; "I,S" gives 1 | 2 = 3, and empty text clears them all. Setting them decides where
      // the count and minutes go, so this field has to be set before those two.
      LONG flags = 0;
      if (!text.IsEmpty()) {
        const FStringList parts = FStringList::SplitAtChar(text, ',', TRUE);
        for (int i = 0; i < static_cast<int>(parts.GetCount()); ++i) {
          const LONG bit = names.FindIdByName(parts.GetAt(i), TRUE);
          if (bit == 0) return kFieldInvalid;
          flags |= bit;
        }
      }
      SetRecordFlags(flags);
      return kFieldTaken;
    }
    case kFieldDate: {
      const CString digits = FDate::FromTextAndPicture(text, conversion.GetAt(2)).GetDigits();
      if (digits == kNoDate) return kFieldInvalid;
      SetDateDigits(digits);
      return kFieldTaken;
    }
    case kFieldCount:
    case kFieldMinutes: {
      // Ten digits are at most 9999999999, which fits a long long, so std::stoll cannot overflow
      // and the real limit is tested below.
      if (!AllDigits(text) || text.GetLength() > 10) return kFieldInvalid;
      const long long value = std::stoll(text.str());
      // A summary takes what its totals can show, so that no sum of summaries overflows.
      const long long most = !IsSummary() ? 65535LL
                             : field == kFieldCount ? FFlightSet::kMostSummaryFlights
                                                    : FFlightSet::kMostSummaryMinutes;
      if (value > most) return kFieldInvalid;
      if (field == kFieldCount)
        SetFlightCount(static_cast<LONG>(value));
      else
        SetDuration(static_cast<LONG>(value));
      return kFieldTaken;
    }
    case kFieldCrew:
    case kFieldLaunch: {
      const CString choice = ChoiceOf(text, field == kFieldCrew ? "P1,P2" : kLaunchTypes);
      if (choice.IsEmpty()) return kFieldInvalid;
      field == kFieldCrew ? SetCrewCapacity(choice) : SetLaunchType(choice);
      return kFieldTaken;
    }
    case kFieldType:
      return cutOrTaken(SetGliderType(text));
    case kFieldNumber:
      return cutOrTaken(SetGliderNumber(text));
    case kFieldSite:
      return cutOrTaken(SetLaunchSite(text));
    case kFieldTask:
      return cutOrTaken(SetTaskName(text));
    case kFieldDistance: {
      if (!IsPlainDecimal(text)) return kFieldInvalid;
      const double km = FDecimal::FromText(text, 0, CString(), CString()).GetValue();
      // The form is already checked; this refuses a well-formed number that the totals could not
      // take, before the record is touched.
      if (!FFlightSet::IsPlausibleDistance(km)) return kFieldInvalid;
      SetDistance(km);
      return kFieldTaken;
    }
    case kFieldFlightFile: {
      CString path = text;
      path.MakeLower();
      // A colon is allowed only as the second character, after a drive letter: "c:/a.igc" is
      // checked as "/a.igc", while "ab:c" is refused. The checks work on a copy, and the text is
      // stored as given.
      if (path.GetLength() >= 2 && path[1] == ':') path = path.Mid(2);
      if (path.FindOneOf(":*?<>|") >= 0) return kFieldInvalid;
      flightFile_ = text;
      return kFieldTaken;
    }
    case kFieldNotes:
      notes_ = text;
      return kFieldTaken;
    default:
      // Fields with no place in the record are accepted and dropped, so a text that has them is
      // not refused.
      return kFieldTaken;
  }
}

// ---- traces

CString FLogbookEntry::Describe() const { return StrDescribeLogbookEntry(this); }

CString FLogbookEntry::Dump(const CString& detail) {
  // An empty conversion makes every field use its default picture.
  const FStringList none;
  const auto quoted = [&](std::initializer_list<int> fields) {
    CString line;
    for (int field : fields) StrAppendWord(line, StrQuoted(GetFieldText(field, none), false));
    return line;
  };
  WriteTraceLine(Describe());
  WriteTraceLine(quoted({kFieldFlags, kFieldCount, kFieldType, kFieldNumber}));
  WriteTraceLine(quoted({kFieldSite, kFieldLaunch, kFieldCrew}));
  WriteTraceLine(quoted({kFieldMinutes, kFieldDistance, kFieldTask}));
  return StrTraceLongText(notes_, detail);
}

CString StrDescribeLogbookEntry(const FLogbookEntry* entry) {
  if (!entry) return StrLoad(kIdsNullWord);
  // For a text not in memory this opens the logbook's file, so describing an entry can read from
  // disk and report a corrupt block.
  CString path = entry->GetFlightFile();
  const int slash = path.ReverseFind('/');
  // Only the name after the last slash is shown: "flights/a.igc" gives "a.igc", and a path without
  // a slash stays whole.
  if (slash >= 0) path = path.Mid(slash + 1);
  CString text = StrTraceHex(static_cast<DWORD>(entry->GetRecordNumber()));
  StrAppendWord(text, entry->GetDateDigits());
  StrAppendWord(text, StrQuoted(entry->GetGliderType(), false));
  StrAppendWord(text, StrQuoted(entry->GetCrewCapacity(), false));
  StrAppendWord(text, StrQuoted(path, false));
  return "<" + text + ">";
}
