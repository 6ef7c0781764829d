/*
 * Holds the behaviour shared by airspace entities: type, class, levels and label, with gaps filled
 * from the owners above. The effective getters climb the owner chain, while collecting, altitude
 * correction and forwarding go down through the children. Names, labels and codes are derived from
 * the words of the title, name or notes, partly with word lists kept by the airspace. Several
 * operations do nothing here and serve as neutral answers for kinds with no behaviour of their
 * own.
 */
#include "airspace/airspace_entity.h"

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_words.h"
#include "flight/string_ids.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "geo/waypoint.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/title_case.h"

namespace {

constexpr char kTitleAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr char kDesignatedLabelOfPjz[] = "DZ";

}  // namespace

FAirspaceEntity::FAirspaceEntity(DWORD kind, FAirspaceEntity* owner, const CString& name, const CString& title,
                                 DWORD type, LONG airspaceClass, const FAirspaceLevel& base,
                                 const FAirspaceLevel& top, const CString& label)
    : FDrawingEntity(kind, owner, nullptr, name, title), type_(type), class_(airspaceClass), base_(base), top_(top) {
  // The top may be given relative to the base, so it is resolved once both are set.
  top_.ResolveAboveSurface(base_);
  label_ = label;
  // A default is made only when no label is found, because a stored one would hide the label
  // inherited from an owner. The type and owner it depends on are already set by the initialisers.
  if (GetInheritedLabel().IsEmpty()) label_ = MakeDefaultLabel();
}

FAirspaceEntity::FAirspaceEntity(const BYTE* record, FDrawingEntity* owner, FDrawings* container)
    : FDrawingEntity(record, owner, container) {}

FAirspaceEntity::~FAirspaceEntity() = default;

// Both the kind and the real class must fit. Null, another kind or a failed cast gives null, so
// callers can pass an entity unchecked.
FAirspaceEntity* FAirspaceEntity::From(FDrawingEntity* entity) {
  return entity && IsAirspaceKind(entity->GetEntityKind()) ? dynamic_cast<FAirspaceEntity*>(entity) : nullptr;
}

const FAirspaceEntity* FAirspaceEntity::From(const FDrawingEntity* entity) {
  return From(const_cast<FDrawingEntity*>(entity));
}

FAirspace* FAirspaceEntity::GetAirspace() const { return FAirspace::Of(this); }

void FAirspaceEntity::AddRemarks(FStringList& lines) { remarks_.TakeAll(&lines); }

// Zero means not set, so the nearest entity with a type decides. A child of type 0 in a zone of
// type 4 answers 4.
DWORD FAirspaceEntity::GetEffectiveType() const {
  for (const FAirspaceEntity* entity = this; entity; entity = entity->GetOwner()) {
    if (const DWORD type = entity->GetType()) return type;
  }
  return 0;
}

LONG FAirspaceEntity::GetEffectiveClass() const {
  for (const FAirspaceEntity* entity = this; entity; entity = entity->GetOwner()) {
    if (entity->class_) return entity->class_;
  }
  return 0;
}

// Base and top are looked up separately, so an entity with only its own base combines it with the
// top of an owner.
FAirspaceLevel FAirspaceEntity::GetEffectiveBase() const {
  for (const FAirspaceEntity* entity = this; entity; entity = entity->GetOwner()) {
    if (!entity->base_.IsEmpty()) return entity->base_;
  }
  return FAirspaceLevel();
}

FAirspaceLevel FAirspaceEntity::GetEffectiveTop() const {
  for (const FAirspaceEntity* entity = this; entity; entity = entity->GetOwner()) {
    if (!entity->top_.IsEmpty()) return entity->top_;
  }
  return FAirspaceLevel();
}

BOOL FAirspaceEntity::HasTypeIn(const FDWORDList& types) const {
  return types.Includes(FDWORDList::ToElement(GetEffectiveType()));
}

// The effective levels are used, so a part without levels of its own is tested against those of
// its owner.
BOOL FAirspaceEntity::ContainsAt(const FGridPoint& point, LONG altitude) const {
  return ContainsPoint(point) && !GetEffectiveBase().IsAboveAltitude(altitude) &&
         !GetEffectiveTop().IsBelowAltitude(altitude);
}

FAirspaceEntity* FAirspaceEntity::FindChild(DWORD kind, DWORD type) const {
  FAirspaceEntity* found = nullptr;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    // The walk cannot be stopped early, so the test on found keeps the first match. Type 0 accepts
    // any type, and comparing effective types lets a child match by the type it inherits.
    if (!found && child->GetEntityKind() == kind && (type == 0 || child->GetEffectiveType() == type)) found = child;
  });
  return found;
}

void FAirspaceEntity::CollectControlled(FPointerList& list) {
  // An entity is added before its children are visited. The list receives plain pointers into the
  // tree.
  if (IsControlled()) list.Add(this);
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectControlled(list); });
}

void FAirspaceEntity::SetAltitudeOffset(LONG raw, LONG corrected) {
  base_.SetAltitudeOffset(raw, corrected);
  top_.SetAltitudeOffset(raw, corrected);
  // Children can carry levels of their own, so the correction has to reach the whole subtree.
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->SetAltitudeOffset(raw, corrected); });
}

CString FAirspaceEntity::MakeDefaultLabel() const {
  const FStringList words = SplitAirspaceWords(GetTitle());
  if (words.IsEmpty()) return CString();
  // Special-use areas are known by the designator that starts the title, so EGD123, DANGER, AREA
  // gives EGD123. Other titles give their last word, so LONDON, CTA gives CTA.
  switch (GetEffectiveType()) {
    case airspace_types::kProhibited:
    case airspace_types::kRestricted:
    case airspace_types::kDanger: return words.GetHead();
    case airspace_types::kPjz: return kDesignatedLabelOfPjz;
    default: return words.GetTail();
  }
}

// Reduces a title to the part that related entities share, by removing numbers, single characters
// and the airspace's zone and designator words. Without an airspace there are no word lists, and
// the result is empty.
CString FAirspaceEntity::GetGroupName(BOOL afterSlash) const {
  const FAirspace* airspace = GetAirspace();
  if (!airspace) return CString();
  FStringList words = SplitAirspaceWords(GetTitle());
  words.RemoveDigitsOnly();
  words.RemoveNumeric(TRUE);
  words.RemoveRomanNumerals();
  words.RemoveSingleCharacters();
  words.RemoveAllOf(airspace->GetZoneWords(), FALSE, FALSE);
  words.RemoveAllOf(airspace->GetDesignatorWords(), TRUE, TRUE);
  if (!words.IsEmpty()) {
    // The first remaining word is taken out before the compass words are removed, so a place name
    // that begins with one keeps it.
    const CString first = words.PopHead();
    words.RemoveAllOf(airspace->GetCompassWords(), FALSE, FALSE);
    words.AddTail(first);
  }
  CString name = words.JoinWith(" ");
  if (afterSlash && StrContainsChar(name, '/')) name = StrAfterChar(name, '/');
  CString stripped = name;
  int digits = 0;
  while (StrLastIsDigit(stripped)) {
    StrTakeLastChar(stripped);
    ++digits;
  }
  // Only one or two trailing digits count as a part number, and more than two characters must
  // remain. SECTOR12 becomes SECTOR, while AB1 and SECTOR123 stay whole.
  if ((digits == 1 || digits == 2) && stripped.GetLength() > 2) return stripped;
  return name;
}

CString FAirspaceEntity::GetAerodromeCode() const {
  const FStringList words = SplitAirspaceWords(GetNotes().GetHead());
  const CString first = words.IsEmpty() ? CString() : words.GetHead();
  // The length test keeps out longer designators: EGD123 begins with the same letters but has six
  // characters.
  if (first.GetLength() == 4 && StrEquals(StrLeft(first, 2), "eg", false)) return first;
  return CString();
}

CString FAirspaceEntity::GetShortName() const {
  const FAirspace* airspace = GetAirspace();
  FStringList words = FStringList::SplitAtChar(GetName(), ' ', TRUE);
  if (airspace) {
    words.RemoveAllOf(airspace->GetZoneWords(), FALSE, FALSE);
    words.RemoveAllOf(airspace->GetDesignatorWords(), FALSE, FALSE);
  }
  // If every word was removed, the full name is better than an empty one.
  return words.IsEmpty() ? GetName() : words.JoinWith(" ");
}

CString FAirspaceEntity::GetLocationCode() const {
  const FStringList words = FStringList::SplitAtChar(GetName(), ' ', TRUE);
  const CString first = words.IsEmpty() ? CString() : words.GetHead();
  if (first.GetLength() == 4 && StrEquals(StrLeft(first, 2), "eg", false)) return first;
  return CString();
}

// Counts the siblings of the same kind, under the parent or else at the top level of the airspace.
// The entity counts itself once it is in that list, so it is added first and named afterwards.
// With neither a parent nor an airspace the name is empty.
CString FAirspaceEntity::MakeNumberedName(const CString& pattern) const {
  const FEntityOblist* siblings = nullptr;
  if (const FDrawingEntity* parent = GetParent()) {
    siblings = &parent->GetChildList();
  } else if (const FAirspace* airspace = GetAirspace()) {
    siblings = &airspace->GetEntities();
  }
  if (!siblings) return CString();
  int count = 0;
  for (POSITION pos = siblings->GetHeadPosition(); pos;) {
    if (FEntityList::EntityAt(siblings->GetNext(pos))->GetEntityKind() == GetEntityKind()) ++count;
  }
  return StrNumberedName(pattern, count);
}

BOOL FAirspaceEntity::IsHidden() const {
  // A built entity is shown whatever the airspace's settings say. Any other is hidden when it has
  // no airspace to ask.
  if (GetFlags() & kFlagBuilt) return FALSE;
  const FAirspace* airspace = GetAirspace();
  return !airspace || !airspace->IsShown(this);
}

CString FAirspaceEntity::GetInfoText() const { return GetLevelsText() + "\r\n" + GetNotesWithAncestors(); }

CString FAirspaceEntity::GetLevelsText() const {
  const FAirspace* airspace = GetAirspace();
  if (!airspace) return CString();
  CString text = GetEffectiveBase().Describe(TRUE) + " - " + GetEffectiveTop().Describe(TRUE);
  const CString className = airspace->GetAirspaceClasses().GetNameById(GetEffectiveClass());
  // A class without a word, such as the 0 of an entity with none set, leaves the class part out.
  if (!className.IsEmpty())
    text += "  " + StrTitleCaseKeepingText(StrLoad(kIdsHeaderClass), kTitleAcronyms) + " " + className;
  return text;
}

FWaypoint FAirspaceEntity::GetWaypoint() const { return FWaypoint(); }

FGridPolyline FAirspaceEntity::GetOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const {
  (void)point, (void)level;
  return FGridPolyline();
}

// The list is left as it was, yet the answer is 1, so the result does not tell whether lines were
// added.
int FAirspaceEntity::CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const {
  (void)lines, (void)zone;
  return 1;
}

void FAirspaceEntity::CollectCrossings(const FGridLine& line, FGridpointList& points,
                                       const FAirspaceEntity* zone) const {
  (void)line, (void)points, (void)zone;
}

void FAirspaceEntity::CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) {
  (void)list, (void)area, (void)altitude;
}

int FAirspaceEntity::MergeIntoSegmentZone(FAirspace* airspace, FImportStatus& status) {
  (void)airspace, (void)status;
  return 0;
}

int FAirspaceEntity::MergeMultibase(FAirspace* airspace, FImportStatus& status) {
  (void)airspace, (void)status;
  return 0;
}

BOOL FAirspaceEntity::BoundsMeet(const FAirspaceEntity* zone) const {
  (void)zone;
  return FALSE;
}

// Both flags keep what the caller put in them, so they must be initialised before the call.
void FAirspaceEntity::CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const {
  (void)above, (void)below, (void)line, (void)zone;
}

BOOL FAirspaceEntity::IsExportable() const {
  BOOL exportable = FALSE;
  // A leaf answers FALSE here, so TRUE can only come from a kind with its own version. Once one
  // child agrees, the rest are no longer asked.
  ForEachAirspaceChild([&](FAirspaceEntity* child) { exportable = exportable || child->IsExportable(); });
  return exportable;
}

int FAirspaceEntity::ForwardToChildren(FAirspaceEntity* entity) {
  (void)entity;
  // Each child receives this entity and not the one passed in, so at every level the argument is
  // the direct parent.
  ForEachAirspaceChild([this](FAirspaceEntity* child) { child->ForwardToChildren(this); });
  return 0;
}
