#pragma once
// FSkorvelanDictionary: the application's record-format dictionary. Beside the library's base
// formats it holds the formats of the program's own stored data (flight summary, engine
// analysis and noise, smooth tour, track analysis and interpolation, wind, waypoints, logbook),
// and it answers the headings, samples and widths of the logbook report's columns.
#include "foundation/dictionary.h"

class CDC;

class FSkorvelanDictionary : public FDictionary {
 public:
  // The base formats, then the application's, in their order; a format that cannot be made
  // is a memory error and ends the building.
  FSkorvelanDictionary();

  // Empty for a column id the report does not know.
  CString GetColumnHeading(int id) const override;
  // The widest expected text of the column followed by "gg".
  CString GetColumnSample(int id) const override;
  // The larger of the sample's width and that of the heading followed by "gg", in the context's
  // font; 0 without a context.
  int GetColumnWidth(CDC* dc, int id) const;
};
