#include "airspace_formats/openair_merge.h"

#include <memory>
#include <new>

#include "airspace/airspace.h"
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
#include "messages/str_build.h"

namespace {

// Reads the comments before the first zone into the list; FALSE when the file ended before
// any zone, else the first zone's line stands next.
BOOL ReadHeader(FTextFile& file, const FOpenAirKeywords& keywords, FStringList& comments, FImportStatus& status) {
  FOpenAirItem item(&keywords);
  while (ReadOutsideLine(file, item)) {
    FOpenAirMerge::SendReadPosition(file);
    item.Classify(FOpenAirItem::kRecordSeparators);
    if (item.IsComment()) {
      comments.AddTail(item.GetText());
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
  return ReadZones(*this, file, status, [&](BOOL& refused) -> std::unique_ptr<FAirspaceEntity> {
    std::unique_ptr<FOpenAirEntity> zone(new (std::nothrow) FOpenAirEntity(this, carried));
    if (!zone) {
      GetApplication()->ReportMemoryError("OpnAirMge:Mge:E001", CString());
      return nullptr;
    }
    const LONG before = file.GetNextLineOffset();
    // A zone that read nothing would be made again and again for the same line.
    if (!zone->Parse(&file, status) && file.GetNextLineOffset() == before) return nullptr;
    carried.TakeAll(&zone->GetPendingComments());
    refused = zone->IsRefused();
    return zone;
  });
}

int FOpenAirMerge::EndWithoutDefinitions(FTextFile& file, FImportStatus& status, const CString& path) {
  NoteFileRead(file, status, path);
  file.CloseWithWarning(kIdsNoDefinitionsFound);
  SendProgressEnd();
  return 0;
}

int FOpenAirMerge::ReadZones(FAirspaceMerge& merge, FTextFile& file, FImportStatus& status,
                             const std::function<std::unique_ptr<FAirspaceEntity>(BOOL& refused)>& nextZone) {
  FAirspace* airspace = merge.GetAirspace();
  const CString countName = ZoneCountName();
  const FAirspaceIndexHold hold(airspace);
  FItem next;
  while (file.ReadNumberedLine(next, TRUE)) {
    file.UnreadLine();
    SendReadPosition(file);
    BOOL refused = FALSE;
    std::unique_ptr<FAirspaceEntity> zone = nextZone(refused);
    if (!zone) {
      SendProgressEnd();
      return 0;
    }
    status.AddToCount(countName, 1);
    // A polygon short of a corner or a circle past the Earth is no zone a pilot can trust.
    if (refused) {
      status.AddError(FMessage::WithArgument(kIdsZoneNotImported, zone->GetQualifiedName()).GetText());
      continue;
    }
    airspace->AddEntity(zone.release(), status);
  }
  CompleteTextImport(file, status, merge.GetOperationId(), merge.GetPath());
  return 1;
}
