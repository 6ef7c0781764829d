/*
 * Draws a task's outline and finds the leg the pointer is on. A pointer pixel goes through the
 * context to a grid point, FindNearestLeg searches the outline's commands for it, and the number
 * in the name of the point found selects the task entry that titles a label. The hover label lives
 * in inspectLabel_; TakeClick moves it into children_, where it stays until ClearClicked empties
 * that list. HitVertex shares the search and the tolerance but changes neither label.
 */
#include "tasks_ui/task_legs_feature.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shapes/drawing_entity.h"
#include "foundation/ularge.h"
#include "graphics/oro_context.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_layer.h"

namespace {

// A leg is titled by the entry at its end, hence the + 1: in a task A, B, C the leg with index 0
// gives entry 1, titled "A-B".
FTaskEntry* NamedEntry(FTask* task, int legIndex) { return task ? task->GetEntry(legIndex + 1) : nullptr; }

// strtol returns 0 for a name without leading digits, so such a point counts as leg 0.
int LegIndexOf(const FGridPoint& point) { return static_cast<int>(std::strtol(point.GetName().GetString(), nullptr, 10)); }

}  // namespace

FTaskInspectLabel::FTaskInspectLabel(ROroLayer* layer, const FGridPoint& position, FTaskEntry* entry)
    : FLabelFeature(layer, position, entry ? entry->GetLegTitle() : CString()),
      entry_(entry),
      index_(entry ? std::max(entry->GetIndex(), 0) : 0) {}

FTaskLegsFeature::FTaskLegsFeature(ROroLayer* layer, FTask* task)
    : FDrawingFeature(layer, task ? const_cast<FDrawingEntity*>(&task->GetOutline()) : nullptr), task_(task) {}

FTaskLegsFeature::~FTaskLegsFeature() = default;

void FTaskLegsFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetEntity()) return;
  DrawLines(context, nullptr);
}

double FTaskLegsFeature::Tolerance(const ROroContext* context) {
  if (!context) return 0;
  // Rounding down can leave nothing: at 0.3 metres per pixel 5 * 0.3 = 1.5 gives 1, and below 0.2
  // the tolerance is 0.
  return std::floor(kPointerPixels * context->GetMetresPerPixelY());
}

FGridPoint FTaskLegsFeature::FindNearestLeg(const FGridPoint& point, double tolerance) const {
  const FCommandList* commands = GetCommandList();
  if (!commands || point.IsUndefined()) return FGridPoint();
  return commands->FindNearestPoint(point, tolerance);
}

BOOL FTaskLegsFeature::DropInspectLabel() {
  const BOOL had = inspectLabel_ != nullptr;
  inspectLabel_.reset();
  return had;
}

BOOL FTaskLegsFeature::UpdateInspectLabel(ROroContext* context, const FPoint& pixel) {
  if (!context || pixel.IsUndefined() || !GetCommandList()) return DropInspectLabel();
  const FGridPoint found = FindNearestLeg(context->PixelToGrid(pixel), Tolerance(context));
  if (found.IsUndefined()) return DropInspectLabel();
  // The label's position is built from the coordinates alone; the leg number stays in the name of
  // found and is read from there.
  const FGridPoint at(found.GetX(), found.GetY());
  if (inspectLabel_ && inspectLabel_->GetPosition() == at) return FALSE;
  // The assignment destroys the previous label, so a pointer taken from GetInspectLabel must not
  // be kept across pointer moves.
  inspectLabel_ = std::make_unique<FTaskInspectLabel>(GetLayer(), at, NamedEntry(task_, LegIndexOf(found)));
  inspectLabel_->ScaleFeature(context, context->GetGridRect());
  return TRUE;
}

BOOL FTaskLegsFeature::DrawInspectLabel(ROroContext* context) {
  if (!inspectLabel_ || !context) return FALSE;
  context->PushModifiedFlags(kContextHighlighted, 1);
  inspectLabel_->DrawHighlighted(context);
  context->PopFlags();
  return TRUE;
}

BOOL FTaskLegsFeature::ClearClicked() {
  const BOOL had = HasClicked();
  children_.RemoveAll();
  return had;
}

FTaskInspectLabel* FTaskLegsFeature::TakeClick(ROroContext* context, const FPoint& pixel) {
  if (!context || pixel.IsUndefined()) {
    DropInspectLabel();
    return nullptr;
  }
  // The old clicked labels go before the search, so a click off the legs removes them too.
  const BOOL hadClicked = ClearClicked();
  UpdateInspectLabel(context, pixel);
  // release() leaves inspectLabel_ null, so the next pointer move builds a new hover label even at
  // the same spot.
  if (inspectLabel_) AppendChild(inspectLabel_.release());
  // A repaint is posted only when labels were removed and none took their place.
  if (hadClicked && !HasClicked()) {
    if (ROroWindow* window = GetLayer() ? GetLayer()->GetWindow() : nullptr) {
      if (window->GetSafeHwnd()) window->PostMessage(WM_MAP_REDRAW, 0, FTaskLayer::kLayerId);
    }
  }
  return dynamic_cast<FTaskInspectLabel*>(children_.GetFeatureAt(0));
}

// With current and next both -1 only the task's last point counts, with both 0 only its first.
// Otherwise the pointer must be on a leg beside the edited point: for B in A, B, C (previous 0,
// current 1, next 2) leg 0 matches previous and leg 1 matches current.
BOOL FTaskLegsFeature::HitVertex(ROroContext* context, const FPoint& pixel, int previous, int current, int next) const {
  if (!context || pixel.IsUndefined() || !task_ || task_->GetPointCount() == 0) return FALSE;
  const FGridPoint g = context->PixelToGrid(pixel);
  const double t = Tolerance(context);
  if (current == -1 && next == -1) return g.IsWithin(task_->GetGridPoint(task_->GetPointCount() - 1), t);
  BOOL result = g.IsWithin(task_->GetGridPoint(0), t);
  if (current == 0 && next == 0) return result;
  if (current < 0 || !GetCommandList()) return FALSE;
  const FGridPoint found = FindNearestLeg(g, t);
  if (found.IsUndefined()) return FALSE;
  const int d = LegIndexOf(found);
  return (current == d && next >= 0) || (previous == d && previous >= 0);
}
