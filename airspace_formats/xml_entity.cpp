#include "airspace_formats/xml_entity.h"

#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "storage/import_status.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"
#include "storage/xml_item.h"

FXMLEntity::FXMLEntity(LONG tagId, const FXMLTagwords* tagwords)
    : FItem(tagId, CString()), tagwords_(tagwords), tagName_(tagwords ? tagwords->GetNameById(tagId) : CString()) {
  allowed_.GetItem().SetName("allowed");
}

std::unique_ptr<FXMLEntity> FXMLEntity::Create(LONG tagId, const FXMLTagwords* tagwords) {
  switch (tagId) {
    case kXmlZone:
      return std::make_unique<FXMLZone>(tagwords);
    case kXmlPath:
      return std::make_unique<FXMLPath>(tagwords);
    case kXmlSegment:
      return std::make_unique<FXMLSegment>(tagwords);
    case kXmlNotes:
      return std::make_unique<FXMLNotes>(tagwords);
    case kXmlWaypoint:
      return std::make_unique<FXMLWaypoint>(tagwords);
    case kXmlLevelChange:
      return std::make_unique<FXMLLevelChange>(tagwords);
    case kXmlClipLine:
      return std::make_unique<FXMLClipLine>(tagwords);
    default:
      return nullptr;
  }
}

void FXMLEntity::Merge(FDrawingEntity*, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  if (tag.IsStartTag()) ReadNested(stream, status, nullptr);
}

void FXMLEntity::Allow(std::initializer_list<LONG> ids) {
  for (LONG id : ids) allowed_.AddValue(id);
}

void FXMLEntity::TakeComments(FStringList& comments) { commentLines_.TakeAll(&comments); }

void FXMLEntity::ReadNested(FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity) {
  FXMLItem tag;
  while (stream.NextTag(tag, status)) {
    tag.ParseTag(status);
    SendStreamProgress(stream);
    if (!ProcessTag(tag, stream, status, entity)) return;
    tag.Reset();
  }
}

int FXMLEntity::ProcessTag(FXMLItem& tag, FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity) {
  switch (XmlTagKind(tag)) {
    case 3:
      status.AddLineWarning(tag, StrLoad(kIdsUnexpectedInstruction));
      return 1;
    case 4:
      status.AddLineWarning(tag, StrLoad(kIdsUnexpectedDefinition));
      return 1;
    case 6:
      tag.CheckEndTag(tagName_, status, kIdsEndTagNotExpected);
      return 0;
    case 8:
      commentLines_.AddTail(tag.GetCommentText());
      return 1;
    case 5:
    case 7:
      ProcessNested(tag, stream, status, entity);
      return 1;
    default:
      status.AddLineError(tag, StrLoad(kIdsTagNotRecognized));
      return 1;
  }
}

LONG FXMLEntity::AcceptNestedTag(FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  const LONG id = tagwords_ ? tag.FindNestedTag(*tagwords_, allowed_, status) : 0;
  if (id != 0)
    status.AddToCount(StrLoad(kIdsTagsCount), 1);
  else
    tag.SkipElement(stream, status);
  return id;
}

void FXMLEntity::ProcessNested(FXMLItem& tag, FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity) {
  if (!tagwords_) return;
  const LONG id = AcceptNestedTag(tag, stream, status);
  if (std::unique_ptr<FXMLEntity> reader = Create(id, tagwords_)) {
    reader->TakeComments(commentLines_);
    reader->Merge(entity, tag, stream, status);
    return;
  }
  switch (id) {
    case 0:
      return;
    case kXmlOrigin:
    case kXmlLine:
    case kXmlArc:
    case kXmlCircle:
    case kXmlPara:
    case kXmlLabel:
      // These draw into the airspace entity through the airspace's point and distance
      // readers; until the entity has them, the tags are accepted and not read.
      return;
    default:
      ReportLogic("XMLEnty:ProcNstd:E001", CString());
      return;
  }
}

FXMLZone::FXMLZone(const FXMLTagwords* tagwords) : FXMLEntity(kXmlZone, tagwords) {
  Allow({kXmlOrigin, kXmlLine, kXmlArc, kXmlCircle, kXmlLabel, kXmlNotes});
}

FXMLPath::FXMLPath(const FXMLTagwords* tagwords) : FXMLEntity(kXmlPath, tagwords) {
  Allow({kXmlSegment, kXmlZone, kXmlLevelChange});
}

FXMLSegment::FXMLSegment(const FXMLTagwords* tagwords) : FXMLEntity(kXmlSegment, tagwords) {
  Allow({kXmlZone, kXmlOrigin, kXmlLine, kXmlClipLine, kXmlLevelChange, kXmlLabel, kXmlNotes});
}

FXMLNotes::FXMLNotes(const FXMLTagwords* tagwords) : FXMLEntity(kXmlNotes, tagwords) { Allow({kXmlPara}); }

FXMLWaypoint::FXMLWaypoint(const FXMLTagwords* tagwords) : FXMLEntity(kXmlWaypoint, tagwords) {}

FXMLLevelChange::FXMLLevelChange(const FXMLTagwords* tagwords) : FXMLEntity(kXmlLevelChange, tagwords) {
  Allow({kXmlOrigin, kXmlLine});
}

FXMLClipLine::FXMLClipLine(const FXMLTagwords* tagwords) : FXMLEntity(kXmlClipLine, tagwords) {
  Allow({kXmlOrigin, kXmlLine});
}
