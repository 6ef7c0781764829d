/*
 * Merges the lines of a CSV or CUP file into a waypoint table as one change, which is kept when
 * the reading ends normally and given up when it stops early. Merge picks the reader by file type;
 * the reader settles the column list and leaves the file where the waypoints begin, and ReadLines
 * then takes over. For each line, SetColumns puts coordinates, name and label into members and the
 * remaining values into a record, and a waypoint built from those members completes the record
 * before it is inserted. The stop code is kept as the item's id, and the counts gather in the
 * status object until Merge copies them for the windows.
 */
#include "waypoints/waypoint_merge.h"

#include "foundation/dictionary.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/text_file.h"
#include "foundation/units_definitions.h"
#include "geo/active_map.h"
#include "geo/geo_coordinate.h"
#include "geo/geometry_constants.h"
#include "geo/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/plural.h"
#include "messages/report_sink.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_numeric.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/work_progress.h"
#include "platform/core/text_format.h"
#include "shapes/string_ids.h"
#include "storage/string_ids.h"
#include "waypoints/cup_header.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_type.h"
#include "waypoints/waypoints.h"

namespace {

constexpr UINT kHeightUnitsList = 10080;
constexpr int kCupFormat = kGeoFormatPacked;
// Empty entries hold the place of fields that are passed over, so that a name keeps the index of
// its field: LATITUDE is entry 3 and DESCRIPTION entry 10.
constexpr char kCupColumns[] = "NAME,LABEL,,LATITUDE,LONGITUDE,ELEVATION,TYPE,,,,DESCRIPTION";
constexpr char kRelatedTasks[] = "-----Related Tasks-----";
constexpr double kFeetPerMetre = 3.2808;
constexpr char kKeptNameWords[] = "AF,A/F,DZ,N,NE,E,SE,S,SW,W,NW,HB";

// The words a name keeps as written, split once rather than for every line.
const FStringList& KeptNameWords() {
  static const FStringList words = FStringList::SplitAtChar(kKeptNameWords, ',', FALSE);
  return words;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A CUP line beginning "*" is a comment.
bool IsCupComment(const CString& line) { return !line.IsEmpty() && line[0] == '*'; }

// A CUP header's column names mapped to the table's; other columns are passed over.
CString CupColumnOf(const CString& headerName) {
  // Short and long header words lead to the same column: "lat" and "latitude" both give LATITUDE,
  // in capitals or not.
  static constexpr struct {
    const char* cup;
    const char* column;
  } kNames[] = {{"name", "NAME"},           {"code", "LABEL"},          {"lat", "LATITUDE"},
                {"lon", "LONGITUDE"},       {"elev", "ELEVATION"},      {"style", "TYPE"},
                {"desc", "DESCRIPTION"},    {"title", "NAME"},          {"latitude", "LATITUDE"},
                {"longitude", "LONGITUDE"}, {"elevation", "ELEVATION"}, {"description", "DESCRIPTION"}};
  for (const auto& pair : kNames)
    if (headerName.CompareNoCase(pair.cup) == 0) return pair.column;
  // An unknown header word gives an empty name, which KindOf turns into kNone, so that field is
  // skipped without an error.
  return CString();
}

// An index outside the list gives an empty text, so a missing entry and an empty one look alike to
// the caller.
CString FieldAt(const FStringList& fields, int i) { return i >= 0 && i < fields.GetCount() ? fields.GetAt(i) : CString(); }

// Returns a reference, hence the static empty text for a line with too few fields. The reference
// holds good until the vector is next changed.
const CString& FieldAt(const std::vector<CString>& fields, int i) {
  static const CString kNone;
  return i >= 0 && static_cast<std::size_t>(i) < fields.size() ? fields[static_cast<std::size_t>(i)] : kNone;
}

}  // namespace

FWaypointMergeSettings::FWaypointMergeSettings() { turnPointStyles = FWaypointCUPStyles(); }

// The sink, progress and front are kept by reference and must outlive this object.
FWaypointMerge::FWaypointMerge(const CString& path, FReportSink& sink, FWorkProgress& progress,
                               FWaypointMergeFront& front)
    : FItem(kRead, path), sink_(sink), progress_(progress), front_(front), status_(CString(), 0) {
  status_.SetName(StrJoin(StrLoad(kIdsWaypointWord), StrLoad(kIdsMergeWord)));
  status_.SetCount(LinesCountName(), 0);
  status_.DeclareCounts(FImportStatus::kInserted | FImportStatus::kReplaced | FImportStatus::kErrors |
                        FImportStatus::kWarnings);
}

FWaypointMerge::~FWaypointMerge() = default;

// The lines count is stored and fetched by this text, so setting and reading it both go through
// here.
CString FWaypointMerge::LinesCountName() const {
  return StrJoin(StrLoad(kIdsHeaderSource), StrPluralFromId(kIdsLineWord));
}

// Must run before a line's columns are set: a label or coordinate the line does not supply would
// otherwise be taken over from the line before.
void FWaypointMerge::ResetCurrent() {
  point_ = FGeoPoint();
  name_.Empty();
  label_.Empty();
}

void FWaypointMerge::Merge(FWaypoints* table, const FWaypointMergeSettings& settings) {
  if (!table) return;
  table_ = table;
  // Works on a copy, so what the pilot chooses in the dialogs stays in this object and the
  // caller's settings are unchanged.
  settings_ = settings;
  switch (PathGetFileTypeId(Name)) {
    case kFileTypeCsv: SetId(ReadCsv()); break;
    case kFileTypeCup: SetId(ReadCup()); break;
    // A file of another type is the pilot's choice, not the program's fault.
    default: sink_.Warn(kIdsUnsupportedExtension, {PathGetExtension(Name)}); return;
  }
  // The table report is written when both options are set, whatever way the reading ended.
  if (FFlagOption("REPORTS,Table,0,waypoints").IsSet() && FFlagOption("REPORTS,Table,0,merge").IsSet())
    table_->WriteTableReport();
  // The counts are copied before the front is called, because its windows read them through the
  // getters.
  linesRead_ = status_.GetCount(LinesCountName());
  errors_ = status_.GetErrors();
  warnings_ = status_.GetWarnings();
  inserted_ = status_.GetInserted();
  replaced_ = status_.GetReplaced();
  status_.LogCounts(StrJoin(StrLoad(kIdsMergeWord), StrLoad(kIdsSummaryLabel)));
  switch (GetStopCode()) {
    case kRead:
      status_.LogCompleted();
      front_.ShowCompleted(*this);
      break;
    // A cancelled merge shows no window and logs neither completion nor an abort.
    case kCancelled: break;
    case kErrorLimit:
    case kWarningLimit:
    case kFatal:
      status_.LogAborted(StrLoad(static_cast<UINT>(GetStopCode())));
      front_.ShowStopped(*this);
      break;
    default:
      ReportLogic("WptMge:Mge:E002",
                  StrJoin(StrTraceText(Name), CString(platform::FormatText("[x%.8lX]", static_cast<unsigned long>(GetStopCode())))));
  }
}

// Asks before opening the file, so a cancelled set-up leaves it untouched. The reply and the
// accepted flag are both tested, since accepted also counts when nobody is asked.
LONG FWaypointMerge::ReadCsv() {
  if (!HasActiveChart()) return kFatal;
  if (settings_.ask && !front_.AskCsvSettings(Name, table_->GetPathName(), settings_)) return kCancelled;
  if (!settings_.accepted) return kCancelled;
  FTextFile file(Name, FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return kFatal;
  status_.SetFile(Name, kFileTypeCsv);
  CString skipped;
  // Lines are skipped whole. With lines ending at bytes 60 and 130 and a start offset of 100, the
  // first line merged begins at 130. A file that ends before the offset counts as read, with no
  // lines merged.
  while (file.GetNextLineOffset() < settings_.startOffset)
    if (!file.ReadLine(skipped)) {
      file.Close();
      return kRead;
    }
  // ReadLines closes the file on its ways out, so the readers close it just where they return
  // before this call.
  return ReadLines(file, settings_.columns, settings_.coordinateFormat, settings_.parameters, FALSE);
}

LONG FWaypointMerge::ReadCup() {
  if (!HasActiveChart()) return kFatal;
  if (settings_.ask) front_.AskTurnPointStyles(settings_.turnPointStyles);
  FTextFile file(Name, FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return kFatal;
  status_.SetFile(Name, kFileTypeCup);
  CString first;
  // Comment lines before the header are no waypoints.
  do {
    if (!file.ReadNonBlankLine(first, TRUE)) {
      file.Close();
      // A file with nothing but blank and comment lines has no first line to judge the columns by,
      // and is fatal.
      return kFatal;
    }
  } while (IsCupComment(first));
  BOOL header = FALSE;
  const FStringList columns = CupColumns(StrFromOutside(first), header);
  // Without a header the line just read is already a waypoint. It is put back for ReadLines to
  // read again; if that fails the merge stops rather than lose the point.
  if (!header && !file.UnreadLine()) {
    file.Close();
    return kFatal;
  }
  return ReadLines(file, columns, kCupFormat, FStringList(), TRUE);
}

// Tries the standard header first, then the line's own column names. "title,latitude,longitude"
// gives NAME, LATITUDE, LONGITUDE with header TRUE. A line that is neither gives the fixed list
// with header FALSE, which tells ReadCup to read it as data.
FStringList FWaypointMerge::CupColumns(const CString& firstLine, BOOL& header) {
  FStringList fixed;
  fixed.SplitAtChars(kCupColumns, ",", FALSE, FALSE);
  // The header alone, or followed by columns of the pilot's own.
  const int length = static_cast<int>(sizeof kCupHeader) - 1;
  // A file written with a byte-order mark has it before its header.
  const CString line = firstLine.Left(3) == "\xEF\xBB\xBF" ? firstLine.Mid(3) : firstLine;
  // The comma test after the header's length keeps a longer last word from passing as the standard
  // header.
  header = line.Left(length).CompareNoCase(kCupHeader) == 0 && (line.GetLength() == length || line[length] == ',');
  if (header) return fixed;
  // Any other header names its columns, quoted or not, in short or long words.
  std::vector<CString> names;
  SplitCupLineInto(line.view(), names);
  FStringList columns;
  // A name that is not known still adds an empty entry, which keeps the later columns in step with
  // their fields.
  for (const CString& name : names) columns.AddTail(CupColumnOf(name));
  // A waypoint cannot be placed or named without these three, so a line lacking one of them is not
  // taken as a header.
  if (!columns.Contains("NAME", TRUE) || !columns.Contains("LATITUDE", TRUE) || !columns.Contains("LONGITUDE", TRUE))
    return fixed;
  header = TRUE;
  return columns;
}

// Cuts the line in one pass, with at standing on a comma or the end after each field. An empty
// line gives one empty field, and "a," gives two, the second empty. A quoted field that is never
// closed takes the rest of the line, commas included.
void FWaypointMerge::SplitCupLineInto(std::string_view text, std::vector<CString>& fields) {
  const std::size_t n = text.size();
  fields.clear();
  std::string field;
  std::size_t at = 0;
  while (true) {
    while (at < n && IsBlank(text[at])) ++at;
    field.clear();
    if (at < n && text[at] == '"') {
      ++at;
      while (at < n) {
        if (text[at] != '"') {
          field += text[at++];
          continue;
        }
        // A doubled quote stands for one quote in the value, so both characters are passed over.
        if (at + 1 < n && text[at + 1] == '"') {
          field += '"';
          at += 2;
          continue;
        }
        // A quote ends the field when just blanks lie between it and a comma or the line's end. In
        // "Big "B" hill",x the quotes around B are followed by other text and stay in the name.
        std::size_t after = at + 1;
        while (after < n && IsBlank(text[after])) ++after;
        if (after >= n || text[after] == ',') {
          at = after;
          break;
        }
        field += text[at++];  // a stray quote inside the field
      }
    } else {
      const std::size_t comma = text.find(',', at);
      const std::size_t end = comma == std::string_view::npos ? n : comma;
      field.assign(text.substr(at, end - at));
      while (!field.empty() && IsBlank(field.back())) field.pop_back();
      at = end;
    }
    fields.emplace_back(std::string_view(field));
    // Tested after the field is added, so that a comma at the very end still yields its empty
    // field.
    if (at >= n) break;
    ++at;  // the comma
  }
}

// Takes over the open file and closes it before returning. The order matters: the table's layout
// is settled first, then the change is opened, the lines are read, and the change is finished
// before the label map is rebuilt.
LONG FWaypointMerge::ReadLines(FTextFile& file, const FStringList& columns, int format, const FStringList& parameters,
                              BOOL cup) {
  status_.LogStarted();
  progress_.Begin(kIdsMergingWaypoints, static_cast<LPARAM>(file.GetLength()));
  const CString chartName = ActiveChartName();
  const CString source = PathGetTitle(Name);
  const FItemList* turnPointStyles = &settings_.turnPointStyles;
  LONG stop = kRead;
  LONG lines = 0;
  cup_ = cup;
  // Reset here because it is subtracted from the status's warnings below.
  validDataWarnings_ = 0;
  const DWORD errorLimit = FDwordOption("WAYPOINTS,ErrorLimit,50").GetValue();
  const DWORD warningLimit = FDwordOption("WAYPOINTS,WarningLimit,50").GetValue();
  // The columns as the lines use them: by index, each told once what it sets.
  std::vector<CString> columnNames;
  // Runs parallel to columnNames: the same index gives a column's name, its kind and its field in
  // the line.
  std::vector<ColumnKind> kinds;
  for (POSITION at = columns.GetHeadPosition(); at;) {
    columnNames.push_back(columns.GetNext(at));
    kinds.push_back(KindOf(columnNames.back()));
  }
  // These two indexes serve the wording of messages; the coordinates themselves are set through
  // the column kinds.
  const int latitudeColumn = columns.Find("LATITUDE", FALSE);
  const int longitudeColumn = columns.Find("LONGITUDE", FALSE);
  // A file of the old layout takes the new columns before the merge begins, not part way.
  if (!table_->UseCurrentLayout()) {
    progress_.End();
    file.Close();
    return kFatal;
  }
  // The merge is one change of the table: stopped for any reason, it leaves the table as it was.
  FRecordTable::ChangeTogether together(table_);
  while (stop == kRead) {
    if (!status_.IsWithinErrorLimit(errorLimit)) {
      stop = kErrorLimit;
      break;
    }
    // The limit guards against a file read the wrong way; what valid data gives (a text cut to
    // the record's width, a point outside the chart) is reported but never stops the merge.
    if (static_cast<DWORD>(status_.GetWarnings() - validDataWarnings_) >= warningLimit) {
      stop = kWarningLimit;
      break;
    }
    if (!(cup ? file.ReadNumberedLine(line_, FALSE) : file.ReadCsvRecord(line_))) break;
    line_.SetName(StrFromOutside(line_.GetNameRef()));
    // In a CUP file the waypoints end at this marker; what follows it is left unread.
    if (cup && line_.GetNameRef().CompareNoCase(kRelatedTasks) == 0) break;
    // Comment lines are passed over before the count, so they do not show in the number of lines
    // read.
    if (cup && IsCupComment(line_.GetNameRef())) continue;
    ++lines;
    progress_.Set(file.GetNextLineOffset());
    if (cup)
      SplitCupLineInto(line_.GetNameRef().view(), fields_);
    else
      FStringList::SplitAtCharsInto(fields_, line_.GetNameRef(), ",", FALSE, TRUE);
    ResetCurrent();
    CWaypointRecord record;
    BOOL accepted = SetColumns(record, fields_, columnNames, kinds, format, parameters);
    // A lambda, so that the text is put together just for lines that are reported.
    const auto position = [&] { return StrJoin(FieldAt(fields_, latitudeColumn), FieldAt(fields_, longitudeColumn)); };
    // Catches coordinates that are still undefined though no column was refused. A line already
    // refused is not reported a second time here.
    if (accepted && (point_.GetLatitude() <= kUndefinedDecCoordinate || point_.GetLongitude() <= kUndefinedDecCoordinate)) {
      status_.AddLineError(line_, FMessage::WithTwoArguments(kIdsInvalidValue, position(), "LAT/LONG COORDINATES").GetText());
      record.SetErrorWord(kIdsInvalidValue);
      accepted = FALSE;
    }
    if (!accepted) continue;
    // The CUP code is optional: a point without one is known by its name.
    if (cup && label_.IsEmpty()) label_ = table_->FreeLabelFor(name_);
    const FWaypoint waypoint(point_, name_, label_);
    // The point is valid but has no place on the active chart. It is skipped with a warning that
    // the limit leaves out.
    if (waypoint.GetGridPoint().IsUndefined()) {
      status_.AddLineWarning(
          line_, FMessage::WithTwoArguments(kIdsOutsideChart, position(), chartName).GetText());
      ++validDataWarnings_;
      record.SetErrorWord(kIdsOutsideChart);
      continue;
    }
    record.SetWaypoint(waypoint);
    if (cup) {
      // The file's style is the type's second element: taken as letters, style 5 (an airfield)
      // would become the letter 5 of a mountain top.
      FWaypointType type{CString()};
      // Emptied first, so that the blank becomes the first element and the style the second,
      // whatever the constructor put in.
      type.RemoveAll();
      type.AddTail(CString());
      type.AddTail(record.GetType());
      type.NormaliseForLine(&line_, &status_, turnPointStyles);
      record.SetType(type.GetCSVLine(FALSE, FALSE));
      record.SetSource(source);
    } else if (record.GetSource().IsEmpty()) {
      // A CSV line's own source wins; the source chosen in the set-up fills in when the line has
      // none.
      record.SetSource(FieldAt(parameters, 2));
    }
    if (!InsertRecord(record)) {
      status_.AddLineError(line_, FMessage::WithArgument(kIdsInsertFailed, table_->GetFileName()).GetText());
      stop = kFatal;
    }
  }
  // Finish is called first and in every case, since it must hear whether to keep the changes. A
  // failure to keep them turns a normal end into a fatal one.
  if (!together.Finish(stop == kRead) && stop == kRead) stop = kFatal;
  if (stop != kRead) {
    // The table was left as it was, so the counts of records that went in meanwhile would be
    // untrue.
    status_.SetCount(StrLoad(kIdsInsertedCount), 0);
    status_.SetCount(StrLoad(kIdsReplacedCount), 0);
  }
  progress_.End();
  status_.SetCount(LinesCountName(), lines);
  file.Close();
  table_->RebuildLabelMap();
  return stop;
}

// Goes on after a refused field, so that one pass reports all the faults of the line. A cut text
// gives a warning and leaves the line accepted; the other failures refuse it.
BOOL FWaypointMerge::SetColumns(CWaypointRecord& record, const std::vector<CString>& fields,
                                const std::vector<CString>& columns, const std::vector<ColumnKind>& kinds, int format,
                                const FStringList& parameters) {
  BOOL accepted = TRUE;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ColumnKind kind = kinds[i];
    if (kind == ColumnKind::kNone) continue;
    const CString& column = columns[i];
    const CString& value = FieldAt(fields, static_cast<int>(i));
    // Leaves label_ empty for ReadLines to fill with a free label. In a CSV file the same empty
    // field is an error.
    if (cup_ && value.IsEmpty() && kind == ColumnKind::kLabel) continue;
    switch (SetColumnOf(record, kind, column, value, format, parameters)) {
      case kAccepted: break;
      case kEmptyRequired:
        status_.AddLineError(line_, FMessage::WithArgument(kIdsEmptyRequired, column).GetText());
        record.SetErrorWord(kIdsEmptyRequired);
        accepted = FALSE;
        break;
      case kCut:
        status_.AddLineWarning(line_, FMessage::WithTwoArguments(kIdsValueTruncated, column, value).GetText());
        ++validDataWarnings_;
        record.SetWarningWord(kIdsValueTruncated);
        break;
      default:
        status_.AddLineError(line_, FMessage::WithTwoArguments(kIdsInvalidValue, value, column).GetText());
        record.SetErrorWord(kIdsInvalidValue);
        accepted = FALSE;
    }
  }
  return accepted;
}

// An empty name and an unknown one differ: kNone skips the field in silence, while kUnknown ends
// as an invalid value and refuses the line.
FWaypointMerge::ColumnKind FWaypointMerge::KindOf(const CString& column) {
  static constexpr struct {
    const char* name;
    ColumnKind kind;
  } kKinds[] = {{"LATITUDE", ColumnKind::kLatitude}, {"LONGITUDE", ColumnKind::kLongitude},
                {"LABEL", ColumnKind::kLabel},       {"NAME", ColumnKind::kName},
                {"NUMBER", ColumnKind::kNumber},     {"TYPE", ColumnKind::kType},
                {"SOURCE", ColumnKind::kSource},     {"EXACTPOINT", ColumnKind::kExactPoint},
                {"DESCRIPTION", ColumnKind::kDescription}, {"ELEVATION", ColumnKind::kElevation}};
  if (column.IsEmpty()) return ColumnKind::kNone;
  for (const auto& entry : kKinds)
    if (column.CompareNoCase(entry.name) == 0) return entry.kind;
  return ColumnKind::kUnknown;
}

// For a caller that has just the column's name; the value takes the same path as one read from a
// file.
int FWaypointMerge::SetColumn(CWaypointRecord& record, const CString& column, const CString& value, int format,
                              const FStringList& parameters) {
  return SetColumnOf(record, KindOf(column), column, value, format, parameters);
}

// Coordinates, label and name go to the members, because the waypoint is built from them once the
// whole line is known. The other kinds go straight into the record.
int FWaypointMerge::SetColumnOf(CWaypointRecord& record, ColumnKind kind, const CString& column, const CString& value,
                                int format, const FStringList& parameters) {
  if (kind == ColumnKind::kLatitude || kind == ColumnKind::kLongitude) {
    const bool latitude = kind == ColumnKind::kLatitude;
    const FGeoCoordinate parsed =
        latitude ? FGeoCoordinate::ParseLatitude(value, format) : FGeoCoordinate::ParseLongitude(value, format);
    if (value.IsEmpty() || parsed.GetError() != 0) return kInvalid;
    // A point is replaced whole, so the other coordinate is carried over. Latitude and longitude
    // can thus come in either order.
    point_ = latitude ? FGeoPoint(parsed.GetValue(), point_.GetLongitude())
                      : FGeoPoint(point_.GetLatitude(), parsed.GetValue());
    return kAccepted;
  }
  if (kind == ColumnKind::kLabel) {
    if (value.IsEmpty()) return kEmptyRequired;
    label_ = StrLeft(value, FWaypoint::kLabelLength);
    return label_ == value ? kAccepted : kCut;
  }
  if (kind == ColumnKind::kName) {
    if (value.IsEmpty()) return kEmptyRequired;
    name_ = StrTitleCaseKeeping(StrLeft(value, FWaypoint::kNameLength), &KeptNameWords());
    // Compares lengths, not texts as for the label, because title case may change the letters of a
    // name that was not cut.
    return value.GetLength() > FWaypoint::kNameLength ? kCut : kAccepted;
  }
  if (kind == ColumnKind::kNumber) return record.SetNumber(value) ? kAccepted : kCut;
  if (kind == ColumnKind::kType) return record.SetType(value) ? kAccepted : kCut;
  if (kind == ColumnKind::kSource) {
    record.SetSource(value);
    return kAccepted;
  }
  if (kind == ColumnKind::kExactPoint) {
    record.SetExactPoint(value);
    return kAccepted;
  }
  if (kind == ColumnKind::kDescription) {
    record.SetDescription(value);
    return kAccepted;
  }
  if (kind != ColumnKind::kElevation) return kInvalid;
  if (value.IsEmpty()) {
    // A missing elevation is stored as 0 and does not count as an error.
    record.SetElevation(CString("0"));
    return kAccepted;
  }
  // Splits the value at its first letter: "1200 ft" gives the number 1200 and the unit FT, stored
  // as 1200 / 3.2808, about 365.8. "1e3" gives the unit E3 and is refused.
  int letter = 0;
  while (letter < value.GetLength() && !((value[letter] >= 'A' && value[letter] <= 'Z') ||
                                         (value[letter] >= 'a' && value[letter] <= 'z')))
    ++letter;
  CString number = value.Left(letter);
  number.Trim();
  CString unit = value.Mid(letter);
  unit.MakeUpper();
  if (!StrIsNumeric(number, false)) return kInvalid;
  const double amount = platform::ParseDouble(number.view());
  if (unit.IsEmpty()) {
    // A bare number is in the unit whose index is parameter 1. Tables, dictionary, list or unit
    // may be absent; the value is then refused, since its unit would be a guess.
    const FRunTables* tables = GetRunTables();
    const FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
    FUnitsList* list = dictionary ? dictionary->GetUnitsList(kHeightUnitsList) : nullptr;
    const int index = static_cast<int>(platform::ParseInteger(FieldAt(parameters, 1).view()));
    const FUnitsDefinition* unitOfFile = list ? list->GetDefinitionAt(index) : nullptr;
    if (!unitOfFile) {
      ReportLogic("WptMge:SetCol:E001", StrJoin(StrTraceText(column), StrTraceText(value), StrTraceText(parameters.GetCSVLine(FALSE, FALSE))));
      return kInvalid;
    }
    record.SetElevation(FormatByPicture(unitOfFile->ToBaseUnits(amount), kDecimalPicture));
  } else if (unit[0] == 'M') {
    record.SetElevation(number);
  } else if (unit[0] == 'F') {
    record.SetElevation(FormatByPicture(amount / kFeetPerMetre, kDecimalPicture));
  } else {
    return kInvalid;
  }
  return kAccepted;
}

// Turns the table's answer into the matching count. A result other than inserted or replaced is
// reported against the current line and returns 0, on which ReadLines stops.
BOOL FWaypointMerge::InsertRecord(CWaypointRecord& record) {
  switch (table_->InsertRecord(record, 0)) {
    case FRecordTable::kResultInserted: status_.AddInserted(1); return 1;
    case FRecordTable::kResultReplaced: status_.AddReplaced(1); return 1;
    default:
      status_.AddLineError(
          line_, FMessage::WithArgument(kIdsMergeFailed, StrLabelled(StrLoad(kIdsPathWord), Name, false)).GetText());
      return 0;
  }
}
