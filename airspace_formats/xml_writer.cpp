// The XML airspace writer: zones and segments as element text, their commands as drawing
// elements, their zone and segment children, labels and notes, indented by depth. Elements
// only: no processing instruction and no "AIRSPACE" element.
#include "airspace/airspace.h"
#include "airspace/airspace_distance.h"
#include "airspace/airspace_entity.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/xml_entity.h"
#include "airspace_formats/xml_vocabulary.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "foundation/reporting.h"
#include "foundation/text_file.h"
#include "foundation/xml_text.h"
#include "geo/grid_point.h"
#include "map/map_document.h"
#include "geo/waypoint.h"
#include "messages/work_progress.h"

namespace {

// Blanks for one level of depth, so an entity at depth 2 starts at column 8 and its drawing
// elements at 12.
constexpr int kIndentStep = 4;

// Turns a chart position into the degree text used in the attributes. Without an active document
// the result is empty.
CString GeographicText(const FGridPoint& point) {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GridToGeo(point, 1).FormatDMSPair() : CString();
}

// Keeps the order of the pairs and drops those whose attribute text comes out empty. Callers can
// therefore list all possible attributes and pass an empty value for one that does not apply.
FStringList Attributes(std::initializer_list<std::pair<const char*, CString>> pairs) {
  FStringList list;
  for (const auto& [name, value] : pairs) {
    const CString text = StrXmlAttribute(name, value);
    if (!text.IsEmpty()) list.AddTail(text);
  }
  return list;
}

// Blanks around the text are ignored but blanks inside it are not: " --- " is a rule, "- -" is
// not. An empty text is no rule.
BOOL IsRule(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return FALSE;
  for (int i = 0; i < trimmed.GetLength(); ++i)
    if (trimmed[i] != '-') return FALSE;
  return TRUE;
}

// A blank line, then each comment at 4 blanks, a blank line between two rules of "-".
BOOL WriteComments(FTextFile& file, const FStringList& remarks) {
  if (remarks.IsEmpty()) return TRUE;
  if (!file.WriteBlankLine(TRUE)) return FALSE;
  BOOL previousRule = FALSE;
  for (POSITION pos = remarks.GetHeadPosition(); pos;) {
    const CString text = remarks.GetNext(pos);
    const BOOL rule = IsRule(text);
    if (rule && previousRule && !file.WriteBlankLine(TRUE)) return FALSE;
    if (!file.WriteIndentedLine(XmlCommentTag(text), kIndentStep)) return FALSE;
    previousRule = rule;
  }
  return TRUE;
}

}  // namespace

// A comment tag that our reader and other readers take back whole: its text never ends the
// tag early nor opens a quoted value that runs on. Blanks join the marks to the text unless
// it has its own, so that a comment read back is written the same.
CString XmlCommentTag(CString text) {
  text.Replace('>', ')');
  text.Replace('"', '\'');
  // The length is tested before the index, so an empty text is never indexed. It has no blanks of
  // its own, so both are added and two blanks stand between the marks.
  const BOOL leading = !text.IsEmpty() && text[0] == ' ';
  const BOOL trailing = !text.IsEmpty() && text[text.GetLength() - 1] == ' ';
  return CString("<!--") + (leading ? "" : " ") + text + (trailing ? "" : " ") + "-->";
}

// Returns 1 for success and 0 for failure. An entity that is not exportable is skipped and counts
// as success, so it does not spoil its parent's result. After a failed part the remaining parts
// are still attempted, because the and-assignment evaluates its right side regardless. The parts
// must return exactly 0 or 1: the bitwise and of 1 and 2 would be 0.
int FXMLEntity::WriteZone(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity) return 0;
  if (!entity->IsExportable()) return 1;
  int result = WriteStartTag(file, entity);
  if (tagwords_) result &= WriteDrawingCommandsAsXml(file, entity, *tagwords_);
  result &= WriteChildren(file, entity);
  result &= WriteNotes(file, entity);
  result &= WriteEndTag(file, entity);
  return result;
}

// Follows the same result rules as WriteZone. The start tag must come first and the end tag last,
// with the nested parts between them.
int FXMLEntity::WriteSegment(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity) return 0;
  if (!entity->IsExportable()) return 1;
  int result = WriteStartTag(file, entity);
  if (tagwords_) result &= WriteDrawingCommandsAsXml(file, entity, *tagwords_);
  result &= WriteChildren(file, entity);
  result &= WriteLabels(file, entity);
  result &= WriteNotes(file, entity);
  result &= WriteEndTag(file, entity);
  return result;
}

// The remarks go out before the tag, so they stand outside the element they describe. The entity
// kind serves directly as tag id, which works only while the ids of the entity tags equal the
// entity kinds; WriteEndTag relies on the same match.
int FXMLEntity::WriteStartTag(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity || !tagwords_) return 0;
  if (!WriteComments(file, entity->GetRemarks())) return 0;
  if (!file.WriteBlankLine(TRUE)) return 0;
  const CString name = tagwords_->GetNameById(static_cast<LONG>(entity->GetEntityKind()));
  return file.WriteIndentedLine(StrXmlStartTag(name, WriteAttributes(entity)), entity->GetDepth() * kIndentStep)
             ? 1
             : 0;
}

// Values that do not apply are passed as empty texts and left to Attributes to drop. A label is
// written only where it differs from the default one, and a type or class of 0 has no name to
// write. Without a chart airspace there are no tables to name them from, so the list is empty.
FStringList FXMLEntity::WriteAttributes(FAirspaceEntity* entity) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || !entity) return FStringList();
  const CString label = entity->GetLabel();
  const FAirspaceLevel base = entity->GetBase(), top = entity->GetTop();
  const DWORD type = entity->GetType();
  const LONG airspaceClass = entity->GetClass();
  return Attributes({
      {"TITLE", entity->GetTitle()},
      {"ID", entity->GetName()},
      {"LABEL", !label.IsEmpty() && label != entity->MakeDefaultLabel() ? label : CString()},
      {"BASE", base.IsEmpty() ? CString() : base.Format()},
      {"TOP", top.IsEmpty() ? CString() : top.Format()},
      {"TYPE", type ? airspace->GetAirspaceTypes().GetNameById(static_cast<LONG>(type)) : CString()},
      {"CLASS", airspaceClass ? airspace->GetAirspaceClasses().GetNameById(airspaceClass) : CString()},
  });
}

// Walks the commands twice: once to find the starting position for ORIGIN, then again from the
// beginning to write the elements. A failed element sets the result to 0 and the walk goes on, but
// a failed blank line ends it at once. The entity must have a command list; a missing one is a
// failure, not an empty drawing.
int WriteDrawingCommandsAsXml(FTextFile& file, FDrawingEntity* entity, const FXMLTagwords& tagwords) {
  if (!entity || !entity->GetCommandList() || !FAirspace::GetChartAirspace()) return 0;
  const int indent = entity->GetDepth() * kIndentStep + kIndentStep;
  const FCommandList* commands = entity->GetCommandList();
  auto write = [&](LONG tagId, const FStringList& attributes) {
    return file.WriteIndentedLine(StrXmlEmptyTag(tagwords.GetNameById(tagId), attributes), indent);
  };
  int result = 1;
  BOOL openStart = FALSE;
  {
    FCommandCursor cursor(commands);
    while (cursor.Next()) {
      const FGridPoint start = cursor.GetCurrentStartPoint();
      // Commands without a start are passed over until the first defined one, and the loop then
      // ends so that ORIGIN is written once. If none has a start, no ORIGIN is written and
      // openStart stays FALSE.
      if (start.IsUndefined()) continue;
      if (!write(kXmlOrigin, Attributes({{"PSN", GeographicText(start)}}))) result = 0;
      openStart = TRUE;
      break;
    }
  }
  const FArcSenses senses;
  BOOL lastWasLabel = FALSE;
  FCommandCursor cursor(commands);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    CString from;
    // These three kinds begin at a point of their own, while the "to" kinds carry on from the
    // previous end and get no FROM. The first one relies on ORIGIN instead: a line from A to B
    // followed by one from C to D gives ORIGIN A, LINE to B, then LINE from C to D.
    if (type == kDrawLine || type == kDrawClockwiseArc || type == kDrawAnticlockwiseArc) {
      if (!openStart) from = GeographicText(cursor.GetCurrentStartPoint());
      openStart = FALSE;
    }
    BOOL written = TRUE;
    switch (type) {
      case kDrawLineto:
      case kDrawLine:
        written = write(kXmlLine, Attributes({{"FROM", from}, {"TO", GeographicText(cursor.GetCurrentEndPoint())}}));
        break;
      case kDrawClockwiseArcto:
      case kDrawAnticlockwiseArcto:
      case kDrawClockwiseArc:
      case kDrawAnticlockwiseArc: {
        // The four arc kinds share this branch, and the sense is read from the arc itself.
        // Position 0 of the senses is the clockwise word and position 1 the anticlockwise one, so
        // their order in FArcSenses matters.
        const FGridArc arc = cursor.GetCurrentArc();
        written = write(kXmlArc, Attributes({{"FROM", from},
                                             {"SENSE", arc.IsClockwise() ? senses.GetAt(0) : senses.GetAt(1)},
                                             {"CENTRE", GeographicText(cursor.GetCurrentCentre())},
                                             {"TO", GeographicText(cursor.GetCurrentEndPoint())}}));
        break;
      }
      case kDrawCircle:
        if (!file.WriteBlankLine(TRUE)) return 0;
        // The radius is held in grid units, so it is converted to a ground distance at the
        // circle's own centre before it is formatted; the scale of a projection varies from place
        // to place.
        written = write(kXmlCircle, Attributes({{"CENTRE", GeographicText(cursor.GetCurrentCentre())},
                                                {"RADIUS", FAirspaceDistance(GridToGroundAt(cursor.GetCurrentCentre(), cursor.GetCurrentRadius())).Format()}}));
        break;
      case kDrawLabel:
        // Only the first label of a run gets a blank line above it. The sequence label, label,
        // line, label gives two blank lines, one before the first label and one before the last.
        if (!lastWasLabel && !file.WriteBlankLine(TRUE)) return 0;
        written = write(kXmlLabel, Attributes({{"PSN", GeographicText(cursor.GetCurrentCommand()->GetLabel().GetPosition())}}));
        break;
      // Other commands have no element of their own here. They count as written, but they do end a
      // run of labels.
      default:
        break;
    }
    if (!written) result = 0;
    lastWasLabel = type == kDrawLabel;
  }
  return result;
}

// Recurses through the zone and segment writers, which call this method again for their own
// children. A child that fails lowers the result while its siblings are still written. Drawings,
// level changes and clip lines are left out without lowering it. Any other kind is reported as a
// logic error and ends the loop, so later siblings are not written.
int FXMLEntity::WriteChildren(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity) return 0;
  int result = 1;
  const FEntityOblist& children = entity->GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    FAirspaceEntity* child = FAirspaceEntity::From(FEntityList::EntityAt(children.GetNext(pos)));
    // A child that is no airspace entity is passed over without a report.
    if (!child) continue;
    switch (child->GetEntityKind()) {
      case airspace_kinds::kZone:
        result &= FXMLZone(tagwords_).WriteZone(file, child);
        break;
      case airspace_kinds::kSegment:
        result &= FXMLSegment(tagwords_).WriteSegment(file, child);
        break;
      case airspace_kinds::kDrawing:
      case airspace_kinds::kLevelChange:
      case airspace_kinds::kClipLine:
        break;
      default:
        ReportLogic("XMLExpt:Expt:E001", CString());
        return 0;
    }
  }
  return result;
}

int FXMLEntity::WriteLabels(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity || !entity->GetCommandList() || !FAirspace::GetChartAirspace() || !tagwords_) return 0;
  // Tested before the blank line is written, so an entity without labels leaves no gap in the
  // file.
  if (entity->CountLabels() == 0) return 1;
  if (!file.WriteBlankLine(TRUE)) return 0;
  const int indent = entity->GetDepth() * kIndentStep + kIndentStep;
  FCommandCursor cursor(entity->GetCommandList());
  while (cursor.Next()) {
    if (cursor.GetCurrentType() != kDrawLabel) continue;
    const CString position = GeographicText(cursor.GetCurrentCommand()->GetLabel().GetPosition());
    if (!file.WriteIndentedLine(StrXmlEmptyTag(tagwords_->GetNameById(kXmlLabel), Attributes({{"PSN", position}})),
                                indent))
      return 0;
  }
  return 1;
}

// Writes one PARA for each note inside a NOTES element. For an entity at depth 1 the NOTES tags
// stand at 8 blanks and the PARA tags at 12. No notes means no element and success. A failed write
// returns at once, before the end tag.
int FXMLEntity::WriteNotes(FTextFile& file, FAirspaceEntity* entity) {
  if (!entity || !tagwords_) return 0;
  const FStringList notes = entity->GetNotes();
  if (notes.IsEmpty()) return 1;
  const int indent = entity->GetDepth() * kIndentStep + kIndentStep;
  const CString name = tagwords_->GetNameById(kXmlNotes);
  if (!file.WriteBlankLine(TRUE) || !file.WriteIndentedLine(StrXmlStartTag(name, FStringList()), indent)) return 0;
  for (POSITION pos = notes.GetHeadPosition(); pos;) {
    const FStringList text = Attributes({{"TEXT", notes.GetNext(pos)}});
    if (!file.WriteIndentedLine(StrXmlEmptyTag(tagwords_->GetNameById(kXmlPara), text), indent + kIndentStep)) return 0;
  }
  return file.WriteIndentedLine(StrXmlEndTag(name), indent) ? 1 : 0;
}

// Derives the name from the entity kind just as WriteStartTag does, so the two tags match.
// Progress moves on only after the tag is written, one step for a finished entity.
int FXMLEntity::WriteEndTag(FTextFile& file, FAirspaceEntity* entity) {
  if (!FAirspace::GetChartAirspace() || !entity || !tagwords_) return 0;
  const CString name = tagwords_->GetNameById(static_cast<LONG>(entity->GetEntityKind()));
  if (!file.WriteIndentedLine(StrXmlEndTag(name), entity->GetDepth() * kIndentStep)) return 0;
  WorkProgress().Step(1);
  return 1;
}

// A waypoint without a grid position or a name is skipped and counts as success. The grid point
// serves only for that test; the position written is the geographic one. As an empty element it
// has no end tag, so it reports its own progress step.
int FXMLWaypoint::Write(FTextFile& file, FAirspaceEntity* entity) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!entity || !airspace || !GetTagwords()) return 0;
  const FWaypoint waypoint = entity->GetWaypoint();
  if (waypoint.GetGridPoint().IsUndefined() || waypoint.GetName().IsEmpty()) return 1;
  const DWORD type = entity->GetType();
  const FStringList attributes =
      Attributes({{"NAME", waypoint.GetName()},
                  {"TYPE", type ? airspace->GetAirspaceTypes().GetNameById(static_cast<LONG>(type)) : CString()},
                  {"PSN", waypoint.GetGeoPoint().FormatDMSPair()}});
  if (!file.WriteIndentedLine(StrXmlEmptyTag(GetTagwords()->GetNameById(kXmlWaypoint), attributes),
                              entity->GetDepth() * kIndentStep))
    return 0;
  WorkProgress().Step(1);
  return 1;
}
