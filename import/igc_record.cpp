#include "import/igc_record.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "flight/flight.h"
#include "flight/string_ids.h"
#include "foundation/text_file.h"
#include "import/header_labels.h"
#include "import/igc_import.h"
#include "import/string_ids.h"
#include "messages/outside_text.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"
#include "platform/mfc/win_app.h"

namespace {

constexpr char kRecordLetters[] = "ABCDEFGHIJKL";
constexpr char kOrderedLetters[] = "AHC";

int IgcLetterIndex(const char* letters, char c) {
  for (int i = 0; letters[i]; ++i) {
    if (letters[i] == c) return i;
  }
  return -1;
}

}  // namespace

LONG IgcRoundedNumber(const CString& text) {
  // The file's decimal point whatever the locale.
  const double value = platform::ParseDouble(StrTrimmed(text).view());
  return std::isfinite(value) && std::fabs(value) < 2e9 ? std::lround(value) : 0;
}

FIgcRecord::FIgcRecord(const FIgcRecord& other)
    : FObject(other), importer_(other.importer_), typeLetter_(other.typeLetter_) {
  SetItem(other.GetItem());
}

FIgcRecord& FIgcRecord::operator=(const FIgcRecord& other) {
  if (this != &other) {
    FObject::operator=(other);
    importer_ = other.importer_;
    typeLetter_ = other.typeLetter_;
    SetItem(other.GetItem());
  }
  return *this;
}

const FItem& FIgcRecord::GetItem() const {
  if (!itemCurrent_) {
    item_.Assign(lineNumber_, line_);
    itemCurrent_ = true;
  }
  return item_;
}

void FIgcRecord::SetItem(const FItem& item) {
  item_ = item;
  UseItemLine();
}

void FIgcRecord::UseItemLine() {
  itemCurrent_ = true;
  line_ = item_.GetNameRef().view();
  lineNumber_ = item_.GetId();
}

int FIgcRecord::ReadNext(FTextFile* file) {
  if (!importer_ || !file) return 4105;
  if (importer_->IsErrorLimitReached()) return 4098;
  if (importer_->IsWarningLimitReached()) return 4099;
  // Asked first: a line is put back only where a declaration or the headers end.
  if (importer_->HasPending() && importer_->TakePending(item_)) {
    UseItemLine();
  } else {
    const int before = file->GetLineCount();
    bool plain;
    const BOOL found = file->ReadNonBlankLineInPlace(line_, TRUE, plain);
    lineNumber_ = found ? file->GetLineCount() : before;
    // Left where the file read it until a message or a put-back needs the item.
    itemCurrent_ = false;
    if (!found) return 257;
    // Plain ASCII, as recorders nearly always write, is UTF-8 as it stands.
    if (!plain) {
      item_.Assign(lineNumber_, line_);
      item_.SetName(StrFromOutside(item_.GetNameRef()));
      UseItemLine();
    }
  }
  FFlightImport::SendFilePosition(file->GetNextLineOffset());
  return GetRecordLetter();
}

char FIgcRecord::GetRecordLetter() const { return line_.empty() ? 'M' : line_.front(); }

CString FIgcRecord::GetTypeName(char letter) {
  const int index = IgcLetterIndex(kRecordLetters, letter);
  return index < 0 ? CString() : StrLoad(kIdsIgcRecordNames + static_cast<UINT>(index));
}

int FIgcRecord::CheckRecordType(bool report) {
  const char line = GetRecordLetter();
  if (line == 0 || IgcLetterIndex(kRecordLetters, line) < 0) return Error(kIdsRecordTypeUnknown, -5);
  const int expected = IgcLetterIndex(kOrderedLetters, typeLetter_);
  if (typeLetter_ == 0 || expected < 0) return 256;
  int position = IgcLetterIndex(kOrderedLetters, line);
  if (position < 0) position = 3;
  if (position == expected) return 256;
  if (position > expected) return report ? Warning(kIdsRecordTypeExpected, -4, GetTypeName(typeLetter_)) : 1;
  return Warning(kIdsRecordTypeExpected, -3, GetTypeName(typeLetter_));
}

void FIgcRecord::PutBack() const {
  if (importer_) importer_->PutBack(GetItem());
}

CString FIgcRecord::Cols(int first, int last) const { return GetItem().GetNameRef().Mid(first - 1, last - first + 1); }

CString FIgcRecord::ColsFrom(int first) const { return GetItem().GetNameRef().Mid(first - 1); }

int FIgcRecord::Error(UINT messageId, int result, const CString& argument) {
  return importer_ ? importer_->ReportError(GetItem(), messageId, result, argument) : result;
}

int FIgcRecord::Warning(UINT messageId, int result, const CString& argument) {
  return importer_ ? importer_->ReportWarning(GetItem(), messageId, result, argument) : result;
}

CString& FIgcRecord::HeaderText() { return importer_->HeaderText(); }

void FIgcRecord::AddHeaderLine(const CString& label, const CString& value) {
  if (!importer_) return;
  AppendImportLabelled(HeaderText(), label, CString());
  HeaderText() += ' ';
  StrAppendLine(HeaderText(), value);
}

CString FIgcRecorderID::GetManufacturerName(std::string_view code) {
  static constexpr std::string_view kMakers[][2] = {
      {"BOR", "Borgelt"}, {"CAM", "Cambridge"},   {"EWA", "EW"},        {"FIL", "Filser"},   {"IEC", "Ilec"},
      {"MET", "Metron"},  {"PES", "Peschges"},    {"SKY", "SkyForce"},  {"PTR", "PathTracker"}, {"VAR", "Varcom"},
      {"WES", "Westerboer"}, {"ZAN", "Zander"},   {"COL", "Collins"},   {"HON", "Honeywell"}, {"KNG", "King"},
      {"GAR", "Garmin"},  {"TRB", "Trimble"},     {"MOT", "Motorola"},  {"MAG", "Magellan"}, {"ROK", "Rockwell"}};
  for (const auto& maker : kMakers) {
    if (code == maker[0]) return CString(maker[1]);
  }
  return CString(code);
}

void FIgcRecorderID::AddToHeaderText() {
  if (!importer_) return;
  const std::string_view line = GetItem().GetNameRef().view();
  CString value = GetManufacturerName(line.size() > 1 ? line.substr(1, 3) : std::string_view());
  value += ' ';
  StrAppendWithBlank(value, Cols(5, 9));
  value += ColsFrom(10);
  AppendImportLabelledFromId(HeaderText(), kIdsFlightRecorder, value);
  HeaderText() += "\r\n";
}

CString FIgcHeader::GetHeaderName(std::string_view code) {
  static constexpr struct {
    std::string_view code;
    UINT id;
  } kNames[] = {{"DTE", kIdsIgcHeaderDate}, {"FXA", kIdsIgcHeaderAccuracy}, {"PLT", kIdsHeaderPilot},
                {"GTY", kIdsHeaderGliderType},             {"GID", kIdsHeaderGliderNumber},                  {"DTM", kIdsIgcHeaderDatum},
                {"CID", kIdsHeaderCompetition},             {"CCL", kIdsHeaderClass},                  {"GPS", kIdsIgcHeaderType}};
  for (const auto& name : kNames) {
    if (IsCode(code, name.code)) return StrLoad(name.id);
  }
  return CString();
}

int FIgcTaggedHeader::Parse() {
  colon_ = GetItem().GetNameRef().Find(':');
  if (colon_ < 0) {
    colon_ = 4;
    Warning(kIdsHeaderNoText, 0, GetOwnHeaderName());
  }
  return 256;
}

void FIgcTaggedHeader::AddToHeaderText() {
  CString label = GetOwnHeaderName();
  if (label.IsEmpty()) label = Cols(6, colon_);
  if (label.IsEmpty()) label = Cols(3, 5);
  AddHeaderLine(label, StrTrimmed(GetItem().GetNameRef().Mid(colon_ + 1)));
}

int FIgcDatum::Parse() {
  FIgcTaggedHeader::Parse();
  datumName_.Empty();
  const CString digits = Cols(6, 8);
  if (digits.GetLength() == 3 && StrIsDigits(digits)) {
    datumCode_ = static_cast<WORD>(IgcRoundedNumber(digits));
    return 256;
  }
  // Later editions of the format name the datum without a code: "HFDTMGPSDATUM:WGS84".
  CString tag = Cols(6, colon_);
  if (colon_ > 5 && tag.MakeUpper() == "GPSDATUM") {
    CString name = StrTrimmed(GetItem().GetNameRef().Mid(colon_ + 1));
    CString plain = name;
    plain.MakeUpper();
    for (char c : {'-', ' ', '_'}) plain.Remove(c);
    if (plain == "WGS84" || plain == "WGS1984") {
      datumCode_ = kDatumWgs84;
      return 256;
    }
    if (!name.IsEmpty()) {
      datumName_ = name;
      return 256;
    }
  }
  return Error(kIdsHeaderNotNumeric, 4097, GetOwnHeaderName());
}

UINT FIgcDate::SetFromText(const CString& text) {
  text_ = text;
  if (text == "000000") {
    *this = FIgcDate();
    text_ = text;
    return 0;
  }
  if (text.GetLength() != 6 || !StrIsDigits(text)) {
    SetFromParts("00", "00", "0000", FALSE);
    return kIdsInvalidDate;
  }
  const char* digits = text.GetString();
  const auto pair = [digits](int at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
  return SetFromDayMonthShortYear(pair(0), pair(2), pair(4)) == 0 ? 0 : kIdsInvalidDate;
}

int FIgcDateRecord::Parse() {
  // Newer recorders write "HFDTEDATE:ddmmyy,nn".
  const CString digits = Cols(6, 10) == "DATE:" ? Cols(11, 16) : Cols(6, 11);
  if (date_.SetFromText(digits) != 0) return Error(kIdsInvalidDate, 4097);
  return 256;
}

void FIgcDateRecord::AddToHeaderText() { AddHeaderLine(StrLoad(kIdsIgcHeaderDate), date_.FormatDayMonthYear('/')); }

int FIgcAccuracy::Parse() {
  const CString digits = Cols(6, 8);
  if (digits.GetLength() != 3 || !StrIsDigits(digits)) return 4097;
  accuracy_ = IgcRoundedNumber(digits);
  return 256;
}

void FIgcAccuracy::AddToHeaderText() {
  // At most three digits, which the integer picture writes as they stand.
  CString value(std::to_string(accuracy_));
  StrAppendWithBlank(value, CString());
  value += StrLoad(kIdsMetresWord);
  AddHeaderLine(StrLoad(kIdsIgcHeaderAccuracy), value);
}
