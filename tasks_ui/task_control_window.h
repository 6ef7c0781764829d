#pragma once
// FTaskControlWindow: the small map of a zone or finish-line dialog. It shows the edited point
// with the points beside it (a vertex task of its own) on a task layer, and over them the zone
// the dialog holds now, which the window owns until the dialog takes it.
#include <memory>

#include "map/oro_window.h"

class FDialog;
class FTask;
class FTaskControl;
class FVertexTask;

class FTaskControlWindow : public ROroWindow {
 public:
  // Context flags 0x10 and 0x8: the narrow widths and every point's zone.
  static constexpr DWORD kWindowKind = 6;

  FTaskControlWindow();
  ~FTaskControlWindow() override;

  // Over the dialog's item (which it hides): the point and its neighbours on a task layer,
  // the view a square about the point, 10 km across the start, 4 km the finish, 20 km a turn
  // point (half widths). 0 when the vertex task cannot be made or has fewer than two points.
  BOOL Create(FDialog* dialog, int controlId, const FTask* task, int index);
  // The zone shown from now on; the one shown before is deleted.
  void SetZone(std::unique_ptr<FTaskControl> zone);
  // The zone shown, handed over; the window shows none then.
  std::unique_ptr<FTaskControl> TakeZone();
  FTaskControl* GetZone() const { return zone_.get(); }
  FVertexTask* GetVertexTask() const { return vertexTask_.get(); }

 private:
  std::unique_ptr<FVertexTask> vertexTask_;
  std::unique_ptr<FTaskControl> zone_;
};
