#pragma once
// The map features that show a chart's backdrop texts: one FChartTextFeature per chart text
// sublayer, below it one FTileTextFeature per tile text sublayer, below that one
// FImageTextFeature per text scale and below that one FTextpointFeature per text point of the
// tile whose position lies in the tile. Only the image feature serving the map's scale is
// walked; texts are placed at every scaling and drawn in pass 1, in text point order. An image's
// text points are made the first time they are asked for: a chart change waits for the scale
// shown only.
#include <mutex>
#include <vector>

#include "map/backdrop_features.h"

class FEntityOblist;
class FNestedCSVList;
class FTextCommand;

class FChartTextFeature : public FBackdropFeature {
 public:
  FChartTextFeature(ROroLayer* layer, FBackdropEntity* sublayer);

  // A tile text feature per tile text sublayer, one progress step after each.
  void BuildHierarchy(ROroLayer* layer, CWnd* progress);
  void PushTextStyle(ROroContext* context) const;
  void PopTextStyle(ROroContext* context) const;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  LONG GetSymbol() const { return symbolId_; }
  DWORD GetTextFlags() const { return textFlags_; }

 private:
  BOOL ShownAtStep(const ROroContext& context) const;

  LONG symbolId_ = -1;
  DWORD textFlags_ = 0;
  CString textColour_;
  CString secondColour_;
  CString photo_;
};

class FTileTextFeature : public FBackdropFeature {
 public:
  FTileTextFeature(ROroLayer* layer, FBackdropEntity* sublayer);

  // One image text feature per scale of the text styles.
  void BuildImages(ROroLayer* layer);
  ROroTile* GetTile() const override;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;

 private:
  ROroFeature* ChildForScale(const ROroContext& context) const;
};

class FImageTextFeature : public FBackdropFeature {
 public:
  // The looks are the owner's field 7, read once for all its scales.
  FImageTextFeature(ROroLayer* layer, FTileTextFeature* owner, ROroTile* tile, const FScale& scale,
                    const FNestedCSVList& looks);

  // The image's text points among the entities: those whose command at its scale is anchored
  // in its tile.
  void BuildFeatures(const FEntityOblist& entities);
  // The same, made from the entities when the text points are first asked for.
  void DeferFeatures(const FEntityOblist& entities);
  // The map font of the scale (when the document has it) and the look values as text spacing.
  void PushTextLook(ROroContext* context);
  void PopTextLook(ROroContext* context);
  FGridRect GetGridRect() const { return gridRect_; }
  const CString& GetFontName() const { return fontName_; }
  CString GetCaption() const override;
  LONG GetSublayerKey() const override;
  LONG GetModifierKey() const override;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;

 protected:
  void MakeDeferredChildren() override;

 private:
  FTileTextFeature* owner_;
  ROroTile* tile_;
  FGridRect gridRect_;
  CString fontName_;
  LONG lookA_ = 0;
  LONG lookB_ = 0;
  BOOL pushedFont_ = FALSE;
  const FEntityOblist* deferredEntities_ = nullptr;
  // A drawing thread and the user-interface thread may both ask first.
  std::once_flag made_;
};

class FTextpointFeature : public ROroFeature {
 public:
  // Placed by the entity's text command for the scale (none: no place).
  FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, const FScale& scale);
  // The command already found for the scale.
  FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, FTextCommand* command, const FScale& scale);
  // The same with the command's anchor point already worked out.
  FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, FTextCommand* command, const FGridPoint& anchor,
                    const FScale& scale);

  FRect GetTextRect(ROroContext* context, const FPoint& anchor) const;
  // Oblique or rotated: the command's prepared image on screen, a new one when printing, in
  // the text colour at the top-left of the placed rectangle.
  void DrawTextImage(ROroContext* context) const;
  FRect GetSymbolRect() const { return symbolRect_; }
  const FTextCommand* GetTextCommand() const;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;

 private:
  FRect symbolRect_;
};
