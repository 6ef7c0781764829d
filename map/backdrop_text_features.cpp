// The backdrop's text features: names placed per text scale, drawn with their symbols.
#include "map/backdrop_text_features.h"

#include <new>

#include "charts/oro_tile.h"
#include "drawing/text_command.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "geo/scale_list.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "graphics/text_image.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_layer.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/text_styles.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

namespace {

constexpr DWORD kOblique = 1;
constexpr DWORD kRotated = 2;
constexpr DWORD kSimplify = 4;
// The same value as kSimplify but another set of bits: this one is tested in the context's
// graphics flags, while the three above go into its text options.
constexpr DWORD kPrinting = 4;

constexpr float kObliqueShear = -0.2f;

BOOL IsPrinting(const ROroContext& context) { return context.HasGraphicsFlags(kPrinting); }

// x carries the character extra and y the line gap, which PushTextLook has put on the context from
// lookA_ and lookB_: a look (Arial 10A,2,3) gives (2, 3).
FPoint TextSpacing(const ROroContext& context) { return FPoint(context.GetCharacterExtra(), context.GetLineGap()); }

// In photo mode texts show only where the backdrop's filter lets them.
BOOL PhotoFilterShowsTexts() {
  const CString filter = FStringOption("MAP LAYER FILTERS", "Backdrop", "text").GetValue();
  return FNestedCSVList(filter, FALSE, TRUE).Contains("text", TRUE);
}

// "name=value" entries of a keyword list; the default when the name has none.
CString NamedValue(const FStringList& keywords, const CString& name, const CString& defaultValue) {
  // The = is part of the prefix, so the plain keyword photo is not taken for photo=. The first
  // match wins, and an entry such as symbol= gives an empty string, not the default.
  const CString prefix = name + "=";
  for (int i = 0; i < static_cast<int>(keywords.GetCount()); ++i) {
    const CString entry = keywords.GetAt(i);
    if (entry.Left(prefix.GetLength()) == prefix) return entry.Mid(prefix.GetLength());
  }
  return defaultValue;
}

// Symbols are named by backdrop keyword: "spot" and "cairn" have images on the layer, any other
// word (or the table's default id for one it lacks) has none.
LONG SymbolIdOf(const CString& word) {
  ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetBackdropKeywords().GetIdByName(word) : 0;
}

LONG BackdropModeOf(const ROroLayer* layer) { return layer ? layer->GetBackdropMode() : 0; }

}  // namespace

void FChartTextSublayer::CreateFeatures(ROroLayer* layer, CWnd* progress) {
  if (!layer) return;
  if (auto* feature = new (std::nothrow) FChartTextFeature(layer, this)) {
    layer->InsertFeature(feature, FALSE);
    feature->BuildHierarchy(layer, progress);
  }
}

// --- FChartTextFeature

FChartTextFeature::FChartTextFeature(ROroLayer* layer, FBackdropEntity* sublayer) : FBackdropFeature(layer) {
  // The link comes first: GetDefinitionField finds the definition through the linked sublayer, and
  // the lines below read it.
  SetLinks(sublayer, nullptr, 0);
  const FNestedCSVList keywords(GetDefinitionField(3), FALSE, TRUE);
  symbolId_ = SymbolIdOf(NamedValue(keywords, "symbol", "null"));
  if (keywords.Contains("oblique", TRUE)) textFlags_ |= kOblique;
  if (keywords.Contains("rotated", TRUE)) textFlags_ |= kRotated;
  const FNestedCSVList colours(GetDefinitionField(5), FALSE, TRUE);
  textColour_ = colours.GetAt(0);
  secondColour_ = colours.GetAt(1);
  photo_ = NamedValue(keywords, "photo", CString());
}

void FChartTextFeature::BuildHierarchy(ROroLayer* layer, CWnd* progress) {
  FBackdropEntity* sublayer = GetEntity();
  if (!sublayer) {
    ReportLogic("ChrtTxtFeat:BldHrchy:E001", CString());
    return;
  }
  if (!progress) progress = AfxGetMainWnd();
  const FEntityOblist& children = sublayer->GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* tile = dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(children.GetNext(pos)));
    if (!tile || tile->GetEntityKind() != backdrop_kinds::kTileTextSublayer) continue;
    if (auto* feature = new (std::nothrow) FTileTextFeature(layer, tile)) {
      feature->BuildImages(layer);
      AppendChild(feature);
    }
    if (progress) progress->SendMessage(WM_PROGRESS_STEP, 0, 1);
  }
}

// Pushes symbol, text options and colours for the whole subtree. ScaleFeature and Draw both call
// it, since the options decide how a text is measured as well as how it is drawn; every call needs
// a PopTextStyle on the same context.
void FChartTextFeature::PushTextStyle(ROroContext* context) const {
  LONG symbol = symbolId_;
  DWORD flags = textFlags_;
  // Simplified texts lose their symbol, and plain ones are centred on their point. Local copies
  // are changed, so the definition's values return as soon as the mode does.
  if (BackdropModeOf(layer_) == kBackdropPhoto && photo_ == "simplify") {
    flags |= kSimplify;
    symbol = 0;
  }
  const ROroDocument* document = GetActiveMapDocument();
  const CString mode = context->GetMode();
  const COLORREF text = document ? document->GetSchemeColour(mode, textColour_) : static_cast<COLORREF>(-1);
  const COLORREF second = document ? document->GetSchemeColour(mode, secondColour_) : static_cast<COLORREF>(-1);
  context->PushSymbolId(static_cast<DWORD>(symbol));
  context->PushTextOptions(flags);
  // The text colour goes third, where DrawTextImage reads it, and the second colour serves the
  // shadow of plain texts. The first and fill colours are pushed again unchanged, because the four
  // share one stack entry.
  context->PushColours(context->GetColour(), second, text, context->GetFillColour());
}

void FChartTextFeature::PopTextStyle(ROroContext* context) const {
  context->PopSymbolId();
  context->PopTextOptions();
  context->PopColours();
}

BOOL FChartTextFeature::ShownAtStep(const ROroContext& context) const {
  // Field 2 holds a flag per scale step; a step beyond its end reads as 0 and hides the texts.
  return FNestedCSVList(GetDefinitionField(2), FALSE, TRUE).GetIntAt(context.GetScaleStep(1), 0) != 0;
}

void FChartTextFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context || !ShownAtStep(*context)) return;
  PushTextStyle(context);
  (void)area;
  children_.ScaleFeatures(context, TRUE, nullptr);
  PopTextStyle(context);
}

void FChartTextFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  // The step test repeats the one in ScaleFeature: at a hidden step nothing was placed anew, so
  // what the children hold would be from an earlier scale.
  if (!context || !layer_ || context->GetPass() != 1 || !ShownAtStep(*context)) return;
  // Without a "photo" value a sublayer's texts are hidden in photo mode.
  if (layer_->IsBackdropMode(kBackdropPhoto) && (photo_.IsEmpty() || photo_ == "hide")) return;
  PushTextStyle(context);
  children_.DrawFeatures(context, TRUE);
  PopTextStyle(context);
}

// --- FTileTextFeature

FTileTextFeature::FTileTextFeature(ROroLayer* layer, FBackdropEntity* sublayer) : FBackdropFeature(layer) {
  SetLinks(sublayer, nullptr, 0);
}

ROroTile* FTileTextFeature::GetTile() const {
  const auto* sublayer = dynamic_cast<const FTileTextSublayer*>(GetEntity());
  return sublayer ? sublayer->GetTile() : nullptr;
}


// Builds one image per text scale after all checks have passed, so a reported failure leaves the
// feature without children. The point features are not made here: each image just remembers the
// sublayer's child list.
void FTileTextFeature::BuildImages(ROroLayer* layer) {
  FBackdropEntity* sublayer = GetEntity();
  const ROroDocument* document = GetActiveMapDocument();
  if (!sublayer) return ReportLogic("TileTxtFeat:BldImgs:E001", CString());
  if (!GetTile()) return ReportLogic("TileTxtFeat:BldImgs:E002", CString());
  if (!document || !document->GetTextStyles()) return ReportLogic("TileTxtFeat:BldImgs:E003", CString());
  const FScaleList& scales = document->GetTextStyles()->GetScales();
  const FNestedCSVList looks(GetDefinitionField(7), FALSE, TRUE);
  ROroTile* tile = GetTile();
  std::vector<FImageTextFeature*> images;
  images.reserve(static_cast<std::size_t>(scales.GetCount()));
  for (int i = 0; i < static_cast<int>(scales.GetCount()); ++i) {
    // A scale whose image cannot be allocated is left out; the others are still built.
    if (auto* image = new (std::nothrow) FImageTextFeature(layer, this, tile, scales.GetScaleAt(i), looks)) images.push_back(image);
  }
  for (FImageTextFeature* image : images) {
    // The image keeps the address of this list, not a copy, so the sublayer must outlive the
    // image's deferred building.
    image->DeferFeatures(sublayer->GetChildList());
    AppendChild(image);
  }
}

// FindForTextScale takes the smallest text scale whose value plus an eighth reaches the map scale.
// Map scale 72 gets the image of 64 (64 + 8 = 72), 73 gets 128, and beyond 2304 (2048 + 256) there
// is none, so callers test for null.
ROroFeature* FTileTextFeature::ChildForScale(const ROroContext& context) const {
  return dynamic_cast<ROroFeature*>(children_.FindForTextScale(context.GetScale()));
}

void FTileTextFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context) return;
  if (ROroFeature* child = ChildForScale(*context)) child->ScaleFeature(context, area);
}

void FTileTextFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context || !layer_) return;
  const LONG mode = BackdropModeOf(layer_);
  if (mode == kBackdropPhoto) {
    const ROroTile* tile = GetTile();
    if (!tile || !tile->GetPhotoTile() || !PhotoFilterShowsTexts()) return;
  } else if (mode != kBackdropTopo) {
    return;
  }
  if (ROroFeature* child = ChildForScale(*context)) child->Draw(context, pixels);
}

// --- FImageTextFeature

FImageTextFeature::FImageTextFeature(ROroLayer* layer, FTileTextFeature* owner, ROroTile* tile, const FScale& scale,
                                     const FNestedCSVList& looks)
    : FBackdropFeature(layer), owner_(owner), tile_(tile) {
  scale_ = scale;
  const ROroDocument* document = GetActiveMapDocument();
  if (!document || !owner) return;
  // The look is picked by the scale's position in the document's map scales, so field 7 must list
  // its looks in that order. (Arial 12B,4) gives that font, 4 and, for the missing value, 0.
  const int index = document->GetMapScales().FindScaleIndex(scale);
  const FNestedCSVList look(looks.GetAt(index), FALSE, TRUE);
  fontName_ = look.GetAt(0);
  lookA_ = look.GetIntAt(1, 0);
  lookB_ = look.GetIntAt(2, 0);
}

// The image has no entity link of its own, so caption and keys come from the tile feature that
// owns it.
CString FImageTextFeature::GetCaption() const { return owner_ ? owner_->GetCaption() : CString(); }
LONG FImageTextFeature::GetSublayerKey() const { return owner_ ? owner_->GetSublayerKey() : 0; }
LONG FImageTextFeature::GetModifierKey() const { return owner_ ? owner_->GetModifierKey() : 0; }

void FImageTextFeature::DeferFeatures(const FEntityOblist& entities) {
  if (!tile_ || !tile_->GetChart()) return;
  // Set now rather than with the points: ScaleFeature needs the rectangle to pass over a tile
  // outside the area before its points exist.
  gridRect_ = tile_->GetTileRect();
  deferredEntities_ = &entities;
  DeferChildren();
}

void FImageTextFeature::MakeDeferredChildren() {
  // made_ lets the building run once even when two threads ask together. The list is null when
  // DeferFeatures was refused for want of a tile or chart.
  MakeChildrenOnce(made_, [this] {
    if (deferredEntities_) BuildFeatures(*deferredEntities_);
  });
}

void FImageTextFeature::BuildFeatures(const FEntityOblist& entities) {
  if (!tile_ || !tile_->GetChart()) return;
  gridRect_ = tile_->GetTileRect();
  const std::vector<double> scales{GetScale().GetValue()};
  std::vector<std::pair<FCommand*, double>> commands;
  // Walked by node: by index each step would walk the list from its head again.
  for (POSITION at = entities.GetHeadPosition(); at;) {
    auto* entity = dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(entities.GetNext(at)));
    if (!entity || entity->GetEntityKind() != backdrop_kinds::kTextpoint) continue;
    // commands is reused from point to point, and front() below must be this point's entry for the
    // one scale asked for. A null or another kind of command there means no text at this scale.
    entity->ChooseTextCommands(scales, commands);
    // A text point read from a file keeps its place in its commands only: the anchor of the
    // scale's command decides the tile. A point of another tile gets no feature here (a
    // backdrop has tens of thousands of points and scales).
    auto* command = dynamic_cast<FTextCommand*>(commands.front().first);
    if (!command) continue;
    const FGridPoint position = command->GetAnchorPoint();
    // Points on the tile's edge count as inside. A point written without places has no defined
    // position and gets no feature.
    if (!position.IsDefined() || !gridRect_.Contains(position)) continue;
    auto* point = new (std::nothrow) FTextpointFeature(layer_, entity, command, position, GetScale());
    // Ends the walk after one report instead of one per remaining point; the points already
    // appended stay.
    if (!point) return ReportMemory("ImgTxtFeat:BldFeats:E001", CString());
    AppendDeferredChild(point);
  }
}

// A font name the document lacks leaves the font already on the context in force, while the
// spacing is pushed in either case. pushedFont_ carries that to PopTextLook, so a push and its pop
// must be made on the same image and not nested.
void FImageTextFeature::PushTextLook(ROroContext* context) {
  ROroDocument* document = GetActiveMapDocument();
  auto* font = document ? dynamic_cast<FDrawFont*>(document->GetMapFonts().FindByName(fontName_)) : nullptr;
  pushedFont_ = font != nullptr;
  if (font) context->PushFont(font);
  context->PushTextSpacing(lookA_, lookB_);
}

void FImageTextFeature::PopTextLook(ROroContext* context) {
  context->PopTextSpacing();
  if (pushedFont_) context->PopFont();
  pushedFont_ = FALSE;
}

void FImageTextFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context) return;
  if (!FGridRect::Intersects(gridRect_, area, TRUE)) {
    ClearPixelGeometry();
    return;
  }
  const FRect pixels = context->GridRectToPixel(gridRect_);
  SetPixelGeometry(pixels.Centre(), pixels);
  // The points measure their texts with the context's font and spacing, so the look must be in
  // place before the children are scaled.
  PushTextLook(context);
  ROroFeature::ScaleFeature(context, area);
  PopTextLook(context);
}

void FImageTextFeature::Draw(ROroContext* context, const FRect& pixels) {
  // Drawing does not make the points: while they are deferred none has been placed, so there is
  // nothing to draw.
  if (!context || pixelPosition_.IsUndefined() || ChildrenDeferred()) return;
  PushTextLook(context);
  ROroFeature::Draw(context, pixels);
  PopTextLook(context);
}

// --- FTextpointFeature

FTextpointFeature::FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, const FScale& scale)
    : FTextpointFeature(layer, entity, entity ? dynamic_cast<FTextCommand*>(entity->GetTextCommandForScale(scale)) : nullptr,
                        scale) {}

FTextpointFeature::FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, FTextCommand* command, const FScale& scale)
    : FTextpointFeature(layer, entity, command, command ? command->GetAnchorPoint() : FGridPoint(), scale) {}

FTextpointFeature::FTextpointFeature(ROroLayer* layer, FBackdropEntity* entity, FTextCommand* command,
                                     const FGridPoint& anchor, const FScale& scale)
    : ROroFeature(layer, FGridPoint(), nullptr) {
  scale_ = scale;
  SetLinks(entity, command, 0);
  if (command) SetPosition(anchor);
}

const FTextCommand* FTextpointFeature::GetTextCommand() const {
  // The constructors link nothing but a text command here, so the static cast holds; it is null
  // when the scale has none.
  return static_cast<const FTextCommand*>(GetLinkedObject());
}

// Works out an extent at the origin, then moves it to the anchor. The choice between prepared
// image and fresh measurement must match DrawTextImage, or the drawing would leave its rectangle.
// ScaleFeature checks command and font first.
FRect FTextpointFeature::GetTextRect(ROroContext* context, const FPoint& anchor) const {
  const FTextCommand* command = GetTextCommand();
  const FStringList lines = command->GetTextLines();
  FDrawFont* font = context->GetFont();
  const BOOL printing = IsPrinting(*context);
  FRect rect;
  if (context->HasTextOption1() || context->HasTextOption2()) {
    if (command->GetImage() && !printing) {
      rect = command->GetImage()->GetRect();
    } else {
      if (context->HasTextOption1())
        rect = FTextImage::GetShearedExtent(&lines, font, TextSpacing(*context), kObliqueShear, printing);
      // With both options set the turned extent replaces the sheared one.
      if (context->HasTextOption2())
        rect = FTextImage::GetTurnedExtent(&lines, font, TextSpacing(*context), command->GetBaselineAngle(), printing);
    }
  } else {
    const SIZE extent = context->GetTextExtent(&lines);
    rect = FRect(0, 0, extent.cx, extent.cy);
  }
  return rect.Offset(anchor);
}

void FTextpointFeature::DrawTextImage(ROroContext* context) const {
  const FTextCommand* command = GetTextCommand();
  const FStringList lines = command->GetTextLines();
  FDrawFont* font = context->GetFont();
  const BOOL printing = IsPrinting(*context);
  const DWORD alignment = command->GetAlignmentHigh();
  const FPoint topLeft(pixelRect_.left, pixelRect_.top);
  const COLORREF colour = context->GetThirdColour();
  if (context->HasTextOption1()) {
    // A prepared image has a fixed pixel size, while printing zooms the font, so a printer gets a
    // newly made image.
    if (command->GetImage() && !printing) {
      command->GetImage()->DrawTintedWhole(context->GetDC(), topLeft, colour);
    } else {
      FTextImage(&lines, font, TextSpacing(*context), kObliqueShear, printing, alignment)
          .DrawTintedWhole(context->GetDC(), topLeft, colour);
    }
  }
  if (context->HasTextOption2()) {
    if (command->GetImage() && !printing) {
      command->GetImage()->DrawTintedWhole(context->GetDC(), topLeft, colour);
    } else {
      FTextImage(&lines, font, TextSpacing(*context), command->GetBaselineAngle(), printing, alignment)
          .DrawTintedWhole(context->GetDC(), topLeft, colour);
    }
  }
}

void FTextpointFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  const FTextCommand* command = GetTextCommand();
  if (!context || !context->GetFont() || !command || !command->HasTextLines()) return;
  // Cleared first, so that each way out below leaves the feature unplaced and Draw passes over it.
  ClearPixelGeometry();
  symbolRect_.SetUndefined();
  FPoint anchor = context->GridToPixel(command->GetReferencePoint());
  POINT offset = command->GetAlignmentOffset();
  // A font zoom of 5:2 turns the offset (4, -2) into (10, -5), keeping the distance in step with
  // the larger letters.
  if (IsPrinting(*context)) offset = context->GetFont()->GetZoomRatio().ZoomPoint(offset);
  anchor = FPoint(anchor.x + offset.x, anchor.y + offset.y);
  FRect symbol;
  if (context->GetSymbolId() != 0 && layer_) {
    if (const FSymbolImage* image = layer_->FindImage(static_cast<LONG>(context->GetSymbolId()))) {
      symbol = image->GetRect();
      symbol.AlignToPoint(context->GridToPixel(GetPosition()), kSideCentre);
    }
  }
  const BOOL symbolShown = !symbol.IsUndefined() && FGridRect::Intersects(context->PixelRectToGrid(symbol), area, TRUE);
  // Measuring is most of a placement, and most points scaled lie in the tiles about the view. A
  // plain text's grid rectangle has the anchor as its first corner, so one starting east of the
  // area or south of it misses the area whatever its size.
  if (!symbolShown && !context->HasTextOption1() && !context->HasTextOption2()) {
    const FGridPoint corner = context->PixelToGrid(anchor);
    // Grid y grows northwards, so south of the area means a y below its bottom. In a view 400
    // pixels wide at 64 metres a pixel, an anchor at pixel 401 lies 64 metres past the right edge
    // and is dropped unmeasured.
    if (!corner.IsUndefined() && (corner.GetX() > area.Right() || corner.GetY() < area.Bottom())) return;
  }
  const FRect text = GetTextRect(context, anchor);
  const BOOL textShown = FGridRect::Intersects(context->PixelRectToGrid(text), area, TRUE);
  // One of the two is enough to place both; Draw then tests text and symbol against its pixels
  // separately.
  if (!textShown && !symbolShown) return;
  SetPixelGeometry(text.Centre(), text);
  symbolRect_ = symbol;
}

void FTextpointFeature::Draw(ROroContext* context, const FRect& pixels) {
  const FTextCommand* command = GetTextCommand();
  if (pixelPosition_.IsUndefined() || !context || !context->GetFont() || !command) return;
  const FStringList lines = command->GetTextLines();
  if (lines.IsEmpty()) return;
  if (pixelRect_.Intersects(pixels) && (context->HasTextOption1() || context->HasTextOption2())) {
    DrawTextImage(context);
  } else if (pixelRect_.Intersects(pixels)) {
    FRect rect = pixelRect_;
    if (context->HasTextOption4()) rect.AlignToPoint(context->GridToPixel(GetPosition()), kSideCentre);
    context->DrawText(rect, &lines, static_cast<int>(command->GetAlignmentHigh()));
  }
  if (symbolRect_.IsUndefined() || !symbolRect_.Intersects(pixels) || context->GetSymbolId() == 0 || !layer_) return;
  if (const FSymbolImage* image = layer_->FindImage(static_cast<LONG>(context->GetSymbolId())))
    image->Draw(context->GetDC(), symbolRect_.Centre());
}
