/*
 * Adds the application's record formats to the base dictionary and answers the report's questions
 * about its columns. The constructor walks one table of formats in order and slips in the waypoint
 * record, whose fields come from a template, just before the table's last entry. Column questions
 * search a second table by id, with the month column handled apart because its heading comes from
 * a string id. The width is measured from the heading and the sample, so a change to either text
 * can change it.
 */
#include "shell/skorvelan_dictionary.h"

#include <algorithm>
#include <iterator>

#include "foundation/value_kinds.h"
#include "graphics/text_extent.h"
#include "messages/title_case.h"
#include "shell/string_ids.h"
#include "ui/template_statics.h"

namespace {

using Field = FDictionary::FieldSpec;

// "Waypoint Record Dictionary Template": one static per field of the waypoint record.
constexpr int kWaypointRecordTemplate = 1194;

// Places left out of an entry's field list have no name and so end it: "engine noise data" fills
// one of 15. The logbook record fills all 15 and has no such end, so the array's size, passed
// along with it, is what stops the reading.
struct AppFormat {
  const char* name;
  const char* site;
  Field fields[15];  // up to the first without a name
};

// In the order they are built; the waypoint record, read from its template, comes before the
// last, the logbook record.
const AppFormat kAppFormats[] = {
    {"flight composite summary",
     "ZkvDict:Cstr:E001A",
     {{3, "flight basic summary", kKindStructure, 0, "flight basic summary"},
      {4, "flight data record", kKindStructure, 0, "flight data record"}}},
    {"engine analysis summary",
     "ZkvDict:Cstr:E001D",
     {{3, "threshold", kKindDword, 0, nullptr},
      {4, "sample", kKindDword, 0, nullptr},
      {5, "persistence", kKindDword, 0, nullptr},
      {6, "median", kKindDword, 0, nullptr},
      {7, "maximum", kKindDword, 0, nullptr},
      {8, "background", kKindDword, 0, nullptr},
      {9, "launch", kKindDword, 0, nullptr},
      {10, "landing", kKindDword, 0, nullptr},
      {11, "auto", kKindDword, 0, nullptr},
      {12, "burns", kKindList, 10, nullptr},
      {13, "duration", kKindDword, 0, nullptr}}},
    {"engine noise data", "ZkvDict:Cstr:E001E", {{103, "noise levels", kKindCompressedList, 0, nullptr}}},
    {"smooth tour block",
     "ZkvDict:Cstr:E00S1",
     {{3, "smooth tour polyline", kKindGridPolyline, 0, nullptr},
      {4, "smooth tour altitudes", kKindCompressedList, 0, nullptr}}},
    {"track analysis block",
     "ZkvDict:Cstr:E00T1",
     {{3, "flying range", kKindLarge, 0, nullptr},
      {4, "averager period", kKindDword, 0, nullptr},
      {5, "pass1 spread", kKindDouble, 0, nullptr},
      {6, "pass2 spread", kKindDouble, 0, nullptr},
      {7, "zero wind factor", kKindDouble, 0, nullptr},
      {8, "final array content", kKindStructure, 0, "structure array"}}},
    {"track interpolation block",
     "ZkvDict:Cstr:E00T2",
     {{3, "interpolation polyline", kKindGridPolyline, 0, nullptr},
      {4, "interpolation counts", kKindCompressedList, 0, nullptr}}},
    {"wind vector",
     "ZkvDict:Cstr:E00W1",
     {{3, "vector", kKindStructure, 0, "vector"}, {4, "range", kKindLarge, 0, nullptr}}},
    {"wind estimate",
     "ZkvDict:Cstr:E00W2",
     {{3, "wind vector", kKindStructure, 0, "wind vector"},
      {4, "angle correlation", kKindDouble, 0, nullptr},
      {5, "speed correlation", kKindDouble, 0, nullptr},
      {6, "duration", kKindDword, 0, nullptr},
      {7, "flags", kKindInt, 0, nullptr}}},
    {"waypoint entity",
     "ZkvDict:Cstr:E00P1",
     {{3, "waypoint", kKindStructure, 0, "waypoint"},
      {4, "elevation", kKindDword, 0, nullptr},
      {5, "number", kKindString, 0, nullptr},
      {6, "type", kKindString, 0, nullptr},
      {7, "source", kKindString, 0, nullptr},
      {8, "exact point", kKindString, 0, nullptr},
      {9, "description", kKindString, 0, nullptr}}},
    {"logbook record",
     "ZkvDict:Cstr:E00L1",
     {{3, "record flags", kKindInt, 0, nullptr},
      {4, "flight date", kKindString, 0, nullptr},
      {5, "flight count", kKindDword, 0, nullptr},
      {6, "flight duration", kKindDword, 0, nullptr},
      {7, "crew capacity", kKindString, 0, nullptr},
      {8, "glider type", kKindString, 0, nullptr},
      {9, "glider number", kKindString, 0, nullptr},
      {10, "glider registration", kKindString, 0, nullptr},
      {11, "launch site", kKindString, 0, nullptr},
      {12, "launch type", kKindString, 0, nullptr},
      {13, "task distance", kKindDouble, 0, nullptr},
      {14, "task achievement", kKindString, 0, nullptr},
      {15, "task name", kKindString, 0, nullptr},
      {16, "flight file", kKindString, 0, nullptr},
      {17, "pilot notes", kKindString, 0, nullptr}}},
};

// One report column. Its texts are literals here, unlike the month heading, which is loaded by
// string id.
struct Column {
  int id;
  const char* heading;
  const char* sample;
};

// Two columns, 1142 and 1338, share the heading "Time", so only the id tells columns apart.
const Column kColumns[] = {{1129, "Glider", "Glasflugel 604WW"}, {1141, "Count", "99990"},
                           {1142, "Time", "99999:59"},           {1143, "CC", "WW"},
                           {1144, "Number", "W-WWWW"},           {1145, "Site", "HINTON IN THE HEDGES"},
                           {1146, "Launch", "W"},                {1147, "Distance", "Distance"},
                           {1337, "Starts", "99990"},            {1338, "Time", "99999:59"}};

constexpr int kMonthColumn = 1150;
constexpr char kUpperCaseWords[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
// Closes each measured text, so a column keeps some room beyond its text in whatever font is used.
constexpr char kSampleEnd[] = "gg";

// Null for an id not in the table, which includes the month column's 1150: callers must test for
// that one first.
const Column* FindColumn(int id) {
  const auto at = std::find_if(std::begin(kColumns), std::end(kColumns), [id](const Column& c) { return c.id == id; });
  return at == std::end(kColumns) ? nullptr : at;
}

}  // namespace

FSkorvelanDictionary::FSkorvelanDictionary() {
  // Without the base formats' list there is nothing to append to.
  if (!GetFormats()) return;
  // The loop variable must stay a reference: the last entry is recognised by its address, which a
  // copy would not share.
  for (const AppFormat& format : kAppFormats) {
    // True on the tenth pass only, at the logbook record, so the waypoint record goes in ninth
    // place plus one and the logbook follows it. An entry added to the end of the table would move
    // the waypoint record behind the logbook.
    if (&format == std::end(kAppFormats) - 1) AddFormat(ExtractTemplateRecordFormat(kWaypointRecordTemplate, "waypoint record"));
    // A failure keeps the formats already added and skips the rest; before the last entry that
    // leaves out the waypoint record too.
    if (!BuildFormat(format.name, format.site, format.fields, static_cast<int>(std::size(format.fields)))) return;
  }
}

CString FSkorvelanDictionary::GetColumnHeading(int id) const {
  if (id == kMonthColumn) return StrTitleCaseFromId(kIdsMonthWord, kUpperCaseWords, CString());
  const Column* column = FindColumn(id);
  return column ? CString(column->heading) : CString();
}

CString FSkorvelanDictionary::GetColumnSample(int id) const {
  // The month column has no sample of its own; its heading serves, giving "Monthgg" for "Month".
  if (id == kMonthColumn) return GetColumnHeading(id) + kSampleEnd;
  const Column* column = FindColumn(id);
  // An unknown id still gives "gg", so its width in a context is that of the two letters.
  return (column ? CString(column->sample) : CString()) + kSampleEnd;
}

int FSkorvelanDictionary::GetColumnWidth(CDC* dc, int id) const {
  // The sample already ends in "gg" and the heading gets it here, so both are compared with the
  // same padding. For 1146 "Launchgg" beats "Wgg"; for 1145 the sample is the wider.
  return std::max(GetDCTextExtent(dc, GetColumnSample(id)).cx, GetDCTextExtent(dc, GetColumnHeading(id) + kSampleEnd).cx);
}
