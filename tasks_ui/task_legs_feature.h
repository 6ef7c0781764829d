#pragma once
// FTaskLegsFeature: a task's legs on the task layer, the task's outline drawn as one two-tone
// polyline. With the Inspect tool an FTaskInspectLabel follows the pointer along the legs,
// naming the leg under it by its title ("A-B"); a click keeps that label as a clicked label
// (a child of the legs) until the next click, the dialog-closed hint or a build. The legs also
// decide whether the pointer is at the point the new-task dialog edits.
#include <memory>

#include "map/drawing_feature.h"
#include "map/symbol_feature.h"

class FTask;
class FTaskEntry;

class FTaskInspectLabel : public FLabelFeature {
 public:
  // A free label at the point titled with the entry's leg title; empty without an entry.
  FTaskInspectLabel(ROroLayer* layer, const FGridPoint& position, FTaskEntry* entry);
  FTaskEntry* GetEntry() const { return entry_; }
  // The entry's index in its task; 0 without an entry.
  LONG GetEntryIndex() const { return index_; }

 private:
  FTaskEntry* entry_;
  LONG index_;
};

class FTaskLegsFeature : public FDrawingFeature {
 public:
  // The pointer is at a leg within this many pixels.
  static constexpr double kPointerPixels = 5;

  FTaskLegsFeature(ROroLayer* layer, FTask* task);
  ~FTaskLegsFeature() override;

  FTask* GetTask() const { return task_; }
  // The legs in the context's colours, widths, alphas and styles.
  void Draw(ROroContext* context, const FRect& pixels) override;

  // The inspect label moved to the leg under the pointer (dropped off the legs); whether it
  // changed.
  BOOL UpdateInspectLabel(ROroContext* context, const FPoint& pixel);
  // The inspect label drawn highlighted; whether there is one.
  BOOL DrawInspectLabel(ROroContext* context);
  FTaskInspectLabel* GetInspectLabel() const { return inspectLabel_.get(); }
  // Whether there was one.
  BOOL DropInspectLabel();
  // The clicked labels replaced by the label of the leg under the pointer; that label, or null
  // off the legs (the map then repaints the labels away).
  FTaskInspectLabel* TakeClick(ROroContext* context, const FPoint& pixel);
  // Whether there were any.
  BOOL ClearClicked();
  BOOL HasClicked() const { return GetChildFeatures().GetCount() > 0; }
  // Whether the pointer is at the place the new-task dialog edits, given the indices of the
  // point before it, of the point replaced (-1 past the last) and of the point after (-1 none).
  BOOL HitVertex(ROroContext* context, const FPoint& pixel, int previous, int current, int next) const;

  // The pointer tolerance in whole grid units.
  static double Tolerance(const ROroContext* context);
  // The point on the leg nearest to the grid point within the tolerance, named by the leg's
  // outline command index; undefined when none is.
  FGridPoint FindNearestLeg(const FGridPoint& point, double tolerance) const;

 private:
  FTask* task_;
  std::unique_ptr<FTaskInspectLabel> inspectLabel_;
};
