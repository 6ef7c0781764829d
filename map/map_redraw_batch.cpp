#include "map/map_redraw_batch.h"

#include <algorithm>
#include <vector>

#include "map/oro_window.h"

namespace {

// What a window's requests asked for: a full drawing now wins over a quick one, and a request
// without a quality (quick now, full later) over a quick one alone; the drawing may be abandoned
// only when every request allowed it.
struct Owed {
  ROroWindow* window;
  DWORD flags;
  bool full;
  bool plain;
  bool abandonable;
};

// Map windows are told of changes on the thread of the windows only.
thread_local int held = 0;
thread_local std::vector<Owed> owed;

DWORD Combined(const Owed& request) {
  DWORD rest = request.flags & ~(ROroWindow::kRedrawQuick | ROroWindow::kRedrawFull);
  if (!request.abandonable) rest &= ~ROroWindow::kRedrawAbandonable;
  if (request.full) return rest | ROroWindow::kRedrawFull;
  return request.plain ? rest : rest | ROroWindow::kRedrawQuick;
}

}  // namespace

FMapRedrawBatch::FMapRedrawBatch() { ++held; }

FMapRedrawBatch::~FMapRedrawBatch() {
  if (--held > 0) return;
  // Taken first: a window's drawing may ask for more, drawn at once now that no batch is held.
  const std::vector<Owed> due = std::move(owed);
  owed.clear();
  for (const Owed& request : due) request.window->RedrawPaint(Combined(request));
}

bool FMapRedrawBatch::Hold(ROroWindow* window, DWORD flags) {
  if (held == 0) return false;
  const bool full = (flags & ROroWindow::kRedrawFull) != 0;
  const bool plain = !(flags & (ROroWindow::kRedrawQuick | ROroWindow::kRedrawFull));
  const bool abandonable = (flags & ROroWindow::kRedrawAbandonable) != 0;
  const auto at = std::find_if(owed.begin(), owed.end(), [window](const Owed& o) { return o.window == window; });
  if (at == owed.end()) {
    owed.push_back({window, flags, full, plain, abandonable});
  } else {
    at->flags |= flags;
    at->full = at->full || full;
    at->plain = at->plain || plain;
    at->abandonable = at->abandonable && abandonable;
  }
  return true;
}

void FMapRedrawBatch::Forget(const ROroWindow* window) {
  std::erase_if(owed, [window](const Owed& o) { return o.window == window; });
}
