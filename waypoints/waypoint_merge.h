#pragma once
// FWaypointMerge: reads a CSV file (columns mapped by the caller) or a CUP file into the chart's
// waypoint table, checking every field. Records go in as their lines are read, replacing those
// of the same name. Errors and warnings are counted per line; the merge stops at a limit
// ("WAYPOINTS,ErrorLimit" and "WarningLimit", 50 by default; warnings about valid data, a cut
// text or a point outside the chart, do not count) or at a failed insert.
#include <string_view>
#include <vector>

#include "foundation/import_status.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "geo/geo_point.h"

class CWaypointRecord;
class FReportSink;
class FTextFile;
class FWaypointMerge;
class FWaypoints;
class FWorkProgress;

// What the set-up and style dialogs settle before a merge runs.
struct FWaypointMergeSettings {
  // The pilot is asked: CSV through the set-up dialog (whose choice replaces columns,
  // parameters, format and offset), CUP through the choice of turn-point styles.
  BOOL ask = FALSE;
  // The CSV set-up was closed with Merge (else the merge stops with code 1).
  BOOL accepted = TRUE;
  // CSV: entry i names the waypoint column of field i; an empty entry skips the field.
  FStringList columns;
  // CSV: 0 coordinate format text, 1 elevation unit index of "Height" (0 feet), 2 source text,
  // 3 type scheme.
  FStringList parameters;
  // CSV: the coordinate format flag word.
  int coordinateFormat = 29;
  // CSV: whole lines are passed over until this byte offset.
  LONG startOffset = 0;
  // CUP: the styles that count as turn points (ids); all 17 unless the caller chose.
  FItemList turnPointStyles;
  FWaypointMergeSettings();
};

// What the pilot is asked before a merge and shown after it. The windows above serve it
// (waypoints_ui/waypoint_merge_windows.h).
class FWaypointMergeFront {
 public:
  virtual ~FWaypointMergeFront() = default;
  // CSV, when the settings ask: the set-up's choice of columns, parameters, format and offset
  // into the settings; false when the set-up was left without Merge.
  virtual bool AskCsvSettings(const CString& sourcePath, const CString& tablePath,
                              FWaypointMergeSettings& settings) = 0;
  // CUP, when the settings ask: the styles the pilot takes as turn points in place of those
  // given; none when the choice is not confirmed.
  virtual void AskTurnPointStyles(FItemList& turnPointStyles) = 0;
  // After a merge read to its end, its log written: the views shown the merged waypoints and
  // the counts.
  virtual void ShowCompleted(const FWaypointMerge& merge) = 0;
  // After a merge a limit, a fatal error or a failed insert stopped: the reason.
  virtual void ShowStopped(const FWaypointMerge& merge) = 0;
};

class FWaypointMerge : public FItem {
 public:
  // Stop codes; the limits and the fatal error are also the ids of their reasons.
  enum StopCode : LONG { kRead = 0, kCancelled = 1, kErrorLimit = 10025, kWarningLimit = 10026, kFatal = 10148 };
  // SetColumn results.
  enum ColumnResult { kAccepted = 0, kInvalid = 1, kEmptyRequired = 2, kCut = 3 };

  // A file of a type it cannot read is told to the sink; the reading of the lines shows on the
  // progress; the pilot is asked and shown the end through the front.
  FWaypointMerge(const CString& path, FReportSink& sink, FWorkProgress& progress, FWaypointMergeFront& front);
  ~FWaypointMerge() override;

  // The whole merge by the path's type (CSV or CUP); nothing for no table.
  void Merge(FWaypoints* table, const FWaypointMergeSettings& settings);
  LONG ReadCsv();
  LONG ReadCup();
  // One column of the record, or of the current point, name or label.
  int SetColumn(CWaypointRecord& record, const CString& column, const CString& value, int format,
                const FStringList& parameters);
  // 1 when the record went in or replaced one.
  BOOL InsertRecord(CWaypointRecord& record);
  void ResetCurrent();

  // The CUP fields of a line: blanks around quoted fields are passed over, and a quote inside a
  // quoted field that neither is doubled nor ends the field is an ordinary character. They
  // replace what the vector held.
  static void SplitCupLineInto(std::string_view line, std::vector<CString>& fields);
  // The column list of a CUP file's first line: by its names when it is a header (name, lat and
  // lon among them), else the classic fixed list. header tells which.
  static FStringList CupColumns(const CString& firstLine, BOOL& header);

  LONG GetStopCode() const { return GetId(); }
  const FImportStatus& GetStatus() const { return status_; }
  LONG GetLinesRead() const { return linesRead_; }
  LONG GetErrors() const { return errors_; }
  LONG GetWarnings() const { return warnings_; }
  LONG GetInserted() const { return inserted_; }
  LONG GetReplaced() const { return replaced_; }

 private:
  // What a column sets, told by its name once per file rather than once per line.
  enum class ColumnKind { kNone, kLatitude, kLongitude, kLabel, kName, kNumber, kType, kSource, kExactPoint,
                          kDescription, kElevation, kUnknown };
  static ColumnKind KindOf(const CString& column);
  int SetColumnOf(CWaypointRecord& record, ColumnKind kind, const CString& column, const CString& value, int format,
                  const FStringList& parameters);
  // The lines of the open file into the table under the column list until a stop; the stop code.
  LONG ReadLines(FTextFile& file, const FStringList& columns, int format, const FStringList& parameters, BOOL cup);
  // Sets every mapped column of the line's record and reports what was wrong; TRUE when the
  // line stays accepted.
  BOOL SetColumns(CWaypointRecord& record, const std::vector<CString>& fields, const std::vector<CString>& columns,
                  const std::vector<ColumnKind>& kinds, int format, const FStringList& parameters);
  CString LinesCountName() const;

  FReportSink& sink_;
  FWorkProgress& progress_;
  FWaypointMergeFront& front_;
  FWaypoints* table_ = nullptr;
  FWaypointMergeSettings settings_;
  FImportStatus status_;
  FItem line_;
  // The current line's fields, kept from line to line.
  std::vector<CString> fields_;
  FGeoPoint point_;
  CString name_;
  CString label_;
  LONG linesRead_ = 0;
  LONG errors_ = 0;
  LONG warnings_ = 0;
  LONG inserted_ = 0;
  LONG replaced_ = 0;
  BOOL cup_ = FALSE;
  // Warnings about valid data, which the warning limit leaves out.
  LONG validDataWarnings_ = 0;
};
