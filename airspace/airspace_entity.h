#pragma once
// FAirspaceEntity: the common base of the airspace model (zones, paths, segments, drawings,
// waypoints, level changes, clip lines). A drawing entity whose outline and labels are commands
// in grid coordinates, with an airspace type, class, base and top that a child takes from its
// owner where its own is 0 or empty, and an attribute block stored in the layer file.
//
// Lookups of vocabularies and formats go to the airspace the entity belongs to, else to the
// current chart airspace (an entity not yet added to any).
#include "airspace/airspace_level.h"
#include "shapes/drawing_entity.h"
#include "foundation/string_list.h"

class FAirspace;
class FDWORDList;
class FGridPolyline;
class FImportStatus;
class FWaypoint;

namespace airspace_kinds {
constexpr DWORD kGroup = 0;
constexpr DWORD kZone = 3;
constexpr DWORD kPath = 4;
constexpr DWORD kSegment = 5;
constexpr DWORD kWaypoint = 7;
constexpr DWORD kDrawing = 8;
constexpr DWORD kLevelChange = 9;
constexpr DWORD kClipLine = 10;
}  // namespace airspace_kinds

class FAirspaceEntity : public FDrawingEntity {
 public:
  // Merged into another zone; NOTAM entities without coordinates.
  static constexpr DWORD kFlagMerged = 0x20000;
  static constexpr DWORD kFlagNoCoordinates = 0x80000;
  static constexpr LONG kAttributeVersion = 2;

  FAirspaceEntity(DWORD kind, FAirspaceEntity* owner, const CString& name, const CString& title, DWORD type,
                  LONG airspaceClass, const FAirspaceLevel& base, const FAirspaceLevel& top, const CString& label);
  // Levels empty, type and class 0; the rest comes from the record and the blocks.
  FAirspaceEntity(const BYTE* record, FDrawingEntity* owner, FDrawings* container);
  ~FAirspaceEntity() override;

  static BOOL IsAirspaceKind(DWORD kind) { return kind >= airspace_kinds::kZone && kind <= airspace_kinds::kClipLine; }
  // The entity as an airspace entity, null for anything else.
  static FAirspaceEntity* From(FDrawingEntity* entity);
  static const FAirspaceEntity* From(const FDrawingEntity* entity);
  FAirspaceEntity* GetOwner() const { return From(GetParent()); }
  FAirspace* GetAirspace() const;

  void AddRemarks(FStringList& lines);
  const FStringList& GetRemarks() const { return remarks_; }
  void SetType(DWORD type) { type_ = type; }
  void SetClass(LONG airspaceClass) { class_ = airspaceClass; }
  void SetBase(const FAirspaceLevel& base) { base_ = base; }
  void SetTop(const FAirspaceLevel& top) { top_ = top; }
  void SetLabel(const CString& label) { label_ = label; }

  // Own and inherited values.
  LONG GetClass() const { return class_; }
  FAirspaceLevel GetBase() const { return base_; }
  FAirspaceLevel GetTop() const { return top_; }
  DWORD GetEffectiveType() const;
  LONG GetEffectiveClass() const;
  FAirspaceLevel GetEffectiveBase() const;
  FAirspaceLevel GetEffectiveTop() const;
  BOOL HasType(DWORD type) const { return GetEffectiveType() == type; }
  BOOL HasClass(LONG airspaceClass) const { return GetEffectiveClass() == airspaceClass; }
  BOOL HasTypeIn(const FDWORDList& types) const;
  BOOL IsMerged() const { return (GetFlags() & kFlagMerged) != 0; }

  // Inside the outline and within the levels at the altitude in feet (unset: any).
  BOOL ContainsAt(const FGridPoint& point, LONG altitude) const;
  // The first child of the kind and effective type (type 0: any type).
  FAirspaceEntity* FindChild(DWORD kind, DWORD type) const;
  // The entity when it is controlled, then the same for every airspace child.
  void CollectControlled(FPointerList& list);
  // Applied to base and top and, in turn, to every airspace child.
  void SetAltitudeOffset(LONG raw, LONG corrected);

  // Texts.
  CString MakeDefaultLabel() const;
  CString GetGroupName(BOOL afterSlash) const;
  CString GetAerodromeCode() const;
  // The name without the words that only say what kind of airspace it is (the whole name when
  // nothing else is left).
  CString GetShortName() const;
  // The first word of the name when it has four characters and begins with "eg"; else empty.
  CString GetLocationCode() const;
  // The pattern with the count of this kind among the entity's siblings laid over its end.
  CString MakeNumberedName(const CString& pattern) const;

  // Visibility: never hidden while visible; otherwise hidden unless the airspace shows it.
  BOOL IsFlag1Clear() const override { return IsHidden(); }
  virtual BOOL IsHidden() const;

  // The attribute block at the head of the chain whose link is at the position; 1 or 0.
  int WriteAttributes(FBinaryFile* file, LONG linkPosition) override;
  int ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) override;

  // Operations of the kinds; the defaults do nothing or answer as noted.
  virtual CString GetInfoText() const;
  virtual CString GetLevelsText() const;
  virtual FWaypoint GetWaypoint() const;
  virtual void MakeBoundaryDrawing(FEntityList& list) { (void)list; }
  virtual void MakeDrawingCopies(FEntityList& list) { (void)list; }
  virtual int GetNotamState() const { return 0; }
  virtual FGridPolyline GetOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const;
  // 1; nothing collected.
  virtual int CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const;
  virtual void CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const;
  virtual void CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude);
  virtual void CollectZones(FPointerList& list) { (void)list; }
  virtual void MakeReusedDrawing() {}
  virtual void MergeWithRouteZones(FPointerList& zones) { (void)zones; }
  virtual void ClipDrawing() {}
  // Merges this zone into a zone of one of the airspace's segments; 0 for every other kind.
  virtual int MergeIntoSegmentZone(FAirspace* airspace, FImportStatus& status);
  virtual int MergeMultibase(FAirspace* airspace, FImportStatus& status);
  virtual BOOL BoundsMeet(const FAirspaceEntity* zone) const;
  virtual void CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const;
  virtual void MakeIdentifier() {}
  virtual void MakeLabels(FImportStatus& status) { (void)status; }
  // True when some airspace child is.
  virtual BOOL IsExportable() const;
  // Each airspace child is passed itself.
  virtual int ForwardToChildren(FAirspaceEntity* entity);
  virtual DWORD GetType() const { return type_; }
  virtual BOOL IsControlled() const { return FALSE; }

 protected:
  // The airspace children in order.
  template <class F>
  void ForEachAirspaceChild(F&& visit) const {
    const FEntityOblist& children = GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;) {
      if (FAirspaceEntity* child = From(FEntityList::EntityAt(children.GetNext(pos)))) visit(child);
    }
  }

 private:
  // The attribute fields written (Self const, an FFieldWriter) or read (an FFieldReader).
  template <class Self, class Io>
  static BOOL WalkFields(Self& self, const Io& io, const FFieldList* format, const FAirspace* airspace);

  DWORD type_ = 0;
  LONG class_ = 0;
  FAirspaceLevel base_;
  FAirspaceLevel top_;
  FStringList remarks_;
};
