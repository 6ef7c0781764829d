#pragma once
// FDrawingLabel: one label or text command of a drawing entity shown as a map label. It hides
// with its entity and follows the command's anchor when the entity is edited. Neither the
// entity nor the command is owned; both must outlive the label.
#include "map/symbol_feature.h"

class FCommand;
class FDrawingEntity;

class FDrawingLabel : public FLabelFeature {
 public:
  FDrawingLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command);
  // The feature's text, links and entity; no command (the label the user drags).
  explicit FDrawingLabel(const FLabelFeature* source);

  // Empty without an entity.
  CString GetEntityTitle() const;
  CString GetEntityNotes() const;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // -1 while the entity is hidden.
  LONG HitDistance(const FPoint& pixel) const override;
  BOOL IsHidden() const override;
  FDrawingEntity* GetDrawingEntity() const override { return entity_; }
  FDrawingEntity* GetEntity() const { return entity_; }
  const FCommand* GetCommand() const { return command_; }

  // The area to repaint after the anchor moved (the old and the new pixel rectangle); the
  // undefined rectangle, the label unchanged, when it did not.
  FRect UpdatePosition(ROroContext* context);
  FRect RefreshPosition(ROroContext* context) override { return UpdatePosition(context); }
  // Added once at the tail for the target entity, or with deep for any entity below it.
  BOOL CollectForEntity(FFeatureList& list, const FDrawingEntity* target, BOOL deep);
  BOOL CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts) override;

 private:
  FDrawingEntity* entity_ = nullptr;
  const FCommand* command_ = nullptr;
};
