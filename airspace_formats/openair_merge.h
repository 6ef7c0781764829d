#pragma once
// FOpenAirMerge: reads one OpenAir text file into an airspace. The comments before the first
// zone go to the airspace; then one zone reader after another reads a zone, which replaces an
// entity of the same identifier or is appended. The counts, line messages and log lines are
// the import status's.
#include <functional>
#include <memory>

#include "airspace/airspace_merge.h"
#include "airspace_formats/openair_vocabulary.h"

class FAirspaceEntity;
class FOpenAirItem;
class FTextFile;

// What the airspace readers do with a zone read: keep it, refuse it (reported), or pass over
// a zone that read nothing but comments and records of no airspace.
enum class FZoneVerdict { kKeep, kRefuse, kPassOver };

class FOpenAirMerge : public FAirspaceMerge {
 public:
  FOpenAirMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink, FWorkProgress& progress);
  ~FOpenAirMerge() override;

  // 1 when the file was read to its end; 0 when it could not be opened, held no zone, or a
  // zone could not be made or read.
  int Merge(FImportStatus& status) override;

  const FOpenAirKeywords& GetKeywords() const { return keywords_; }
  // The file's read position to the reading's progress.
  void SendReadPosition(const FTextFile& file) const;
  // "total zones".
  static CString ZoneCountName();

  // What the OpenAir and SUA readers share. A file without a zone definition: noted as read,
  // closed with the warning to the merge's sink, the wait state ended; 0.
  static int EndWithoutDefinitions(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status);
  // The zones one after another to the file's end, each added to the merge's airspace and
  // counted, its indexes held meanwhile. nextZone reads the zone whose line stands next, or
  // gives none (a zone not made, or one that read nothing) to end the reading with the wait
  // state ended and 0; at the file's end the import completes with 1. A zone that nextZone
  // marks refused (an outline it cannot draw as written), or whose outline leaves the chart
  // projection's world, is counted, reported with "zone '%1' not imported" and left out; one
  // it passes over is neither counted nor reported. The reading goes on.
  static int ReadZones(FAirspaceMerge& merge, FTextFile& file, FImportStatus& status,
                       const std::function<std::unique_ptr<FAirspaceEntity>(FZoneVerdict& verdict)>& nextZone);
  // From a terrain record (TO, TC) on, the lines up to the next zone attribute, which is given
  // back, or to the file's end; the comments among them go to the list.
  void SkipTerrain(FTextFile& file, FOpenAirItem& item, FStringList& comments) const;

 private:
  FOpenAirKeywords keywords_;
};
