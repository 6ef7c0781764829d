/*
 * Opens the file, hands the comments before the first zone to the airspace, then builds zones one
 * by one until no line is left. The stages share one file position: a stage that reads a line
 * belonging to the next gives it back with UnreadLine, so the next reader starts on it. ReadZones
 * drives the loop and judges each zone, while the callback from Merge makes the zone and keeps
 * what passes between zones, the centre and the pending comments.
 */
#include "airspace_formats/openair_merge.h"

#include <memory>
#include <new>

#include "airspace/airspace.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/openair_entity.h"
#include "airspace_formats/openair_item.h"
#include "airspace_formats/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "import/string_ids.h"
#include "messages/report_sink.h"
#include "messages/work_progress.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"

namespace {

// HasContent comes first, so a zone without content is not judged by its bounds.
BOOL LeavesTheWorld(const FAirspaceEntity& zone) { return zone.HasContent() && !InsideTheWorld(zone.GetBounds()); }

// Reads the comments before the first zone into the list; FALSE when the file ended before
// any zone, else the first zone's line stands next.
BOOL ReadHeader(const FOpenAirMerge& merge, FTextFile& file, FStringList& comments, FImportStatus& status) {
  FOpenAirItem item(&merge.GetKeywords());
  while (ReadOutsideLine(file, item)) {
    merge.SendReadPosition(file);
    item.Classify(FOpenAirItem::kRecordSeparators);
    if (item.IsComment()) {
      comments.AddTail(item.GetText());
    } else if (item.IsTerrain()) {
      // The attribute line that ends the skipping is given back, so the next turn of this loop
      // reads it again and ends the header.
      merge.SkipTerrain(file, item, comments);
    } else if (item.IsAttribute()) {
      file.UnreadLine();
      return TRUE;
    } else if (!item.IsGraphic()) {
      // Drawing commands before any zone land here along with unknown keywords; the reading goes
      // on.
      status.AddLineError(item, StrLoad(kIdsRecordTypeUnknown));
    }
  }
  return FALSE;
}

}  // namespace

FOpenAirMerge::FOpenAirMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink,
                             FWorkProgress& progress)
    : FAirspaceMerge(path, target, operationId, sink, progress) {}

FOpenAirMerge::~FOpenAirMerge() = default;

void FOpenAirMerge::SendReadPosition(const FTextFile& file) const { Progress().Set(file.GetNextLineOffset()); }

CString FOpenAirMerge::ZoneCountName() { return StrLoad(kIdsTotalWord) + " " + StrPluralFromId(kIdsZoneWord); }

int FOpenAirMerge::Merge(FImportStatus& status) {
  FAirspace* airspace = GetAirspace();
  if (GetPath().IsEmpty() || !airspace) return 0;
  FTextFile file(GetPath(), FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return 0;
  BeginTextImport(*this, file, status);

  FStringList& leading = GetNotes();
  const BOOL found = ReadHeader(*this, file, leading, status);
  // Done before found is tested, so the comments of a file without zones reach the airspace too.
  airspace->GetSourceNotes().TakeAll(&leading);
  if (!found) return EndWithoutDefinitions(*this, file, status);

  FStringList carried;
  // "V X=" holds until set again, across zones.
  FGridPoint centre;
  return ReadZones(*this, file, status, [&](FZoneVerdict& verdict) -> std::unique_ptr<FAirspaceEntity> {
    std::unique_ptr<FOpenAirEntity> zone(new (std::nothrow) FOpenAirEntity(this, carried));
    if (!zone) {
      Sink().Report({0, "OpnAirMge:Mge:E001", {}, FReportSeverity::kMemoryError});
      return nullptr;
    }
    zone->SetCentre(centre);
    const LONG before = file.GetNextLineOffset();
    // A zone that read nothing would be made again and again for the same line.
    if (!zone->Parse(&file, status) && file.GetNextLineOffset() == before) return nullptr;
    // Comments and centre are taken before the verdict, so a zone refused or passed over still
    // hands them on to the next.
    carried.TakeAll(&zone->GetPendingComments());
    centre = zone->GetCentre();
    // Blank is asked first: a zone both blank and refused is passed over, neither counted nor
    // reported.
    verdict = zone->IsBlank() ? FZoneVerdict::kPassOver : zone->IsRefused() ? FZoneVerdict::kRefuse : FZoneVerdict::kKeep;
    return zone;
  });
}

int FOpenAirMerge::EndWithoutDefinitions(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status) {
  NoteFileRead(file, status, merge.GetPath());
  merge.Sink().Warn(kIdsNoDefinitionsFound);
  file.Close();
  merge.Progress().End();
  return 0;
}

// Records other than comments and attributes, unknown ones included, are passed without a line
// error. The caller's item is overwritten with each line read.
void FOpenAirMerge::SkipTerrain(FTextFile& file, FOpenAirItem& item, FStringList& comments) const {
  while (ReadOutsideLine(file, item)) {
    SendReadPosition(file);
    item.Classify(FOpenAirItem::kRecordSeparators);
    if (item.IsAttribute()) {
      file.UnreadLine();
      return;
    }
    if (item.IsComment() && !item.IsIgnoredComment() && !item.GetText().IsEmpty()) comments.AddTail(item.GetText());
  }
}

int FOpenAirMerge::ReadZones(FAirspaceMerge& merge, FTextFile& file, FImportStatus& status,
                             const std::function<std::unique_ptr<FAirspaceEntity>(FZoneVerdict& verdict)>& nextZone) {
  FAirspace* airspace = merge.GetAirspace();
  const CString countName = ZoneCountName();
  // Held until the function returns by whichever path, so the completion at the end still runs
  // under it.
  const FAirspaceIndexHold hold(airspace);
  FItem next;
  // Reading a line and giving it back only asks whether one is left; nextZone reads it anew.
  while (file.ReadNumberedLine(next, TRUE)) {
    file.UnreadLine();
    merge.Progress().Set(file.GetNextLineOffset());
    FZoneVerdict verdict = FZoneVerdict::kKeep;
    std::unique_ptr<FAirspaceEntity> zone = nextZone(verdict);
    if (!zone) {
      // Zones added so far stay in the airspace, but CompleteTextImport is not run.
      merge.Progress().End();
      return 0;
    }
    if (verdict == FZoneVerdict::kPassOver) continue;
    status.AddToCount(countName, 1);
    // A polygon short of a corner or a circle past the Earth is no zone a pilot can trust;
    // nor is one whose outline the chart's projection cannot hold.
    if (verdict == FZoneVerdict::kRefuse || LeavesTheWorld(*zone)) {
      status.AddError(FMessage::WithArgument(kIdsZoneNotImported, zone->GetQualifiedName()).GetText());
      continue;
    }
    // Ownership passes to the airspace here; a zone left out above is destroyed with its pointer.
    airspace->AddEntity(zone.release(), status);
  }
  CompleteTextImport(merge, file, status);
  return 1;
}
