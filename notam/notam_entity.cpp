/*
 * Keeps a NOTAM as an airspace zone whose child drawings give its shape, and derives bounds,
 * boundary drawings and labels from them. GenerateCircle adds a drawing through AddDrawing and
 * labels it; GetShapeDrawings then decides for its callers between the plotted shapes and the
 * circle. Whether the NOTAM is hidden rests on the shown and protected flags and the airspace's
 * test mode, while the hide reasons are kept beside them as an explanation.
 */
#include "notam/notam_entity.h"

#include <new>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/string_ids.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_vocabularies.h"
#include "notam/string_ids.h"

namespace {

constexpr DWORD kReasonCategory = 7;
constexpr DWORD kReasonCriteria = 8;

BOOL IsShapeType(DWORD type) {
  return type == air_drawing_types::kNotamCoordinates || type == air_drawing_types::kNotamReference;
}

// Joins with one blank between parts.
void Join(CString& text, const CString& part) {
  if (!text.IsEmpty()) text += ' ';
  text += part;
}

// The zone takes its levels out of the list, which stays empty.
// The union of defined rectangles.
void Widen(FGridRect& bounds, const FGridRect& other) {
  if (other.IsUndefined()) return;
  if (bounds.IsUndefined())
    bounds = other;
  else
    bounds.Include(other);
}

// An empty list for the zone's constructor; each thread has its own, so NOTAMs built on two
// threads at once do not touch the same one.
FLevelList& NoLevels() {
  thread_local FLevelList levels;
  return levels;
}

}  // namespace

FNotamEntity::FNotamEntity()
    : FAirspaceZone(nullptr, CString(), StrLoadUpper(kIdsNotamWord), airspace_types::kNotam, 0,
                    NoLevels(), FAirspaceLevel(), CString()),
      routePoints_(CString()) {}

FNotamEntity::~FNotamEntity() = default;

// Coordinate and reference drawings win; the first circle is a fallback for when there are none.
// With kFlagUseQCircle set the others are passed over, so the circle is all that can be added.
// With nothing suitable the list is left as it came.
void FNotamEntity::GetShapeDrawings(FPointerList& list) const {
  FDrawingEntity* circle = nullptr;
  BOOL added = FALSE;
  const BOOL useCircle = (GetFlags() & kFlagUseQCircle) != 0;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    if (child->GetEntityKind() != airspace_kinds::kDrawing) return;
    if (!useCircle && IsShapeType(child->GetType())) {
      list.Add(child);
      added = TRUE;
    } else if (!circle && child->GetType() == air_drawing_types::kNotamCircle) {
      circle = child;
    }
  });
  if (!added && circle) list.Add(circle);
}

void FNotamEntity::CollectShapeDrawings(FPointerList& list) {
  list.Add(this);
  GetShapeDrawings(list);
}

FStringList FNotamEntity::GetTextLines() const {
  FStringList lines(textLines_);
  // Must come before the reference lines are added, as the title is looked for in the last line
  // only. The work is on a copy, so textLines_ stays whole.
  if (!lines.IsEmpty() && StrEquals(StrTrimmed(lines.GetTail()), GetTitle(), false)) lines.RemoveTail();
  lines.AddAll(referenceLines_);
  return lines;
}

FStringList FNotamEntity::GetSummaryLines() const {
  CString validity, body, levels;
  const CString title = GetTitle();
  for (POSITION pos = textLines_.GetHeadPosition(); pos;) {
    CString line = textLines_.GetNext(pos);
    // Q) lines are dropped only until a B) or C) line has been kept; a later one would go to the
    // body.
    if (validity.IsEmpty() && StrStartsWith(line, "Q)", false, CString())) continue;
    if (!title.IsEmpty() && StrEndsWith(line, title, false)) line = line.Left(line.GetLength() - title.GetLength());
    if (StrTrimmed(line).IsEmpty()) continue;
    if (StrStartsWith(line, "B)", false, CString())) {
      Join(validity, line);
    } else if (StrStartsWith(line, "C)", false, CString())) {
      // The two blanks come on top of Join's own: 'B) 1000' and 'C) 1200' end up three blanks
      // apart.
      Join(validity, "  C)" + line.Mid(2));
    } else if (StrStartsWith(line, "LOWER:", false, CString()) || StrStartsWith(line, "UPPER:", false, CString()) ||
               StrStartsWith(line, "SCHEDULE:", false, CString())) {
      Join(levels, line);
    } else {
      Join(body, line);
    }
  }
  FStringList summary;
  for (const CString& part : {validity, body, levels}) summary.Add(part, FALSE, FALSE);
  return summary;
}

FGridRect FNotamEntity::GetChildBounds() const {
  FPointerList shapes;
  GetShapeDrawings(shapes);
  FGridRect bounds;
  for (POSITION pos = shapes.GetHeadPosition(); pos;) {
    const auto* shape = static_cast<const FDrawingEntity*>(static_cast<FObject*>(shapes.GetNext(pos)));
    Widen(bounds, shape->GetBounds());
  }
  return bounds.IsUndefined() ? FGridRect(FGridPoint(), FGridPoint()) : bounds;
}

FGridRect FNotamEntity::GetBounds() const {
  FGridRect bounds = FAirspaceZone::GetBounds();
  // All children count here, not just the shapes that GetChildBounds takes.
  ForEachAirspaceChild([&](FAirspaceEntity* child) { Widen(bounds, child->GetBounds()); });
  return bounds;
}

BOOL FNotamEntity::IsHidden() const {
  // The protected flag keeps a NOTAM visible even after Hide. With neither flag only the test mode
  // of its airspace does, and without an airspace it is hidden.
  if (GetFlags() & (kFlagShown | kFlagProtected)) return FALSE;
  const FAirspace* airspace = FAirspace::Of(this);
  return !(airspace && (airspace->GetNotamFlags() & FAirspace::kNotamTestMode));
}

void FNotamEntity::MakeBoundaryDrawing(FEntityList& list) {
  FPointerList shapes;
  GetShapeDrawings(shapes);
  const FSimpleCommands simple;
  for (POSITION pos = shapes.GetHeadPosition(); pos;) {
    auto* shape = static_cast<FDrawingEntity*>(static_cast<FObject*>(shapes.GetNext(pos)));
    // The copies have no parent and go to the caller's list; when memory runs out, those already
    // added stay there.
    auto* boundary = new (std::nothrow) FAirspaceDrawing(nullptr, air_drawing_types::kBoundary);
    if (!boundary) {
      ReportMemory("NtmNtty:MkeBndry:E001", GetName());
      return;
    }
    if (const FCommandList* commands = shape->GetCommandList()) boundary->CopyCommands(*commands, &simple);
    list.Add(boundary);
  }
}

FStringList FNotamEntity::GetReasonTexts() const {
  FStringList texts;
  if (!FAirspace::GetChartAirspace()) return texts;
  const FNotamReasons& reasons = GetNotamReasons();
  for (int i = 0; i < hideReasons_.GetCount(); ++i) {
    const DWORD reason = hideReasons_.GetValueAt(i);
    CString text = "- " + reasons.GetNameById(static_cast<LONG>(reason));
    const FDefinitionSet* codes = nullptr;
    LONG id = 0;
    if (reason == kReasonCategory) codes = &GetNotamQCategories(), id = qCategory_;
    if (reason == kReasonCriteria) codes = &GetNotamQCriteria(), id = qCriteria_;
    if (codes)
      text += " (" + codes->GetDefinitionField(id, 0) + " - " + codes->GetDefinitionField(id, 1) + ")";
    texts.AddTail(text);
  }
  return texts;
}

// Clears every reason, where Unhide takes out only the one it is given and still sets the shown
// flag.
void FNotamEntity::Show() {
  SetFlags(GetFlags() | kFlagShown);
  hideReasons_.RemoveAll();
}

// Returns the flag's state from before, so a second call with another reason adds that reason and
// returns FALSE. A reason already listed is not added twice.
BOOL FNotamEntity::Hide(DWORD reason) {
  const BOOL wasShown = (GetFlags() & kFlagShown) != 0;
  SetFlags(GetFlags() & ~kFlagShown);
  if (!hideReasons_.Includes(FDWORDList::ToElement(reason))) hideReasons_.AddValue(reason);
  return wasShown;
}

void FNotamEntity::Unhide(DWORD reason) {
  SetFlags(GetFlags() | kFlagShown);
  hideReasons_.RemoveValue(reason);
}

void FNotamEntity::SetProtected(BOOL on) {
  SetFlags(on ? GetFlags() | kFlagProtected : GetFlags() & ~kFlagProtected);
}

FAirspaceDrawing* FNotamEntity::AddDrawing(DWORD drawingType) {
  auto* drawing = new (std::nothrow) FAirspaceDrawing(this, drawingType);
  if (drawing) AddChild(drawing);
  return drawing;
}

// Returns the number of drawings made, 1 or 0. A radius of -1 means none was given: qRadius_ is
// taken instead and, if that is -1 too, the nominal radius, which is noted in the import status.
int FNotamEntity::GenerateCircle(FImportStatus& status, const FGridPoint& centre, double radius,
                                 const FGridpointList* labelPoints) {
  if (radius == -1) radius = qRadius_;
  if (radius == -1) {
    radius = kNominalRadius;
    status.AddInformation(FMessage::WithArgument(kIdsNominalCircleAdded, GetTitle()).GetText());
  }
  // Of the coordinates type although it is a circle, so GetShapeDrawings lists it among the shapes
  // and not as the fallback.
  FAirspaceDrawing* drawing = AddDrawing(air_drawing_types::kNotamCoordinates);
  if (!drawing) {
    ReportMemory("NtmNtty:GenCircle:E001", GetName());
    return 0;
  }
  drawing->AddCircle(centre, GroundToGridAt(centre, radius));
  if (labelPoints && labelPoints->GetPointCount() > 0) {
    for (int i = 0; i < labelPoints->GetPointCount(); ++i) MakeLabel(drawing, labelPoints->GetAt(i));
  } else {
    MakeLabel(drawing, centre);
  }
  return 1;
}

void FNotamEntity::MakeLabel(FDrawingEntity* drawing, const FGridPoint& point) {
  if (!drawing) {
    ReportLogic("NtmNtty:MkeLbl2:E001", GetName());
    return;
  }
  PlaceLabel(drawing, point, drawing->GetBounds());
}

void FNotamEntity::LabelReferenceShape(FDrawingEntity* drawing, const FAirspaceEntity* referenced) {
  if (!drawing || !referenced) return;
  const FGridRect bounds = referenced->GetBounds();
  if (bounds.IsUndefined()) return;
  PlaceLabel(drawing, bounds.GetCentre(), bounds);
}

void FNotamEntity::PlaceLabel(FDrawingEntity* drawing, const FGridPoint& point, const FGridRect& stepBounds) {
  if (point.IsUndefined()) return;
  double stepX = 750, stepY = -750, reach = 4500;
  // Step and reach grow with the shape. At 100000 wide and 20000 high the first round fails the
  // width test (65104) and the second passes (130208), leaving steps of 1500 and a reach of 9000.
  for (double f = 1; f <= 16; f *= 2) {
    if (stepBounds.IsUndefined() || (stepBounds.Width() < f * 65104 && stepBounds.Height() < f * 33007)) break;
    stepX += 750, stepY -= 750, reach += 4500;
  }
  FGridPoint label = point;
  if (const FAirspace* airspace = FAirspace::GetChartAirspace()) {
    // Moves diagonally while another label lies near. The reach is six times the step and a move
    // covers about 1.41 steps, so it ends after five moves at most and takes the last place even
    // if that is crowded.
    while (airspace->HasLabelNear(label, 500) && label.DistanceTo(point) < reach)
      label = FGridPoint(label.GetX() + stepX, label.GetY() + stepY);
  }
  drawing->AddLabel(label);
}

BOOL FNotamEntity::HasDrawingChildren() const {
  BOOL any = FALSE;
  // Unlike GetShapeDrawings, this counts drawings of every type.
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    if (child->GetEntityKind() == airspace_kinds::kDrawing) any = TRUE;
  });
  return any;
}

void FNotamEntity::AddReference(FAirspaceEntity* entity) {
  if (entity) references_.Add(entity);
}

FNotamList::FNotamList() { GetItem().SetName(StrPluralFromId(kIdsNotamWord)); }
