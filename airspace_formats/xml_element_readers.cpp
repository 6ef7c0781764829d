// The element readers of the XML airspace import: each reads its tag's attributes, makes its
// airspace entity, joins it to the airspace or the enclosing entity and reads its content.
#include <algorithm>
#include <memory>
#include <new>

#include "airspace/airspace.h"
#include "airspace/airspace_distance.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_waypoint.h"
#include "airspace/airspace_zone.h"
#include "airspace/clip_line.h"
#include "airspace/clip_line_sides.h"
#include "airspace/level_change.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_entity.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "geo/gridpoint_list.h"
#include "geo/waypoint.h"
#include "messages/message.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"
#include "waypoints/string_ids.h"

namespace {

// A drawn command or a child entity is enough to count as content, so the check must come after
// the nested tags are read.
void ReportNoContent(const FDrawingEntity& entity, FXMLItem& tag, FImportStatus& status) {
  if (entity.GetCommandCount() == 0 && entity.GetChildList().IsEmpty())
    status.AddLineWarning(tag, FMessage::WithArgument(kIdsTagHasNoContent, tag.GetTagName()).GetText());
}

// A width pair ("WIDTH", "EXTEND") in metres: one distance is halved, two bracketed ones are
// the left (start) and right (end). The distances' own messages are not reported.
struct WidthPair {
  double left = 0;
  double right = 0;
};

// One value of 10000 m gives 5000 on each side, while two values of 3000 m and 7000 m are kept as
// they are. Negative distances become 0, values after the second are ignored, and an empty list
// leaves both sides at 0.
WidthPair ReadWidthPair(const CString& text) {
  const FStringList values = XmlValueTexts(text);
  const auto metres = [](const CString& value) { return std::max(FAirspaceDistance(value).GetValue(), 0.0); };
  WidthPair pair;
  if (values.GetCount() == 1) {
    pair.left = pair.right = metres(values.GetHead()) / 2;
  } else if (values.GetCount() >= 2) {
    pair.left = metres(values.GetAt(0));
    pair.right = metres(values.GetAt(1));
  }
  return pair;
}

// Walks the whole tree below the entity, not just its direct children; the entity itself is not
// counted.
int CountLevelChanges(const FDrawingEntity& entity) {
  int count = 0;
  const FEntityOblist& children = entity.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const FDrawingEntity* child = FEntityList::EntityAt(children.GetNext(pos));
    if (child->GetEntityKind() == airspace_kinds::kLevelChange) ++count;
    count += CountLevelChanges(*child);
  }
  return count;
}

}  // namespace

// Attributes come first, then the zone is made, its nested tags are drawn on it by ReadNested, and
// only then is it closed, labelled and joined to its parent. Until AddToAirspace takes the
// pointer, the zone belongs to this method, which must delete it on an early return.
void FXMLZone::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  // Without an airspace the element is still read to its end, so that its content is not
  // taken for the enclosing level's.
  if (!airspace) return FXMLEntity::Merge(parent, tag, stream, status);
  FAirspaceEntity* owner = FAirspaceEntity::From(parent);
  const CString id = tag.TakeAttribute("ID", status, FALSE);
  // TITLE, BASE and TOP are required only when no owner supplies them: a zone without an owner
  // must state all three, while one whose owner yields an inherited title may leave TITLE out.
  const CString title = tag.TakeAttribute("TITLE", status, !owner || owner->GetInheritedTitle().IsEmpty());
  const LONG type = tag.TakeKeywordAttribute("TYPE", airspace->GetAirspaceTypes(), status, FALSE);
  const LONG airspaceClass = tag.TakeKeywordAttribute("CLASS", airspace->GetAirspaceClasses(), status, FALSE);
  FLevelList levels;
  tag.TakeLevelListAttribute("BASE", levels, status, !owner || owner->GetEffectiveBase().IsEmpty());
  const FAirspaceLevel top = tag.TakeLevelAttribute("TOP", status, !owner || owner->GetEffectiveTop().IsEmpty());
  const CString label = tag.TakeAttribute("LABEL", status, FALSE);
  tag.ReportUnexpectedAttributes(status);
  auto* zone = new (std::nothrow)
      FAirspaceZone(owner, id, title, static_cast<DWORD>(type), airspaceClass, levels, top, label);
  if (!zone) {
    ReportMemory("XMLZne:Mge:E001", CString());
    return;
  }
  // The zone joins once read, so that one refused leaves nothing behind.
  zone->AddRemarks(GetCommentLines());
  if (tag.IsStartTag()) ReadNested(stream, status, zone);
  // ProcessNested sets this mark when a circle leaves the world, yet reading goes on to the end
  // tag, so the stream stands behind the element when the zone is dropped. The mark stays with
  // this reader, so an enclosing path is not refused along with the zone.
  if (IsRefused()) {
    status.AddError(FMessage::WithArgument(kIdsZoneNotImported, zone->GetTitle()).GetText());
    delete zone;
    return;
  }
  zone->CloseOutline();
  zone->MakeLabels(status);
  ReportNoContent(*zone, tag, status);
  // The comments left after its last nested element belong to no one.
  GetCommentLines().RemoveAll();
  AddToAirspace(parent, zone, status);
}

// Unlike a zone, the path joins before its content is read, and the nested readers then attach
// their entities to it. Build comes last, when those are in place.
void FXMLPath::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FXMLEntity::Merge(parent, tag, stream, status);
  const CString title = tag.TakeAttribute("TITLE", status, TRUE);
  const CString id = tag.TakeAttribute("ID", status, FALSE);
  // The value is not used; taking it checks the keyword and keeps TYPE from being left among the
  // unexpected attributes.
  tag.TakeKeywordAttribute("TYPE", airspace->GetAirspaceTypes(), status, FALSE);
  const CString label = tag.TakeAttribute("LABEL", status, FALSE);
  tag.ReportUnexpectedAttributes(status);
  auto* path = new (std::nothrow) FAirspacePath(id, title, label);
  if (!path) {
    ReportMemory("XMLPth:Mge:E001", CString());
    return;
  }
  AddToAirspace(parent, path, status);
  if (tag.IsStartTag()) ReadNested(stream, status, path);
  ReportNoContent(*path, tag, status);
  path->Build(status);
}

// The segment is made with ground widths, joined, and filled by ReadNested, which also gathers its
// points in this reader. Its final widths are set afterwards, from those points.
void FXMLSegment::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FXMLEntity::Merge(parent, tag, stream, status);
  const CString id = tag.TakeAttribute("ID", status, FALSE);
  const CString title = tag.TakeAttribute("TITLE", status, FALSE);
  tag.TakeKeywordAttribute("TYPE", airspace->GetAirspaceTypes(), status, FALSE);
  const LONG airspaceClass = tag.TakeKeywordAttribute("CLASS", airspace->GetAirspaceClasses(), status, FALSE);
  const FAirspaceLevel base = tag.TakeLevelAttribute("BASE", status, TRUE);
  const FAirspaceLevel top = tag.TakeLevelAttribute("TOP", status, TRUE);
  const WidthPair width = ReadWidthPair(tag.TakeAttribute("WIDTH", status, FALSE));
  tag.ReportUnexpectedAttributes(status);
  auto* segment = new (std::nothrow) FAirspaceSegment(FAirspaceEntity::From(parent), id, title, airspaceClass, base,
                                                      top, width.left, width.right);
  if (!segment) {
    ReportMemory("XMLSeg:Mge:E001", CString());
    return;
  }
  AddToAirspace(parent, segment, status);
  if (tag.IsStartTag()) ReadNested(stream, status, segment);
  ReportNoContent(*segment, tag, status);
  if (CountLevelChanges(*segment) >= 2)
    status.AddWarning(FMessage::WithTwoArguments(kIdsDuplicateNestedTag, GetTagwords()->GetNameById(kXmlLevelChange),
                                                 segment->GetQualifiedName())
                          .GetText());
  // With no points there is no place to take the grid scale from, so the widths stay in ground
  // metres and nothing is resolved.
  if (GetPoints().IsEmpty()) return;
  // The widths are ground metres; the grid's metres are known once the points are.
  const FGridPoint at = GetPoints().GetCentroid();
  segment->SetWidths(GroundToGridAt(at, width.left), GroundToGridAt(at, width.right));
  // One side may be 0, as with 0 and 2000; only when both are 0 is WIDTH reported as missing.
  if (width.left != 0 || width.right != 0)
    segment->ResolveXmlPoints(&GetPoints(), status);
  else
    status.AddLineError(tag, FMessage::WithTwoArguments(kIdsMissingAttribute, "WIDTH", tag.GetTagName()).GetText());
}

// Makes no entity of its own: the parent is passed on as the drawing target, so a nested paragraph
// becomes a note of the enclosing entity. Without a parent the paragraphs are read and dropped.
void FXMLNotes::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  if (!parent) return FXMLEntity::Merge(parent, tag, stream, status);
  tag.ReportUnexpectedAttributes(status);
  if (tag.IsStartTag()) ReadNested(stream, status, parent);
}

// Content is read before the entity exists, because its constructor needs the points and the grid
// scale depends on their centroid. With a null target ProcessNested still collects the points in
// this reader but draws nothing.
void FXMLLevelChange::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  if (!FAirspace::GetChartAirspace()) return FXMLEntity::Merge(parent, tag, stream, status);
  WidthPair extend = ReadWidthPair(tag.TakeAttribute("EXTEND", status, FALSE));
  tag.ReportUnexpectedAttributes(status);
  if (tag.IsStartTag()) ReadNested(stream, status, nullptr);
  const FGridPoint at = GetPoints().GetCentroid();
  extend.left = GroundToGridAt(at, extend.left);
  extend.right = GroundToGridAt(at, extend.right);
  auto* change = new (std::nothrow)
      FLevelChange(FAirspaceEntity::From(parent), GetPoints(), extend.left, extend.right);
  if (!change) {
    ReportMemory("XMLLvlChge:Mge:E001", CString());
    return;
  }
  AddToAirspace(parent, change, status);
}

// Works in the order of FXMLLevelChange: the points are gathered first with no target, then handed
// to the constructor. CLIP and ID are both required here.
void FXMLClipLine::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile& stream, FImportStatus& status) {
  if (!FAirspace::GetChartAirspace()) return FXMLEntity::Merge(parent, tag, stream, status);
  const LONG side = tag.TakeKeywordAttribute("CLIP", FAlignments(), status, TRUE);
  const CString id = tag.TakeAttribute("ID", status, TRUE);
  tag.ReportUnexpectedAttributes(status);
  if (tag.IsStartTag()) ReadNested(stream, status, nullptr);
  auto* clipLine = new (std::nothrow) FClipLine(id, GetPoints(), side);
  if (!clipLine) {
    ReportMemory("XMLClpLne:Mge:E001", CString());
    return;
  }
  AddToAirspace(parent, clipLine, status);
}

// Needs a current chart as well as an airspace. A position that yields no defined grid point is
// reported as outside the chart, and no entity is made.
void FXMLWaypoint::Merge(FDrawingEntity* parent, FXMLItem& tag, FStreamFile&, FImportStatus& status) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!FAirspace::CurrentChart() || !airspace) return;
  const CString name = tag.TakeAttribute("NAME", status, TRUE);
  const LONG type = tag.TakeKeywordAttribute("TYPE", airspace->GetAirspaceTypes(), status, FALSE);
  const FGeoPoint position = tag.TakeGeoPointAttribute("PSN", status, TRUE);
  const FWaypoint waypoint(position, name, CString());
  if (waypoint.GetGridPoint().IsDefined()) {
    auto* entity = new (std::nothrow) FAirspaceWaypoint(FAirspaceEntity::From(parent), waypoint, static_cast<DWORD>(type));
    if (entity) AddToAirspace(parent, entity, status);
  } else {
    status.AddLineWarning(
        tag, FMessage::WithTwoArguments(kIdsOutsideChart, position.Format(), FAirspace::CurrentChartName()).GetText());
  }
  tag.ReportUnexpectedAttributes(status);
  if (!tag.IsEmptyElementTag())
    status.AddLineWarning(tag, FMessage::WithArgument(kIdsUnexpectedNesting, tag.GetTagName()).GetText());
}
