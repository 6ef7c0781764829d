#pragma once
// CWaypointRecord: one row of the waypoint table, a waypoint with its number and type, and its
// 110 stored bytes:
//   0 chain header {u16 type, u16 length, i32 position} | 8 f64 easting | 16 f64 northing
//   24 label[8] | 32 name[24] | 56 f64 longitude | 64 f64 latitude | 72 number[6] | 78 type[32]
// Texts are zero-padded, cut to their field, read up to the first NUL. The columns SOURCE,
// ELEVATION, EXACTPOINT and DESCRIPTION (the extension list, indexes 0 to 3) stand elsewhere in
// the file, located by the chain header: in a table of extension version 3 as one CSV text.
#include "foundation/string_list.h"
#include "foundation/string_map.h"
#include "geo/waypoint.h"
#include "storage/record_table.h"

class FBinaryFile;

class CWaypointRecord : public FRecord {
 public:
  static constexpr LONG kStoredLength = 110;
  static constexpr int kLabelOffset = 24;
  static constexpr int kNameOffset = 32;
  static constexpr int kNumberLength = 6;
  static constexpr int kTypeLength = 32;
  // The version-2 extension area.
  static constexpr int kAreaLength = 56;
  // Column ids: the "waypoint record" format's field numbers and the browser's headings.
  static constexpr int kColumnLabel = 9164;
  static constexpr int kColumnName = 9165;
  static constexpr int kColumnNumber = 1277;
  static constexpr int kColumnType = 1278;
  static constexpr int kColumnSource = 1280;
  static constexpr int kColumnExactPoint = 1118;
  static constexpr int kColumnDescription = 1119;
  static constexpr int kColumnLatitude = 9166;
  static constexpr int kColumnLongitude = 9167;
  static constexpr int kColumnElevation = 1281;
  static constexpr int kColumnLatLong = 1242;

  CWaypointRecord();
  // Type "T".
  explicit CWaypointRecord(const FWaypoint& waypoint);
  // The record under the cursor, its easting and northing rounded to whole metres.
  CWaypointRecord(const BYTE* stored, LONG recordNumber);

  const FWaypoint& GetWaypoint() const { return waypoint_; }
  // The record's name follows the waypoint's.
  void SetWaypoint(const FWaypoint& waypoint);
  using FRecord::GetLabel;
  CString GetLabel() const { return waypoint_.GetLabel(); }
  const CString& GetNumber() const { return number_; }
  const CString& GetType() const { return type_; }
  // Cut to 6 (32) characters; FALSE when the text was longer.
  BOOL SetNumber(const CString& text);
  BOOL SetType(const CString& text);
  // SetType, under the name the recorder's waypoints use.
  BOOL SetTypeText(const CString& text) { return SetType(text); }
  // Where the waypoint came from: SOURCE; empty when the list is shorter.
  CString GetSource() const;
  void SetSource(const CString& text);
  // The waypoint's field map with "Number" and "Type".
  FStringMap GetFieldMap() const;
  // Traces the field map titled "waypoint record" with the columns but without latitude and
  // longitude, then the description; gives the detail back.
  CString Dump(const CString& detail) override;

  // ELEVATION, metres as a decimal text; empty when the list is shorter.
  CString GetElevation() const;
  // Grows the list with empty entries when needed.
  void SetElevation(const CString& text);
  void SetElevation(double metres);
  CString GetExactPoint() const;
  void SetExactPoint(const CString& text);
  CString GetDescription() const;
  void SetDescription(const CString& text);
  // The type before its first comma.
  CString GetTypeLetters() const;
  // The text of one column by its id (the "waypoint record" format's field numbers and the
  // browser's headings); empty for any other id.
  CString GetDetailText(int columnId) const;
  // The table rows show the same columns.
  CString GetString(int columnCode) const override { return GetDetailText(columnCode); }
  // ELEVATION (empty reads as 0) in the chosen "Height" unit by the picture, the unit's label
  // after a blank when asked.
  CString ElevationInHeightUnits(const CString& picture, BOOL appendLabel) const;

  BOOL StoreFixed(BYTE* address) override;
  // The extension into the file before the fixed bytes, as the file's extension version wants
  // it: version 3 the columns as one CSV text, version 2 EXACTPOINT and DESCRIPTION through the
  // 56-byte area (SOURCE and ELEVATION have no place there). Nothing for a record without one.
  BOOL StoreParts(FFile* file) override;
  // A copy bound for another file: its extension goes there as new, never to where it stood in
  // the file it was read from.
  void DetachFromFile();
  // The extension the chain header locates; TRUE when a text (version 3) or the area (version 2)
  // was read.
  BOOL ReadExtension(FBinaryFile& file, WORD version);
  CString GetKey() const override { return waypoint_.GetName(); }
  CString GetLabelKey() const { return waypoint_.GetLabel(); }
  // SOURCE or ELEVATION holds something a version-2 file cannot keep.
  BOOL HasVersion3Columns() const { return !GetSource().IsEmpty() || !GetElevation().IsEmpty(); }

  // The string ids of a merge line's last error and last warning (0: none).
  LONG GetErrorWord() const { return GetDuplicateMessage(); }
  void SetErrorWord(LONG id) { SetDuplicateMessage(id); }
  LONG GetWarningWord() const { return GetSequenceMessage(); }
  void SetWarningWord(LONG id) { SetSequenceMessage(id); }

  // The waypoint of stored bytes, without making a record.
  static FWaypoint ReadWaypoint(const BYTE* stored);
  // The stored easting and northing, not rounded.
  static FGridPoint ReadGridPoint(const BYTE* stored);
  // The grid point of ReadWaypoint's waypoint: whole metres.
  static FGridPoint ReadWaypointGridPoint(const BYTE* stored);

 private:
  void ResetArea();
  BOOL StoreArea(FBinaryFile& file);

  FWaypoint waypoint_;
  CString number_;
  CString type_;
  FStringList extension_;
  BYTE chain_[8] = {};
  // Version 2: a block header, the string references of EXACTPOINT and DESCRIPTION, zeros.
  BYTE area_[kAreaLength] = {};
};
