#pragma once
// Exports of the waypoint table to text files for other soaring software: CSV with the
// table's own columns, CUP and WinPilot. Each writer visits the records in name order with their
// columns and writes the file whole through a temporary beside it, so a failed export keeps
// whatever file was there before.
#include <functional>

#include "foundation/object.h"
#include "platform/core/cstring.h"

class CWaypointRecord;
class FStringList;
class FWaypoints;
class FWorkProgress;

class FWaypointExport : public FObject {
 public:
  // The records' writing shows on the progress.
  FWaypointExport(const CString& path, FWaypoints* table, FWorkProgress& progress)
      : path_(path), table_(table), progress_(progress) {}
  ~FWaypointExport() override = default;

  // 1 when the file was written; the base writes nothing.
  virtual BOOL Export() { return 0; }

 protected:
  // What MakeLine made of a record.
  enum LineResult { kLineFailed, kLineMade, kLineSkipped };
  using MakeLine = std::function<LineResult(const CWaypointRecord& record, CString& line)>;
  // The header lines, then one line per record, with the progress of the records. 0 for an empty
  // path, no table, or anything that could not be made or written.
  BOOL WriteRecords(const FStringList& headerLines, const MakeLine& makeLine);

  CString path_;
  FWaypoints* table_;
  FWorkProgress& progress_;
};

// The "waypoint record" format's columns, headed by their upper-cased names.
class FCSVWaypointExport : public FWaypointExport {
 public:
  using FWaypointExport::FWaypointExport;
  BOOL Export() override;
};

// name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc; records without a name or a label
// are counted as errors and left out.
class FWaypointExportCUP : public FWaypointExport {
 public:
  using FWaypointExport::FWaypointExport;
  BOOL Export() override;
};

// Two "* " comment lines, then number, latitude, longitude, elevation, type, label and name
// shortened to 12 characters.
class FWinpilotWaypointExport : public FWaypointExport {
 public:
  using FWaypointExport::FWaypointExport;
  BOOL Export() override;
  // Abbreviated words, then separators, blanks and lower-case vowels taken out, each step only
  // while the name is longer than 12 characters; then cut to 12.
  static CString ShortenName(const CString& name);
};
