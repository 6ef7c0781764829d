#pragma once
// FWaypoints: the waypoint table of the chart in use, records in ascending name order (unique
// names) in a waypoint file, with a map from label to record number and a list of temporary
// waypoints that lives in memory only.
#include <memory>
#include <vector>

#include "foundation/pointer_list.h"
#include "geo/waypoint.h"
#include "storage/record_table.h"
#include "waypoints/label_numbers.h"

class CWaypointRecord;
class FReportSink;
class FWaypointLabelIndex;
class FWaypointRecordList;
class FWaypoints;
class FGeoPoint;
class FGridPoint;

// The name's first eight characters (blanks around it left out), or a shorter start with a
// number 2, 3, ... while a waypoint of another name holds that label: in the table when there is
// one (leading zeros and case ignored) or among the others (case ignored). Empty for a blank name.
CString FreeLabelAmong(FWaypoints* table, const std::vector<FWaypoint>& others, const CString& name);

// An owning list of waypoints.
class FWaypointList : public FObjectList {
 public:
  FWaypointList() { SetOwnsElements(TRUE); }
  ~FWaypointList() override = default;
  FWaypoint* GetWaypointAt(int index) const { return static_cast<FWaypoint*>(GetAtOrNull(index)); }
};

class FWaypointBlock : public FRecordBlock {
 public:
  FWaypointBlock(FRecordTable* table, const FRecordBlock* templateBlock, LONG position)
      : FRecordBlock(table, templateBlock, position) {}
  CString GetRecordKey(int i) const override;
  CString GetRecordLabel(int i) const;
};

class FWaypoints : public FRecordTable {
 public:
  static constexpr WORD kBlockType = 7;
  static constexpr WORD kExtensionVersion = 3;

  // An empty table for the file at the path (which may be empty); nothing is read.
  explicit FWaypoints(const CString& path);
  ~FWaypoints() override;

  WORD GetKeyCode() const override { return kBlockType; }
  WORD GetBlockType() const { return kBlockType; }
  CString GetDefaultHighKey() const override;
  CString GetHighKey() const { return GetDefaultHighKey(); }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override;
  // A new record of the one under the cursor, with its columns when asked; none off the records.
  FRecord* MakeRecord(const CTableCursor* cursor, int flag) override;

  // A new file of the table, stamped with the current chart's projection. 1 or 0.
  int CreateFile() override;
  // An empty path is no error: W0721, and an empty table. A file of another projection is
  // refused with W0431. 1 or 0.
  int Load() override;

  // Each label with the number of the last record that has it.
  int RebuildLabelMap();
  // The record number stored under the label (case counts), 0 when none.
  LONG FindLabel(const CString& label) const;

  // The first waypoint whose label equals the text, leading zeros and case ignored; undefined
  // when none.
  FWaypoint FindByLabel(const CString& text);
  // The name's first eight characters, or a shorter start with a number 2, 3, ... when a record
  // of another name holds that label (leading zeros and case ignored).
  CString FreeLabelFor(const CString& name);
  // The first waypoint, in name order, whose name begins with the text's first n characters, n
  // from the whole text down to shortest (-1: the whole text only); case counts when
  // caseSensitive is set. Undefined for an empty text or when none matches.
  FWaypoint FindByName(const CString& text, int shortest, BOOL caseSensitive);
  // The first waypoint, in table order, within 1/3600 degree in latitude and longitude.
  FWaypoint FindByPosition(const FGeoPoint& point);

  // The record nearest to the grid point in the plane (the first of equals), with its extension
  // columns; none for an undefined point or an empty table. Records without a grid point are
  // passed over: they are near nothing.
  std::unique_ptr<CWaypointRecord> FindNearest(const FGridPoint& point);

  // The waypoint of the record (from 1); undefined off the records.
  FWaypoint GetWaypointAt(LONG recordNumber);
  // Through the label map, case counting; undefined when absent.
  FWaypoint GetWaypointByLabel(const CString& label);
  std::unique_ptr<CWaypointRecord> GetRecordByLabel(const CString& label, BOOL withExtension);
  // FindByPosition and FindNearest under their other names.
  FWaypoint GetWaypointAtPosition(const FGeoPoint& point) { return FindByPosition(point); }
  std::unique_ptr<CWaypointRecord> FindNearestRecord(const FGridPoint& point);
  // The first waypoint, in name order, whose number equals the text, leading zeros taken off
  // both (one character always stays) and case ignored; undefined for an empty text or none.
  FWaypoint GetWaypointByNumber(const CString& number);
  // The smallest multiple of 100 above the highest all-digit number; 100 without one.
  LONG GetFirstFreeNumber();
  // The record of exactly that name, with its extension when asked; the table's own cursor stays
  // on it. None when absent.
  std::unique_ptr<CWaypointRecord> GetRecordByName(const CString& name, BOOL withExtension);

  // Options of InsertRecord (the record table's): ask before replacing a record of the same name,
  // remove the record under the table's cursor, rebuild the label map afterwards.
  enum { kInsertConfirm = 1, kInsertRemoveCurrent = 2, kInsertRebuildLabels = 4 };
  // The record goes in with its columns written anew; a record of the same name is replaced.
  // kResultInserted, kResultReplaced, or kResultNothing / kResultFailed when nothing was stored.
  LONG InsertRecord(const CWaypointRecord& record, int options);
  // The file in the current layout (a version-2 file rewritten as version 3), so that changes
  // made together never replace the file part way; 0 when it could not be rewritten.
  BOOL UseCurrentLayout() { return GetLayoutVersion() == kExtensionVersion || RewriteAsVersion3(); }

  // The record in place of the one GetRecordByName left the table's cursor on; a record of
  // another name goes in as InsertRecord with all three options. The result as InsertRecord's.
  LONG ReplaceRecord(const CWaypointRecord& record);

  // The table and its file hold copies of the list's records, in its order as far as names
  // allow. A table with records first asks Q1783 (No: 0, nothing changed). The records fill a
  // new file beside the old one, which replaces it only when every record went in; otherwise
  // file and table stay as they were and the result is 0. The document hears hint 47.
  BOOL ReplaceAllRecords(const FWaypointRecordList& records);

  // Asks for a CSV, WinPilot, KML or CUP file (starting from the chart's "WaypointExport"), then
  // ExportTo it. Both are defined in kml/, above the KML writer and viewer they also run.
  void Export();
  // Writes the table by the path's file type, then tells how many went (I0121) or that it
  // failed (W0200). 1 when written.
  BOOL ExportTo(const CString& path);

  FWaypointList& GetTemporaryWaypoints() { return temporary_; }
  // A new temporary waypoint at the grid point, named Waypoint001 (label W001) or the first
  // number neither the temporary waypoints nor the table use; undefined (and not kept) when the
  // point does not convert, or after W1782 to the sink when all 999 are taken.
  FWaypoint GenerateTemporary(const FGridPoint& point, FReportSink& sink);
  // A temporary waypoint has the label.
  BOOL IsTemporary(const FWaypoint& waypoint) const;
  // The task's named points (its waypoints in order) whose names neither the table nor the
  // temporary waypoints hold (compared exactly) join the temporary waypoints.
  void AddTaskTemporaries(const std::vector<FWaypoint>& taskPoints);
  // Emptied when the document closes its contents.
  void ClearTemporaries() { temporary_.RemoveAll(); }

 private:
  // The file made anew with the table's blocks, stamped with the active projection.
  BOOL WriteNewFile();
  // The file replaced by one of these records (through a staged file), then loaded. 0 with the
  // old file and table kept.
  BOOL RewriteFileWith(const FWaypointRecordList& records);
  // The table's records with their columns into a version-3 file in place of a version-2 one.
  BOOL RewriteAsVersion3();
  // Takes out of the blocks read the records with an impossible position or an extension link
  // outside the file, and reports them once as corrupt data (which closes the file). 1 when any.
  BOOL DropDamagedRecords(FBlockedFile& file);

  FWaypointLabelNumbers labelMap_;
  // Made by FreeLabelFor and kept by InsertRecord; dropped with the label map's rebuild.
  std::unique_ptr<FWaypointLabelIndex> labelIndex_;
  FWaypointList temporary_;
};
