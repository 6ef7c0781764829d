/*
 * Reads the content of an XML airspace element and turns it into drawing commands, notes and
 * nested entities. ReadNested takes tags from the stream, ProcessTag sorts them by kind, and
 * ProcessNested either gives an element to a new reader, whose Merge may call ReadNested again, or
 * draws on the entity directly. Readers therefore nest as the elements do, each with its own
 * points, comments and refusal mark.
 */
#include "airspace_formats/xml_entity.h"

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/xml_item.h"
#include "geo/gridpoint_list.h"
#include "geo/waypoint.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"

namespace {

// An arc whose drawn radius is this far from the nominal one is reported.
constexpr double kArcRadiusTolerance = 100.0;
// A "FROM" this near the current point is the current point.
constexpr double kSamePoint = 0.5;

}  // namespace

FXMLEntity::FXMLEntity(LONG tagId, const FXMLTagwords* tagwords)
    : FItem(tagId, CString()),
      tagwords_(tagwords),
      tagName_(tagwords ? tagwords->GetNameById(tagId) : CString()),
      points_(std::make_unique<FGridpointList>()) {
  allowed_.GetItem().SetName("allowed");
}

FXMLEntity::~FXMLEntity() = default;

namespace {

// Null means that the tag has no reader of its own; ProcessNested then handles it in its switch,
// or leaves it alone when the id is 0.
std::unique_ptr<FXMLEntity> MakeReader(LONG tagId, const FXMLTagwords* tagwords) {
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

}  // namespace

FWorkProgress& FXMLEntity::WorkProgress() const {
  // A reader built without Create has no progress_ and uses this shared object. Create keeps only
  // the address, so the caller's progress must outlive the reader.
  static FNoProgress unwatched;
  return progress_ ? *progress_ : unwatched;
}

std::unique_ptr<FXMLEntity> FXMLEntity::Create(LONG tagId, const FXMLTagwords* tagwords, FWorkProgress& progress) {
  std::unique_ptr<FXMLEntity> reader = MakeReader(tagId, tagwords);
  if (reader) reader->progress_ = &progress;
  return reader;
}

void FXMLEntity::Merge(FDrawingEntity*, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  // An empty element tag has no content; reading on for it would take the tags that follow, up to
  // the enclosing end tag.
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
    SendStreamProgress(stream, WorkProgress());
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
    // The end tag is the one kind that returns 0 and so stops ReadNested. That holds whatever
    // CheckEndTag finds when it is given the expected name.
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
  // Id 0 stands for a tag that is not accepted here. Its whole element is skipped, so that its
  // nested tags are not taken for this element's content.
  const LONG id = tagwords_ ? tag.FindNestedTag(*tagwords_, allowed_, status) : 0;
  if (id != 0)
    status.AddToCount(StrLoad(kIdsTagsCount), 1);
  else
    tag.SkipElement(stream, status, WorkProgress());
  return id;
}

void FXMLEntity::ProcessNested(FXMLItem& tag, FStreamFile& stream, FImportStatus& status, FDrawingEntity* entity) {
  if (!tagwords_) return;
  const LONG id = AcceptNestedTag(tag, stream, status);
  if (std::unique_ptr<FXMLEntity> reader = Create(id, tagwords_, WorkProgress())) {
    reader->TakeComments(commentLines_);
    reader->Merge(entity, tag, stream, status);
    return;
  }
  // The drawing and text tags read positions and names in the chart's airspace.
  if (id == 0 || (id >= kXmlOrigin && id <= kXmlLabel && !FAirspace::GetChartAirspace())) return;
  switch (id) {
    case kXmlOrigin:
    case kXmlLine: {
      // Points are stored before the entity test because level changes and clip lines read with a
      // null entity and depend on this list. The emptiness test keeps GetTail from being called on
      // an empty list.
      const FGridPoint point = GetGridPoint(tag, id == kXmlOrigin ? "PSN" : "TO", status, TRUE);
      points_->AddPoint(point, point.GetId());
      if (!entity || points_->IsEmpty()) return;
      if (id == kXmlOrigin) {
        entity->MoveTo(points_->GetTail());
      } else {
        MoveToFrom(tag, status, entity);
        entity->AddLineTo(points_->GetTail());
      }
      return;
    }
    case kXmlArc: {
      if (!entity) return;
      MoveToFrom(tag, status, entity);
      const FGridPoint centre = tag.TakeGridPointAttribute("CENTRE", status, TRUE);
      const FGridPoint to = tag.TakeGridPointAttribute("TO", status, TRUE);
      const int clockwise = tag.TakeChoiceAttribute("SENSE", FArcSenses(), status, FALSE);
      const double radius = GroundToGridAt(centre, tag.TakeDistanceAttribute("RADIUS", status, FALSE));
      // AddArcTo gives the gap between the drawn and the nominal radius. The arc is kept either
      // way: a gap of 100 passes without a message, one of 150 adds a warning.
      const double difference = entity->AddArcTo(to, centre, radius, clockwise);
      if (difference > kArcRadiusTolerance)
        status.AddLineWarning(
            tag, FMessage::WithArgument(kIdsArcRadiusDiffers, FormatByPicture(difference, kDistancePicture)).GetText());
      return;
    }
    case kXmlCircle: {
      if (!entity) return;
      const FGridPoint centre = tag.TakeGridPointAttribute("CENTRE", status, TRUE);
      const double ground = tag.TakeDistanceAttribute("RADIUS", status, TRUE);
      if (ground > 0 && CircleLeavesTheWorld(centre, ground)) {
        status.AddLineError(tag, FMessage::WithArgument(kIdsFailedToProcess, tag.GetTagName()).GetText());
        refused_ = TRUE;
        return;
      }
      entity->AddCircle(centre, GroundToGridAt(centre, ground));
      return;
    }
    case kXmlPara: {
      if (!entity) return;
      entity->AddNote(tag.TakeAttribute("TEXT", status, TRUE));
      return;
    }
    case kXmlLabel: {
      if (!entity) return;
      const FGridPoint point = tag.TakeGridPointAttribute("PSN", status, TRUE);
      if (point.IsDefined()) entity->AddLabel(point);
      tag.ReportUnexpectedAttributes(status);
      return;
    }
    default:
      // Reached when a constructor allows a tag that has neither a reader in MakeReader nor a case
      // above; the three must be kept in step.
      ReportLogic("XMLEnty:ProcNstd:E001", CString());
      return;
  }
}

void FXMLEntity::MoveToFrom(FXMLItem& tag, FImportStatus& status, FDrawingEntity* entity) {
  if (!entity || tag.PeekAttribute("FROM").IsEmpty()) return;
  const FGridPoint from = GetGridPoint(tag, "FROM", status, FALSE);
  const FGridPoint current = entity->GetCurrentPoint();
  // A FROM 0.3 from the current point adds no move, so the outline goes on unbroken; one 2 away
  // starts anew there. An undefined FROM never moves.
  if (from.IsDefined() && (current.IsUndefined() || !from.IsWithin(current, kSamePoint))) entity->MoveTo(from);
}

FGridPoint FXMLEntity::GetGridPoint(FXMLItem& tag, const CString& name, FImportStatus& status, BOOL required) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) {
    ReportLogic("XMLEnty:GetGrdpt:E001", CString());
    return FGridPoint();
  }
  // A comma marks coordinates, anything else a name. A reference yields a point that carries the
  // name but no position, left for later resolving, as FXMLSegment does with its points. A
  // waypoint is looked up at once, so it must already be in the airspace; otherwise the name is
  // reported as unknown.
  if (tag.PeekAttribute(name).Find(',') >= 0) return tag.TakeGridPointAttribute(name, status, TRUE);
  const CString value = tag.TakeAttribute(name, status, required);
  const FXMLPointForm form = XmlPointForm(value);
  if (form == FXMLPointForm::kReference) return FGridPoint(FGridPoint(), value, 0);
  if (form == FXMLPointForm::kWaypoint) {
    if (const FAirspaceEntity* waypoint = airspace->FindAirspaceWaypoint(value)) {
      const FWaypoint found = waypoint->GetWaypoint();
      return FGridPoint(found.GetGridPoint(), found.GetName(), 0);
    }
  }
  status.AddLineError(tag, FMessage::WithArgument(kIdsUnknownAirspacePoint, value).GetText());
  return FGridPoint();
}

// Takes over the entity: it goes to the parent if there is one, else to the airspace, and is
// deleted when there is no airspace. FXMLPath and FXMLSegment keep using the pointer after this
// call, which relies on their earlier airspace test.
void FXMLEntity::AddToAirspace(FDrawingEntity* parent, FAirspaceEntity* entity, FImportStatus& status) {
  if (!entity) return;
  entity->AddRemarks(commentLines_);
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (airspace) {
    if (parent)
      parent->AddChild(entity);
    else
      airspace->AddEntity(entity, status);
  }
  if (!airspace) {
    delete entity;
    return;
  }
  entity->MakeIdentifier();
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

// This reader and FXMLClipLine allow just the two tags that add to the point list; an arc would be
// dropped for want of an entity.
FXMLLevelChange::FXMLLevelChange(const FXMLTagwords* tagwords) : FXMLEntity(kXmlLevelChange, tagwords) {
  Allow({kXmlOrigin, kXmlLine});
}

FXMLClipLine::FXMLClipLine(const FXMLTagwords* tagwords) : FXMLEntity(kXmlClipLine, tagwords) {
  Allow({kXmlOrigin, kXmlLine});
}
