/*
 * Imports one XML airspace text into an airspace. Merge loads the stream, checks that the text
 * opens with an instruction tag, then pulls tags in a loop: comments gather in the notes list, and
 * start or empty-element tags go to MakeEntity, which gives the notes to the airspace or to a new
 * element reader. That reader shares the tag, the stream and the status with the loop, so the loop
 * carries on from wherever the reader left the stream.
 */
#include "airspace_formats/xml_merge.h"

#include "airspace/airspace.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_entity.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/import_status.h"
#include "foundation/xml_item.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"

namespace {

// The numbers are compared with what XmlTagKind returns, and FXMLItem::ParseTag switches on the
// same values as literals, so the three must change together.
constexpr int kInstructionTag = 3;
constexpr int kDefinitionTag = 4;
constexpr int kStartTag = 5;
constexpr int kEndTag = 6;
constexpr int kEmptyElementTag = 7;
constexpr int kCommentTag = 8;

}  // namespace

FXMLMerge::FXMLMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink,
                     FWorkProgress& progress)
    : FAirspaceMerge(path, target, operationId, sink, progress), tagwords_(std::make_unique<FXMLTagwords>()) {
  for (LONG id : {kXmlAirspace, kXmlWaypoint, kXmlZone, kXmlPath}) documentTags_.AddValue(id);
}

// Defined here because the unique_ptr member needs FXMLTagwords complete to delete it, and the
// header only declares that class.
FXMLMerge::~FXMLMerge() = default;

int FXMLMerge::Merge(FImportStatus& status) {
  FAirspace* airspace = GetAirspace();
  if (GetPath().IsEmpty() || !airspace) return 0;
  FStreamFile stream(GetPath());
  if (!stream.LoadFile(TRUE)) return 0;
  FXMLItem tag;
  if (!stream.NextTag(tag, status)) return 0;
  if (XmlTagKind(tag) != kInstructionTag) {
    status.AddLineError(tag, StrLoad(kIdsNoInitialInstruction));
    // The first tag has already been taken from the stream, so loading again lets the loop meet it
    // as an ordinary tag; without this a leading element would be lost.
    if (!stream.LoadFile(TRUE)) return 0;
  }
  tag.Reset();
  status.SetMode(1, status.GetModeTextId());
  if (FRunLog* log = GetRunLog()) log->WriteLog(CString(), 0, 0);
  LogImportFileLine(kIdsStartedFromFile, GetOperationId(), GetPath());
  Progress().Begin(kIdsImportingDefinitions, static_cast<LPARAM>(stream.GetUsedLength()));
  // Clip lines are looked up by identifier within one file only.
  airspace->GetClipLineMap().RemoveAll();
  // Zones are added by name through the held indexes, which are rebuilt once at the end.
  const FAirspaceIndexHold hold(airspace);

  while (stream.NextTag(tag, status)) {
    tag.ParseTag(status);
    switch (XmlTagKind(tag)) {
      case kInstructionTag:
        status.AddLineWarning(tag, StrLoad(kIdsUnexpectedInstruction));
        break;
      case kDefinitionTag:
        status.AddLineWarning(tag, StrLoad(kIdsUnexpectedDefinition));
        break;
      case kEndTag:
        if (tag.GetTagName().CompareNoCase(tagwords_->GetNameById(kXmlAirspace)) != 0)
          status.AddLineError(tag, FMessage::WithArgument(kIdsEndTagNotExpected, tag.GetTagName()).GetText());
        break;
      case kCommentTag:
        GetNotes().AddTail(tag.GetCommentText());
        break;
      case kStartTag:
      case kEmptyElementTag:
        MakeEntity(tag, stream, status);
        break;
      default:
        status.AddLineError(tag, StrLoad(kIdsTagNotRecognized));
        break;
    }
    SendStreamProgress(stream, Progress());
    tag.Reset();
  }
  airspace->GetClipLineMap().RemoveAll();
  Progress().End();
  status.SetFile(GetPath(), 0);
  status.LogCountsFromId(GetOperationId());
  LogImportFileLine(kIdsCompletedFromFile, GetOperationId(), GetPath());
  return 1;
}

void FXMLMerge::MakeEntity(FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  // Case is ignored here, unlike in FindNestedTag, so a lower-case zone is accepted at document
  // level while FindNestedTag refuses a lower-case line.
  const LONG id = tagwords_->FindIdByName(tag.GetTagName(), FALSE);
  if (id == 0) {
    status.AddLineError(tag, FMessage::WithArgument(kIdsTagNameNotRecognized, tag.GetTagName()).GetText());
    return;
  }
  if (id == kXmlAirspace) {
    if (FAirspace* airspace = GetAirspace()) airspace->GetSourceNotes().TakeAll(&GetNotes());
    return;
  }
  if (documentTags_.IndexOfValue(id) < 0) {
    // A known word that belongs inside another element ends here. The notes are not taken on this
    // path, so they go to the next element accepted or to the airspace marker.
    status.AddLineError(tag, FMessage::WithArgument(kIdsUnexpectedDocumentTag, tag.GetTagName()).GetText());
    return;
  }
  std::unique_ptr<FXMLEntity> reader = FXMLEntity::Create(id, tagwords_.get(), Progress());
  if (!reader) {
    Sink().Report({0, "XMLMge:MkeEnty:E001", {}, FReportSeverity::kLogicError});
    return;
  }
  // The comments since the last element (or the marker) precede this one.
  reader->TakeComments(GetNotes());
  reader->Merge(nullptr, tag, stream, status);
  status.AddToCount(StrLoad(kIdsTagsCount), 1);
}
