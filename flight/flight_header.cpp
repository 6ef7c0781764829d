/*
 * Treats a flight's header text as labelled lines and derives from it the header fields, the
 * recorder's user and a short glider identifier. The text itself is the only store of the fields:
 * setting them rewrites its lines and getting them parses it again. The identifier is taken from
 * the first source that yields one, and Describe adds it to the file name. The audit data, which
 * tells where a flight or its analysis came from, is kept apart from the text.
 */
#include "flight/flight.h"
#include "flight/flight_file.h"
#include "flight/string_ids.h"
#include "foundation/paths.h"
#include "foundation/split_lists.h"
#include "foundation/string_map.h"
#include "foundation/time_stamp.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/version_text.h"

namespace {

// The header field names the dialogs use and the labels of their lines, in this order.
constexpr struct {
  // The key in the string map. Key and label can differ: "glider registration" is kept in the line
  // labelled Glider Number, and "glider number" in the Competition line.
  const char* name;
  UINT labelId;
} kHeaderFields[] = {
    {"pilot1", kIdsHeaderPilot},           {"pilot2", kIdsHeaderPilot2},
    {"glider type", kIdsHeaderGliderType}, {"glider registration", kIdsHeaderGliderNumber},
    {"glider number", kIdsHeaderCompetition}, {"comp title", kIdsHeaderCompetitionTitle},
    {"comp class", kIdsHeaderClass},
};

constexpr char kWordBreaks[] = "\t\n\v\f\r ";
constexpr int kRecorderUserLength = 8;

CString FieldLabel(UINT labelId) { return StrLoad(labelId); }

// The pieces of the text between any of the separators, empty ones dropped.
std::vector<CString> Pieces(const CString& text, std::string_view separators) {
  std::vector<CString> pieces;
  const std::string_view rest = text.view();
  // For "A  B" the ends found are 1, 2 and 4: the piece at 2 is empty and dropped, leaving "A" and
  // "B". Starting past the last separator is allowed and adds nothing.
  for (std::size_t at = 0; at <= rest.size();) {
    std::size_t end = rest.find_first_of(separators, at);
    if (end == std::string_view::npos) end = rest.size();
    if (end > at) pieces.emplace_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

bool HasAlphanumeric(const CString& text) {
  for (char c : text.view())
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// True for an empty text as well; the caller asks only about longer ones.
bool IsLettersOnly(const CString& text) {
  for (char c : text.view())
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The digits of a word "U1234" or "u1234"; empty for any other word and for "U0".
CString RecorderUserWord(const CString& word) {
  // The length is tested first, so that a lone "U" is refused and a digit can follow the letter.
  if (word.GetLength() < 2 || (word[0] != 'U' && word[0] != 'u') || StrEquals(word, "U0", false)) return CString();
  for (char c : word.view().substr(1))
    if (c < '0' || c > '9') return CString();
  return word.Mid(1);
}

}  // namespace

void CFlight::SetHeaderFields(const FStringMap& fields) {
  FEditboxList lines(headerText_);
  // A field missing from the map has its line blanked, not kept, so a caller changing one field
  // must pass the others too. Lines with other labels stay as they are.
  for (const auto& field : kHeaderFields) lines.SetLabelValue(FieldLabel(field.labelId), fields.GetValue(field.name), FALSE);
  headerText_ = lines.JoinWith("\r\n");
  modifiedFlags_ |= kModifiedFlightData;
}

FStringMap CFlight::GetHeaderFields() const {
  const FEditboxList lines(headerText_);
  FStringMap fields;
  for (const auto& field : kHeaderFields) {
    const CString value = lines.GetLabelValue(FieldLabel(field.labelId), FALSE);
    // Only an empty second pilot is left out; the other fields are stored even when blank, so
    // their keys exist.
    if (value.IsEmpty() && field.labelId == kIdsHeaderPilot2) continue;
    fields.Store(field.name, value);
  }
  return fields;
}

CString CFlight::GetRecorderUser() const {
  const int at = StrFind(headerText_, "USER: ", false);
  if (at >= 0) {
    // Skips the six characters of the marker and takes at most eight, cut at the first white
    // space: "USER: 123456789 more" gives "12345678". Once the marker is found, the words below
    // are not searched.
    const CString user = headerText_.Mid(at + 6, kRecorderUserLength);
    const std::size_t end = user.view().find_first_of(kWordBreaks);
    return end == std::string_view::npos ? user : user.Left(static_cast<int>(end));
  }
  // Without the marker the first word of U and digits counts: "A U0 u1234 U77" gives "1234".
  for (const CString& word : Pieces(headerText_, kWordBreaks))
    if (CString digits = RecorderUserWord(word); !digits.IsEmpty()) return digits;
  return CString();
}

CString CFlight::GetGliderIdentifier(int shortFlag) const {
  const FEditboxList lines(headerText_);
  CString identifier = lines.GetLabelValue(FieldLabel(kIdsHeaderGliderNumber), FALSE);
  // A placeholder such as "---" counts as no registration, so the competition number gets its
  // turn.
  if (!HasAlphanumeric(identifier)) identifier.Empty();
  if (identifier.IsEmpty()) identifier = lines.GetLabelValue(FieldLabel(kIdsHeaderCompetition), FALSE);
  if (identifier.IsEmpty()) identifier = GetRecorderUser();
  if (identifier.IsEmpty()) {
    // Last resort, the final piece of the source file's title: "2016-05-29-LX-(Kc).IGC" ends in
    // "kc)", which loses its bracket and becomes "KC". A title without pieces leaves the
    // identifier empty.
    const CString title = PathGetTitle(StrLower(lines.GetLabelValue(FieldLabel(kIdsHeaderSource), FALSE)));
    const std::vector<CString> pieces = Pieces(title, " -_(");
    if (!pieces.empty()) {
      CString last = pieces.back();
      if (last.Right(1) == ")") last = last.Left(last.GetLength() - 1);
      identifier = StrTrimmed(last);
    }
  }
  identifier = StrUpper(identifier);
  const int length = identifier.GetLength();
  // The short form keeps two characters of a pure letter code and three of others: "ABCD" gives
  // "CD", "D-1234" gives "234". Up to three characters fall through and stay whole.
  if (shortFlag && length > 3) return identifier.Right(IsLettersOnly(identifier) ? 2 : 3);
  return identifier.Right(length < 6 ? length : 6);
}

CString CFlight::Describe() const {
  CString text = GetFileName();
  StrAppendWord(text, GetGliderIdentifier(0));
  return text;
}

void CFlight::SetImportSource(const CString& path) {
  SetAudit(kAuditImported, FTimeStamp::NowText(), path, FormatVersionText(CString(), -1, -1, -1));
}

void CFlight::SetUpdateSource(const FFlightFile* file) {
  // Without a file the audit is still set, with an empty source.
  SetAudit(kAuditAnalysisAdded, FTimeStamp::NowText(), file ? file->GetPath() : CString(),
           FormatVersionText(CString(), -1, -1, -1));
}

FStringMap CFlight::GetSourceFields() const {
  FStringMap fields;
  // The audit of an added analysis is not a source, so the map stays empty for it.
  if (auditAction_ != kAuditImported) return fields;
  fields.Store("source", auditSource_);
  fields.Store("time-stamp", auditTimeStamp_);
  fields.Store("version", auditVersion_);
  fields.Store("imported", StrJoin(auditTimeStamp_, auditVersion_));
  return fields;
}
