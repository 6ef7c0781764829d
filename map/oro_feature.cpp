/*
 * Carries the common behaviour of map features, which form trees: naming, moving, hit testing, and
 * handing drawing, collecting and searching calls down to the children. Scaling has to come before
 * drawing, because it makes the deferred children and passes the scaling on to them, while the
 * drawing calls read the child list as it stands. The grid position is the lasting one; pixel
 * position and rectangle belong to one scaling and are only shifted along when a feature moves.
 */
#include "map/oro_feature.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <string>

#include "graphics/oro_context.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "map/string_ids.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// Words of the names given to every feature, loaded once: a chart's backdrop has thousands of
// features, and loading and inflecting the same words for each was most of naming them.
const CString& LayerWord() {
  static const CString word = StrLoad(kIdsLayerWord);
  return word;
}

const CString& FeaturesWord() {
  static const CString word = StrPluralFromId(kIdsFeatureWord);
  return word;
}

// The layer's display name without a trailing "layer" (any case), trimmed.
CString LayerStem(const CString& display) {
  CString stem = display;
  // Blanks at the end would hide the word; the Trim at the bottom then drops the blank before it,
  // so "User layer" gives "User".
  stem.TrimRight();
  const CString& word = LayerWord();
  if (stem.GetLength() >= word.GetLength() && stem.Right(word.GetLength()).CompareNoCase(word) == 0) {
    stem = stem.Left(stem.GetLength() - word.GetLength());
  }
  stem.Trim();
  return stem;
}

// "F000000" with its end overwritten by the number, seven characters kept.
CString FeatureNumber(int number) {
  char buffer[16];
  const std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
  // From seven digits on the F is pushed out: 1234567 stands alone and 12345678 keeps its last
  // seven, 2345678.
  if (digits.size() >= 7) return CString(digits.substr(digits.size() - 7));
  // Takes the first characters of the pattern: for 42 these are five, F0000, giving F000042.
  return CString(std::string("F000000", 7 - digits.size()) + digits);
}

}  // namespace

DWORD ROroFeature::NextSerial() {
  // Features are built on the drawing thread as well.
  static std::atomic<DWORD> last{0};
  return ++last;
}

ROroFeature::ROroFeature(ROroLayer* layer, const FGridPoint& position, FObject* owner)
    : FGridEntity(CString(), FScale(1.0)), layer_(layer), position_(position) {
  SetOwner(owner);
  if (layer_) BuildName();
}

ROroFeature::ROroFeature(const ROroFeature* source) : FGridEntity(CString(), FScale(1.0)) {
  // Set before the null test, so a feature built from nothing is linked to itself. Children, owner
  // and feature flags are not taken from a source, and the serial is a new one.
  linkedItem_ = this;
  if (!source) return;
  Id = source->GetId();
  SetName(source->GetName());
  layer_ = source->layer_;
  position_ = source->position_;
  pixelPosition_ = source->pixelPosition_;
  pixelRect_ = source->pixelRect_;
  linkedObject_ = source->linkedObject_;
  linkNumber_ = source->linkNumber_;
  // A source that stood for itself, or for nothing, gives a copy that stands for itself.
  if (source->linkedItem_ && source->linkedItem_ != source) linkedItem_ = source->linkedItem_;
  BuildName();
}

void ROroFeature::BuildName() {
  // A layer names a tile's features alike (a backdrop's place names run to tens of thousands),
  // so the names last made are kept, per thread: features are built on the drawing thread too.
  struct Names {
    int number = 0;
    CString display;
    CString name;
    CString listName;
  };
  thread_local Names last;
  // One more than the layer's present count, so two features built before the count rises get the
  // same number.
  const int number = layer_ ? layer_->GetFeatureCount() + 1 : 1;
  // A layer's display name is its item name; read in place, as a copy per feature showed.
  static const CString noLayer;
  const CString& display = layer_ ? layer_->GetNameRef() : noLayer;
  // The cached number starts at 0 and a real one at 1, so the first call on a thread builds the
  // names.
  if (number != last.number || display != last.display) {
    const CString numberText = FeatureNumber(number);
    last = {number, display, LayerStem(display) + " " + numberText, numberText + " " + FeaturesWord()};
  }
  SetName(last.name);
  children_.GetItem().SetName(last.listName);
}

void ROroFeature::NameAfter(const ROroFeature& source) {
  SetName(source.GetName());
  children_.GetItem().SetName(source.children_.GetItem().GetName());
}

CString ROroFeature::GetCaption() const { return linkedItem_ ? linkedItem_->GetDisplayName() : CString(); }

FGridRect ROroFeature::GetBounds() const {
  ROroWindow* window = layer_ ? layer_->GetWindow() : nullptr;
  const ROroTransform* transform = window ? window->GetMapTransform() : nullptr;
  if (!transform || pixelRect_.IsUndefined()) return FGridRect();
  // The rectangle dates from the last scaling but goes through the window's present transform, so
  // the bounds hold only while the two agree.
  FGridRect bounds(transform->PixelToGrid(pixelRect_.TopLeft()), transform->PixelToGrid(pixelRect_.BottomRight()));
  return bounds;
}

void ROroFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  ProvideChildren();
  ForEachFeature(children_, [&](ROroFeature* child) { child->ScaleFeature(context, area); });
}

void ROroFeature::Draw(ROroContext* context, const FRect& pixels) {
  ForEachFeature(children_, [&](ROroFeature* child) { child->Draw(context, pixels); });
}

void ROroFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  ForEachFeature(children_, [&](ROroFeature* child) { child->DrawSelected(context, pixels); });
}

int ROroFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  int result = 0;
  ForEachFeature(children_, [&](ROroFeature* child) { result |= child->DrawShading(context, pixels); });
  return result;
}

BOOL ROroFeature::IsInView(ROroContext* context) const {
  (void)context;
  return !pixelPosition_.IsUndefined();
}

LONG ROroFeature::HitDistance(const FPoint& pixel) const { return HitDistanceFor(pixelPosition_, pixelRect_, pixel); }

LONG ROroFeature::HitDistanceFor(const FPoint& position, const FRect& rect, const FPoint& pixel) {
  if (position.IsUndefined() || rect.IsUndefined()) return -1;
  if (pixel.x < rect.left || pixel.x >= rect.right || pixel.y < rect.top || pixel.y >= rect.bottom) return -1;
  const LONGLONG dx = pixel.x - position.x;
  const LONGLONG dy = pixel.y - position.y;
  // Worked out in 64 bits: 3 across and 4 down gives 25, but 50000 across gives 2500000000, which
  // is over the limit of a LONG and is capped.
  const LONGLONG squared = dx * dx + dy * dy;
  return squared > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(squared);
}

BOOL ROroFeature::MoveTo(ROroContext* context, const FGridPoint& point) {
  if (!context || point.IsUndefined() || point == position_) return FALSE;
  position_ = point;
  // The old pixel position is needed for the shift: going from (100, 50) to (110, 45) moves the
  // rectangle by (10, -5). Without a defined old position the rectangle stays, and children are
  // not moved here at all.
  const FPoint old = pixelPosition_;
  pixelPosition_ = context->GridToPixel(point);
  if (!pixelPosition_.IsUndefined() && !old.IsUndefined() && !pixelRect_.IsUndefined()) {
    pixelRect_.OffsetBy(pixelPosition_.Minus(old));
  }
  return TRUE;
}

BOOL ROroFeature::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  if (!context) return FALSE;
  const FGridPoint point = context->PixelToGrid(pixel);
  if (point.IsUndefined() || point == position_) return FALSE;
  position_ = point;
  if (pixelPosition_.IsUndefined()) pixelPosition_ = pixelRect_.Centre();
  if (!pixelPosition_.IsUndefined()) {
    const FPoint shift = pixel.Minus(pixelPosition_);
    // The pointer's own pixel is stored, not the grid point converted back, so no rounding shows
    // under the pointer.
    pixelPosition_ = pixel;
    if (!pixelRect_.IsUndefined()) pixelRect_.OffsetBy(shift);
  }
  return TRUE;
}

CString ROroFeature::Dump(const CString& detail) {
  const auto object = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(linkedObject_));
  ProvideChildren();
  const CString links = StrJoin(StrDescribeItem(linkedItem_), StrTraceHex(object), StrTraceLong(linkNumber_));
  WriteTraceLine(StrJoin(StrLoad(kIdsFeatureWord) + ":", StrJoin(Describe(), StrDescribePointerList(&children_)),
                         StrJoin(StrTraceInt(CountFeatures()), links)));
  return detail;
}

// Keeps plain pointers and owns neither, so both must outlive the feature or be cleared with
// ClearLinks.
void ROroFeature::SetLinks(FItem* item, void* object, LONG number) {
  linkedItem_ = item;
  linkedObject_ = object;
  linkNumber_ = number;
}

int ROroFeature::ClearLinks() {
  SetLinks(nullptr, nullptr, 0);
  return 0;
}

void ROroFeature::CollectFeaturesWithId(FFeatureList& list, LONG id) {
  ForEachFeature(children_, [&](ROroFeature* child) { child->CollectFeaturesWithId(list, id); });
}

BOOL ROroFeature::CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts) {
  BOOL found = FALSE;
  ForEachFeature(children_, [&](ROroFeature* child) { found |= child->CollectFeaturesOfEntity(list, entity, withParts); });
  return found;
}

int ROroFeature::SetFeatureFlags(DWORD value, DWORD mask) {
  // Bits outside the mask survive: 0x10003 with value 5 and mask 0xFFFF becomes 0x10005.
  featureFlags_ = (featureFlags_ & ~mask) | (value & mask);
  return 0;
}

void ROroFeature::CollectLinkedItems(FPointerList& items, BOOL deep) const {
  if (linkedItem_) items.AddTail(linkedItem_);
  if (deep) ProvideChildren();
  if (deep) ForEachFeature(children_, [&](ROroFeature* child) { child->CollectLinkedItems(items, TRUE); });
}

void ROroFeature::AddChildFeature(ROroContext* context, ROroFeature* child) {
  if (!child) return;
  ProvideChildren();
  children_.Append(child);
  // Scaled at once for the whole area of the context, so the child need not wait for the next
  // scaling of the tree to be drawn or hit.
  if (context) child->ScaleFeature(context, context->GetGridRect());
}

void ROroFeature::AppendChild(ROroFeature* child) {
  if (!child) return;
  ProvideChildren();
  children_.Append(child);
}

BOOL ROroFeature::IsSelected(BOOL deep) const {
  if (!layer_) return FALSE;
  const FFeatureList& selection = layer_->GetSelection();
  if (selection.FindFeature(this)) return TRUE;
  if (!deep) return FALSE;
  BOOL found = FALSE;
  ForEachFeature(children_, [&](ROroFeature* child) { found = found || child->IsSelected(TRUE); });
  return found;
}

void ROroFeature::CollectDescendants(FFeatureList& list) const {
  ProvideChildren();
  // Two walks put the direct children ahead of anything deeper: with children B and C, and D below
  // B, the order is B, C, D.
  ForEachFeature(children_, [&](ROroFeature* child) { list.Append(child); });
  ForEachFeature(children_, [&](ROroFeature* child) { child->CollectDescendants(list); });
}

ROroFeature* ROroFeature::FindInTree(const ROroFeature* feature) {
  // Only addresses are compared and the argument is never read, so it may point to a feature that
  // is gone.
  if (feature == this) return this;
  ROroFeature* found = nullptr;
  ForEachFeature(children_, [&](ROroFeature* child) {
    if (!found) found = child->FindInTree(feature);
  });
  return found;
}

ROroFeature* ROroFeature::FindLinkedObject(const void* object) {
  // A null argument matches the first feature without a linked object.
  if (linkedObject_ == object) return this;
  ProvideChildren();
  ROroFeature* found = nullptr;
  ForEachFeature(children_, [&](ROroFeature* child) {
    if (!found) found = child->FindLinkedObject(object);
  });
  return found;
}

int ROroFeature::CountFeatures() const {
  int count = 1;
  ProvideChildren();
  ForEachFeature(children_, [&](ROroFeature* child) { count += child->CountFeatures(); });
  return count;
}

ROroFeature* ROroFeature::HitTestTree(LONG& best, const FPoint& pixel) {
  // Closes the whole tree below to hits, not just this feature.
  if (IsPassive()) return nullptr;
  ROroFeature* result = nullptr;
  // Most features of a flight are leaves: no walk for them.
  if (!children_.IsEmpty()) {
    ForEachFeature(children_, [&](ROroFeature* child) {
      if (ROroFeature* hit = child->HitTestTree(best, pixel)) result = hit;
    });
  }
  const LONG distance = HitDistance(pixel);
  // A negative best means no hit so far. On equal distances the earlier one stays, so a child
  // beats its parent: with best 25 from a child, a parent at 25 is passed over and one at 16 takes
  // the hit.
  if (distance >= 0 && (distance < best || best < 0)) {
    best = distance;
    result = this;
  }
  return result;
}
