#include "geo/grid_entity.h"

#include "messages/str_edit.h"
#include "messages/str_units.h"

BOOL FGridEntity::IntersectsArea(const FDecRect&) const { return FALSE; }

void FGridEntity::AddToList(FPointerList& list) { list.Add(this); }

void FGridEntity::AddChild(FGridEntity* entity) { Children.Add(entity); }

FLabel::FLabel(const FDecPoint& position, const CString& text)
    : position_(position), text_(StrLeft(text, str_units::Offset(text.view(), kMaxLength))) {}
