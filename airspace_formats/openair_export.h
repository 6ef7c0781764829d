#pragma once
// The shown NOTAMs written as OpenAir text, each shape drawing a class Q zone under a comment
// with the NOTAM's title, for other flight software and for our own reader to read back.
#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FAirspace;
class FAirspaceEntity;
class FAirspaceLevel;
class FGridPoint;
class FPointerList;
class FReportSink;
class FWorkProgress;

class FOpenAirExport {
 public:
  // The writing tells the sink what it wrote (or that there was nothing) and shows its stages
  // on the progress.
  FOpenAirExport(const CString& path, FAirspace* airspace, FReportSink& sink, FWorkProgress& progress)
      : path_(path), airspace_(airspace), sink_(sink), progress_(progress) {}
  // 1 when the file was written or there was nothing to write (W1792); 0 without path or
  // airspace, or when the file could not be written whole (the old file stays).
  int Export();
  // The drawings of the NOTAMs not hidden: the Q circle (304) when the NOTAM chose it, else
  // its coordinate shapes (305).
  void ChooseDrawings(FPointerList& chosen) const;
  // The zone's lines; empty when a point cannot be written or it has no outline.
  static FStringList ZoneLines(FAirspaceEntity* zone);
  // "52:05:30 N 1:07:00 W"; empty for a point without a geographic place.
  static CString PointText(const FGridPoint& point);
  // "GND", "2500ft MSL", "1500ft AGL" (above aerodrome or ground), "300m AGL", "500m MSL",
  // "FL65", "UNL"; empty for other level types.
  static CString LevelText(const FAirspaceLevel& level);

 private:
  CString path_;
  FAirspace* airspace_;
  FReportSink& sink_;
  FWorkProgress& progress_;
};
