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
#include "foundation/main_window_progress.h"
#include "foundation/text_file.h"
#include "import/string_ids.h"
#include "messages/application.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/mfc/wnd.h"

namespace {

BOOL LeavesTheWorld(const FAirspaceEntity& zone) { return zone.HasContent() && !InsideTheWorld(zone.GetBounds()); }

// Reads the comments before the first zone into the list; FALSE when the file ended before
// any zone, else the first zone's line stands next.
BOOL ReadHeader(FTextFile& file, const FOpenAirKeywords& keywords, FStringList& comments, FImportStatus& status) {
  FOpenAirItem item(&keywords);
  while (ReadOutsideLine(file, item)) {
    FOpenAirMerge::SendReadPosition(file);
    item.Classify(FOpenAirItem::kRecordSeparators);
    if (item.IsComment()) {
      comments.AddTail(item.GetText());
    } else if (item.IsTerrain()) {
      FOpenAirMerge::SkipTerrain(file, item, comments);
    } else if (item.IsAttribute()) {
      file.UnreadLine();
      return TRUE;
    } else if (!item.IsGraphic()) {
      status.AddLineError(item, StrLoad(kIdsRecordTypeUnknown));
    }
  }
  return FALSE;
}

}  // namespace

FOpenAirMerge::FOpenAirMerge(const CString& path, FAirspace* target, UINT operationId)
    : FAirspaceMerge(path, target, operationId) {}

FOpenAirMerge::~FOpenAirMerge() = default;

void FOpenAirMerge::SendReadPosition(const FTextFile& file) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_SET, 0, file.GetNextLineOffset());
}

CString FOpenAirMerge::ZoneCountName() { return StrLoad(kIdsTotalWord) + " " + StrPluralFromId(kIdsZoneWord); }

int FOpenAirMerge::Merge(FImportStatus& status) {
  FAirspace* airspace = GetAirspace();
  if (GetPath().IsEmpty() || !airspace) return 0;
  FTextFile file(GetPath(), FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return 0;
  BeginTextImport(file, status, GetOperationId(), GetPath());

  FStringList& leading = GetNotes();
  const BOOL found = ReadHeader(file, keywords_, leading, status);
  airspace->GetSourceNotes().TakeAll(&leading);
  if (!found) return EndWithoutDefinitions(file, status, GetPath());

  FStringList carried;
  // "V X=" holds until set again, across zones.
  FGridPoint centre;
  return ReadZones(*this, file, status, [&](FZoneVerdict& verdict) -> std::unique_ptr<FAirspaceEntity> {
    std::unique_ptr<FOpenAirEntity> zone(new (std::nothrow) FOpenAirEntity(this, carried));
    if (!zone) {
      GetApplication()->ReportMemoryError("OpnAirMge:Mge:E001", CString());
      return nullptr;
    }
    zone->SetCentre(centre);
    const LONG before = file.GetNextLineOffset();
    // A zone that read nothing would be made again and again for the same line.
    if (!zone->Parse(&file, status) && file.GetNextLineOffset() == before) return nullptr;
    carried.TakeAll(&zone->GetPendingComments());
    centre = zone->GetCentre();
    verdict = zone->IsBlank() ? FZoneVerdict::kPassOver : zone->IsRefused() ? FZoneVerdict::kRefuse : FZoneVerdict::kKeep;
    return zone;
  });
}

int FOpenAirMerge::EndWithoutDefinitions(FTextFile& file, FImportStatus& status, const CString& path) {
  NoteFileRead(file, status, path);
  file.CloseWithWarning(kIdsNoDefinitionsFound);
  SendProgressEnd();
  return 0;
}

void FOpenAirMerge::SkipTerrain(FTextFile& file, FOpenAirItem& item, FStringList& comments) {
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
  const FAirspaceIndexHold hold(airspace);
  FItem next;
  while (file.ReadNumberedLine(next, TRUE)) {
    file.UnreadLine();
    SendReadPosition(file);
    FZoneVerdict verdict = FZoneVerdict::kKeep;
    std::unique_ptr<FAirspaceEntity> zone = nextZone(verdict);
    if (!zone) {
      SendProgressEnd();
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
    airspace->AddEntity(zone.release(), status);
  }
  CompleteTextImport(file, status, merge.GetOperationId(), merge.GetPath());
  return 1;
}
