/*
 * Reads a text file of zone records into an airspace. Merge first passes over the lines before the
 * first zone record, keeping worded "#" lines in pending_, then puts that record line back and
 * lets the shared OpenAir zone loop call back for one FSUAEntity after another. Each zone is given
 * a pointer to pending_, so the comments stay shared between this object and its zones.
 */
#include "airspace_formats/sua_merge.h"

#include <cctype>
#include <memory>
#include <new>

#include "airspace/airspace.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/sua_entity.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "messages/report_sink.h"
#include "messages/work_progress.h"
#include "messages/str_edit.h"

FSUAMerge::FSUAMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink,
                     FWorkProgress& progress)
    : FAirspaceMerge(path, target, operationId, sink, progress) {}

FSUAMerge::~FSUAMerge() = default;

int FSUAMerge::ReadComment(const FItem& line) {
  CString text = line.GetNameRef().Mid(1);
  StrTrimChars(text, "* ");
  if (text.Find("###") >= 0) return 0;
  BOOL letter = FALSE;
  for (int i = 0; i < text.GetLength() && !letter; ++i)
    letter = std::isalpha(static_cast<unsigned char>(text[i])) != 0;
  if (!letter) return 0;
  if (line.GetId() > lastCommentLine_ + 1) pending_.RemoveAll();
  pending_.AddTail(text);
  lastCommentLine_ = line.GetId();
  return 1;
}

int FSUAMerge::Merge(FImportStatus& status) {
  FAirspace* airspace = GetAirspace();
  if (GetPath().IsEmpty() || !airspace) return 0;
  FTextFile file(GetPath(), FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return 0;
  BeginTextImport(*this, file, status);

  FItem line;
  BOOL found = FALSE;
  while (!found && ReadOutsideLine(file, line)) {
    Progress().Set(file.GetNextLineOffset());
    if (line.GetNameRef().Left(1) == "#") ReadComment(line);
    found = keywords_.FindZoneRecord(line.GetNameRef()) != 0;
  }
  if (!found) return FOpenAirMerge::EndWithoutDefinitions(*this, file, status);
  // The search has already consumed the record line; without this step the first zone would miss
  // its first record.
  file.UnreadLine();

  return FOpenAirMerge::ReadZones(*this, file, status, [&](FZoneVerdict& verdict) -> std::unique_ptr<FAirspaceEntity> {
    std::unique_ptr<FSUAEntity> zone(new (std::nothrow) FSUAEntity(&pending_));
    if (!zone) {
      Sink().Report({0, "SUAMge:Mge:E001", {}, FReportSeverity::kMemoryError});
      return nullptr;
    }
    // A zone that read nothing (no chart airspace to read it by) would be made again and
    // again for the same line.
    if (!zone->ParseRecords(this, &file, status)) return nullptr;
    if (zone->IsRefused()) verdict = FZoneVerdict::kRefuse;
    return zone;
  });
}
