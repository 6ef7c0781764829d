/*
 * Reads the lines of an IGC file and parses the recorder and header records among them. ReadNext
 * takes a put-back line or the file's next one and returns its letter, CheckRecordType compares
 * that letter with the expected one, Parse fills the fields and AddToHeaderText writes them into
 * the importer's header text. Parse has to run before AddToHeaderText where the latter uses the
 * colon's place, the date or the accuracy. Columns are cut as views, and the line is copied into
 * an item when something asks for one.
 */
#include "import/igc_record.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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
#include "messages/work_progress.h"
#include "platform/core/text_format.h"
#include "storage/datum_list.h"

namespace {

// The order matters: a letter's index is added to kIdsIgcRecordNames, so the name strings must
// follow the same order.
constexpr char kRecordLetters[] = "ABCDEFGHIJKL";
// The order in which these records are expected: recorder, headers, declaration. Other known
// letters count as coming after them.
constexpr char kOrderedLetters[] = "AHC";

// Stops at the terminator, so a character of 0 gives -1 and is never found.
int IgcLetterIndex(const char* letters, char c) {
  for (int i = 0; letters[i]; ++i) {
    if (letters[i] == c) return i;
  }
  return -1;
}

}  // namespace

LONG IgcRoundedNumber(const CString& text) {
  // A field is nearly always plain digits, at most signed, whose number needs no double.
  std::string_view digits = text.view();
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  // Nine digits reach at most 999999999, which fits a 32-bit LONG without an overflow check.
  if (!digits.empty() && digits.size() <= 9) {
    LONG value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') {
        // A negative value marks text that is not plain digits, such as "12.5", and sends it to
        // the general parser below.
        value = -1;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (value >= 0) return negative ? -value : value;
  }
  // The file's decimal point whatever the locale.
  const double value = platform::ParseDouble(StrTrimmed(text).view());
  // The bound of 2e9 keeps the result inside a 32-bit LONG. Halves round away from zero: 12.5
  // gives 13.
  return std::isfinite(value) && std::fabs(value) < 2e9 ? std::lround(value) : 0;
}

// A memberwise copy would leave line_ viewing the other record's storage, so the line goes through
// this record's own item.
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

// While itemCurrent_ is false, line_ must lie outside item_: Assign empties the name before it
// appends the line.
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

void FIgcRecord::ViewLineOf(const FIgcRecord& other) {
  line_ = other.line_;
  lineNumber_ = other.lineNumber_;
  itemCurrent_ = false;
}

// Needed after each change of item_, since its name may then have other storage than the one line_
// views.
void FIgcRecord::UseItemLine() {
  itemCurrent_ = true;
  line_ = item_.GetNameRef().view();
  lineNumber_ = item_.GetId();
}

// Letters and statuses share the int: a letter is below 256, the statuses are 257 and above.
int FIgcRecord::ReadNext(FTextFile* file) {
  if (!importer_ || !file) return 4105;
  if (importer_->IsErrorLimitReached()) return 4098;
  if (importer_->IsWarningLimitReached()) return 4099;
  // Asked first: a line is put back only where a declaration or the headers end.
  if (importer_->HasPending() && importer_->TakePending(item_)) {
    UseItemLine();
  } else {
    // At the end of the file the line number stays at the count before this read.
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
      // The converted text needs storage of its own, so from here the line is viewed in the item.
      item_.SetName(StrFromOutside(item_.GetNameRef()));
      UseItemLine();
    }
  }
  importer_->Progress().Set(file->GetNextLineOffset());
  return GetRecordLetter();
}

// 'M' is the first letter past kRecordLetters, so CheckRecordType reports an empty line as an
// unknown type.
char FIgcRecord::GetRecordLetter() const { return line_.empty() ? 'M' : line_.front(); }

CString FIgcRecord::GetTypeName(char letter) {
  const int index = IgcLetterIndex(kRecordLetters, letter);
  return index < 0 ? CString() : StrLoad(kIdsIgcRecordNames + static_cast<UINT>(index));
}

// Compares places in kOrderedLetters. With 'A' expected, an H line has place 1 against 0 and gives
// -4, or 1 when not to be reported; with 'H' expected, an A line gives -3, which is warned of
// whatever report says. A type letter outside the ordered ones accepts every known letter.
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
  // The item goes back, not the view, because the view may not outlast the next read of the file.
  if (importer_) importer_->PutBack(GetItem());
}

// "HFFXA035" with cols 6 to 8 starts at index 5 and takes 3 characters, "035". A last column
// before the first gives an empty view, which the tagged headers rely on.
std::string_view FIgcRecord::ColsView(int first, int last) const {
  // As CString::Mid(first - 1, last - first + 1) cuts the line.
  const size_t from = first > 1 ? static_cast<size_t>(first - 1) : 0;
  const int count = last - first + 1;
  if (from >= line_.size() || count <= 0) return std::string_view();
  return line_.substr(from, static_cast<size_t>(count));
}

std::string_view FIgcRecord::ColsFromView(int first) const {
  const size_t from = first > 1 ? static_cast<size_t>(first - 1) : 0;
  // The check is needed because substr throws when the start lies past the end.
  return from < line_.size() ? line_.substr(from) : std::string_view();
}

// Without an importer the result still comes back, so a parser's status does not depend on the
// report.
int FIgcRecord::Error(UINT messageId, int result, const CString& argument) {
  return importer_ ? importer_->ReportError(GetItem(), messageId, result, argument) : result;
}

int FIgcRecord::Warning(UINT messageId, int result, const CString& argument) {
  return importer_ ? importer_->ReportWarning(GetItem(), messageId, result, argument) : result;
}

// Does not test importer_, so callers must have done so.
CString& FIgcRecord::HeaderText() { return importer_->HeaderText(); }

void FIgcRecord::AddPaddedHeaderLine(const CString& paddedLabel, std::string_view value) {
  if (!importer_) return;
  CString& text = HeaderText();
  text += paddedLabel;
  text += ' ';
  text.Append(value.data(), static_cast<int>(value.size()));
  text += "\r\n";
}

void FIgcRecord::AddHeaderLine(std::string_view label, std::string_view value) {
  AddPaddedHeaderLine(ImportPaddedLabel(label), value);
}

void FIgcRecord::AddHeaderLineFromId(UINT labelId, std::string_view value) {
  AddPaddedHeaderLine(ImportPaddedLabelFromId(labelId), value);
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

// Cuts by fixed columns: "ACAM12345rest" gives the maker from cols 2 to 4, "12345" from 5 to 9 and
// "rest" from 10.
void FIgcRecorderID::AddToHeaderText() {
  if (!importer_) return;
  // The maker, the recorder's serial and the rest, written into the header text part by part:
  // the value alone would outgrow a short string.
  const std::string_view line = GetLine();
  CString& text = HeaderText();
  text += ImportPaddedLabelFromId(kIdsFlightRecorder);
  text += GetManufacturerName(line.size() > 1 ? line.substr(1, 3) : std::string_view());
  text += ' ';
  const std::string_view serial = ColsView(5, 9);
  text.Append(serial.data(), static_cast<int>(serial.size()));
  text += ' ';
  const std::string_view rest = ColsFromView(10);
  text.Append(rest.data(), static_cast<int>(rest.size()));
  text += "\r\n";
}

UINT FIgcHeader::GetHeaderNameId(std::string_view code) {
  static constexpr struct {
    std::uint32_t code;
    UINT id;
  } kNames[] = {{PackedCode("DTE"), kIdsIgcHeaderDate},     {PackedCode("FXA"), kIdsIgcHeaderAccuracy},
                {PackedCode("PLT"), kIdsHeaderPilot},       {PackedCode("GTY"), kIdsHeaderGliderType},
                {PackedCode("GID"), kIdsHeaderGliderNumber}, {PackedCode("DTM"), kIdsIgcHeaderDatum},
                {PackedCode("CID"), kIdsHeaderCompetition}, {PackedCode("CCL"), kIdsHeaderClass},
                {PackedCode("GPS"), kIdsIgcHeaderType}};
  // A code that is not three characters long packs to 0, which matches no entry.
  const std::uint32_t packed = PackedCode(code);
  for (const auto& name : kNames) {
    if (packed == name.code) return name.id;
  }
  return 0;
}

CString FIgcHeader::GetHeaderName(std::string_view code) {
  const UINT id = GetHeaderNameId(code);
  return id != 0 ? StrLoad(id) : CString();
}

int FIgcTaggedHeader::Parse() {
  const size_t colon = GetLine().find(':');
  // The zero-based index of the colon is also the last column before it, counted from 1. In
  // "HFPLTPILOT:A PILOT" it is 10: the tag is cols 6 to 10 and the value starts at col 12, colon_
  // + 2.
  colon_ = colon == std::string_view::npos ? -1 : static_cast<int>(colon);
  if (colon_ < 0) {
    // With 4 the value starts at col 6 and the tag, cols 6 to 4, is empty.
    colon_ = 4;
    Warning(kIdsHeaderNoText, 0, GetOwnHeaderName());
  }
  return 256;
}

void FIgcTaggedHeader::AddToHeaderText() {
  const std::string_view value = StrTrimmedView(ColsFromView(colon_ + 2));
  // A known header's name, unless the table has no text for it (its padded label is then the
  // single blank of an empty label): the line's own tag, else its code.
  const UINT nameId = GetHeaderNameId(CodeOf(GetLine()));
  if (nameId != 0 && ImportPaddedLabelFromId(nameId).GetLength() > 1) {
    AddHeaderLineFromId(nameId, value);
    return;
  }
  std::string_view label = ColsView(6, colon_);
  if (label.empty()) label = ColsView(3, 5);
  AddHeaderLine(label, value);
}

int FIgcDatum::Parse() {
  FIgcTaggedHeader::Parse();
  // Cleared because the record may be parsed again with another line. When a name is set below,
  // datumCode_ keeps its former value, so the name must be looked at first.
  datumName_.Empty();
  const CString digits = Cols(6, 8);
  if (digits.GetLength() == 3 && StrIsDigits(digits)) {
    datumCode_ = static_cast<WORD>(IgcRoundedNumber(digits));
    return 256;
  }
  // Later editions of the format name the datum without a code: "HFDTMGPSDATUM:WGS84".
  CString tag = Cols(6, colon_);
  // A colon_ of 5 means the colon follows the code directly, with no tag between.
  if (colon_ > 5 && tag.MakeUpper() == "GPSDATUM") {
    CString name(StrTrimmedView(ColsFromView(colon_ + 2)));
    CString plain = name;
    plain.MakeUpper();
    // Makes "WGS-1984" and "wgs 84" match the two spellings compared below.
    for (char c : {'-', ' ', '_'}) plain.Remove(c);
    if (plain == "WGS84" || plain == "WGS1984") {
      datumCode_ = kDatumWGS84;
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
    // The assignment above emptied text_ along with the date.
    text_ = text;
    return 0;
  }
  // Must come before pair, which reads six characters and takes each for a digit.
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
  const CString digits = ColsView(6, 10) == "DATE:" ? Cols(11, 16) : Cols(6, 11);
  if (date_.SetFromText(digits) != 0) return Error(kIdsInvalidDate, 4097);
  return 256;
}

void FIgcDateRecord::AddToHeaderText() { AddHeaderLineFromId(kIdsIgcHeaderDate, date_.FormatDayMonthYear('/').view()); }

int FIgcAccuracy::Parse() {
  const CString digits = Cols(6, 8);
  // Refused without a message, unlike a bad date; accuracy_ keeps its value.
  if (digits.GetLength() != 3 || !StrIsDigits(digits)) return 4097;
  accuracy_ = IgcRoundedNumber(digits);
  return 256;
}

void FIgcAccuracy::AddToHeaderText() {
  // At most three digits, which the integer picture writes as they stand.
  CString value(std::to_string(accuracy_));
  StrAppendWithBlank(value, CString());
  value += StrLoad(kIdsMetresWord);
  AddHeaderLineFromId(kIdsIgcHeaderAccuracy, value.view());
}
