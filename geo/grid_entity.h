#pragma once
// FGridEntity: the base of every model object with a place on the map in grid coordinates
// (drawing entities, map features, analysis results drawn as symbols). It carries the map
// scale it is meant for, a display name, a label, text lines and child entities, and declares
// the geometric operations its subclasses answer; the defaults are undefined or empty.
// FGridList holds entities without owning them.
#include "foundation/entity.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "geo/grid_rect.h"
#include "geo/scale.h"

class FGridEntity;

class FGridList : public FPointerList {
 public:
  FGridList() = default;
  // Of the list's grid entities, the one of the largest scale not above the scale, else the
  // one of the smallest scale (the first of equals); none for a list without any.
  FGridEntity* FindForScale(const FScale& scale) const;
  // Of the entities whose scale times 1.125 reaches the scale, the one of the smallest scale
  // (the first of equals); none when every one falls short.
  FGridEntity* FindForTextScale(const FScale& scale) const;
};

class FGridEntity : public FEntity {
 public:
  FGridEntity(const CString& name, const FScale& scale) : FEntity(0, name, nullptr), scale_(scale) {}
  FGridEntity(const FGridEntity&) = delete;
  FGridEntity& operator=(const FGridEntity&) = delete;
  ~FGridEntity() override = default;

  // The display name, not the item name.
  CString GetDisplayName() const override { return displayName_; }
  CString GetLabel() const { return label_; }
  using FItem::GetLabel;

  virtual FScale GetScale() const { return scale_; }
  virtual FGridPoint GetPosition() const { return FGridPoint(); }
  virtual FGridRect GetBounds() const { return FGridRect(); }
  // The pen points of a drawing.
  virtual FGridPoint GetStartPoint() const { return FGridPoint(); }
  virtual FGridPoint GetCurrentPoint() const { return FGridPoint(); }
  virtual FGridPoint GetThirdPoint() const { return FGridPoint(); }
  virtual BOOL IntersectsArea(const FDecRect& area) const;
  // Gathers the entity (and what it stands for) at the tail of the list.
  virtual void AddToList(FPointerList& list);
  // A copy of the notes, the stored text lines.
  virtual FStringList GetNotes() const { return textLines_; }
  virtual FStringList GetTextLines() const { return textLines_; }
  virtual FStringList GetDescriptionLines() const { return textLines_; }
  virtual void AddChild(FGridEntity* entity);

  const FGridList& GetChildren() const { return Children; }

 protected:
  FScale scale_;
  CString displayName_;
  CString label_;
  FStringList textLines_;
  FGridList Children;
};

// FLabel: a grid position with a short text (at most 8 characters), as the drawing label
// command and the label features carry it.
class FLabel : public FObject {
 public:
  FLabel() = default;
  FLabel(const FDecPoint& position, const CString& text);
  ~FLabel() override = default;

  const FGridPoint& GetPosition() const { return position_; }
  const CString& GetText() const { return text_; }

  static constexpr int kMaxLength = 8;

 private:
  FGridPoint position_;
  CString text_;
};
