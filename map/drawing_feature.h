#pragma once
// FDrawingFeature: a drawing entity's outline on a map layer. It draws the entity's command
// list in the ways the layer's passes ask for, builds the region of the outline's inside for
// clipping and draws an inner shading band. The entity is not owned and must outlive the
// feature. FShadeBitmap: the one-bit mask, as large as the map context, the shading is
// painted through.
#include <memory>

#include "graphics/monochrome.h"
#include "map/oro_feature.h"

class FDrawingEntity;
class FPolygon;
class FRegion;
class FRegionList;

// The entity's drawing goes to the flagged pass instead of the normal one.
constexpr DWORD kEntityFlaggedPass = 0x20000;

class FShadeBitmap : public FMonochromeBitmap {
 public:
  // The size of the context's pixel rectangle; empty without a context.
  explicit FShadeBitmap(const ROroContext* context);
};

class FDrawingFeature : public ROroFeature {
 public:
  FDrawingFeature(ROroLayer* layer, FDrawingEntity* entity);
  ~FDrawingFeature() override;

  CString Dump(const CString& detail) override;
  // The command list's bounds, which may differ from the entity's stored ones.
  FGridRect GetBounds() const override;
  FCommandList* GetCommandList() const override;
  FDrawingEntity* GetDrawingEntity() const override { return entity_; }
  FDrawingEntity* GetEntity() const { return entity_; }
  BOOL IsHidden() const override;

  // The layer's passes. Neither makes the hidden test.
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawFlagged(ROroContext* context) override;
  void DrawCommands(ROroContext* context, const FCommandList* list, int mode) const;
  // The hidden test's answer when hidden (nothing drawn); else the list's.
  int DrawSilhouette(ROroContext* context) override;
  void DrawOutline(ROroContext* context) override;
  void Hatch(ROroContext* context);
  void Fill(ROroContext* context);
  void DrawHatching(ROroContext* context) override { Hatch(context); }
  void DrawFill(ROroContext* context) override { Fill(context); }
  // The given list, else the entity's; no hidden test.
  void DrawLines(ROroContext* context, FCommandList* commands) override;
  // The entity's stored bounds meet the view (touching counts).
  BOOL IsInView(ROroContext* context) const override;

  // The inside of the outline where it meets the view, owned by the caller; never null.
  FRegion* MakeClipRegion(ROroContext* context) override;
  // The outline drawn with a pen 2b - 1 wide, clipped to the inside, so a band of about b
  // pixels shows within the outline; 1 once the entity meets the view, 0 before.
  int DrawInnerShade(ROroContext* context, COLORREF colour, int bandWidth);

  static void AddEntityRegion(ROroContext* context, const FDrawingEntity* entity, FRegionList& regions);
  static void AddShadedRegion(ROroContext* context, const FDrawingEntity* entity, FRegionList& regions);

  // While one is held, MakeClipRegion and DrawInnerShade share the entity's outline in pixels
  // and its region, made once for the view, instead of each making them: for one drawing, in
  // which neither the entity nor the view changes.
  class FOutlineKeeper {
   public:
    explicit FOutlineKeeper(FDrawingFeature& feature);
    ~FOutlineKeeper();
    FOutlineKeeper(const FOutlineKeeper&) = delete;
    FOutlineKeeper& operator=(const FOutlineKeeper&) = delete;

   private:
    FDrawingFeature& feature_;
  };

 private:
  struct FKeptOutline;

  // The outline's inside shaded and its region (made from the outline when not given) added;
  // when it must meet the view and its region misses it, neither, and false.
  static BOOL AddOutlineShade(ROroContext* context, const FPolygon& outline, FRegionList& regions,
                              BOOL mustMeetView, FRegion* made = nullptr);
  // The entity's whole outline kept for the context's view, made when missing; null while
  // no keeper is held.
  FKeptOutline* KeptOutline(ROroContext* context);
  // The outline (the entity's, made when not given) with the DC's selected pen (the caller
  // has set the clip).
  void DrawBand(ROroContext* context, COLORREF colour, int penWidth, const FPolygon* outline);

  FDrawingEntity* entity_;
  bool keeping_ = false;
  std::unique_ptr<FKeptOutline> kept_;
};
