// The main frame's free client area: the part of the MDI client that the docked frames leave
// along the right, left and bottom edges. Nothing docks at the top.
#include <vector>

#include "foundation/range_list.h"
#include "platform/mfc/wnd.h"
#include "shell/main_frame.h"
#include "ui/window_helpers.h"

namespace {

// An edge not settled; any coordinate beyond plus or minus this limit means the edge is open.
constexpr LONG kUnsettled = -147483648;
constexpr LONG kSettledLimit = 147483647;
// A strip along an edge counts as free when it leaves at least this much.
constexpr LONG kStrip = 16;

using Frames = std::vector<FRect>;

bool Meets(const FRect& a, const FRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the strip across [low, high] leaves a range of at least kStrip free along the edge
// (the client's extent along, less every frame that reaches into the strip).
bool IsStripFree(const Frames& frames, const FIntegerRange& along, LONG low, LONG high, bool vertical) {
  FIntegerRangeList free;
  free.AddCopy(along);
  const FIntegerRange strip(low, high);
  for (const FRect& frame : frames) {
    const FIntegerRange across = vertical ? frame.GetXSpan() : frame.GetYSpan();
    if (across.Overlaps(strip)) free.SubtractRange(vertical ? frame.GetYSpan() : frame.GetXSpan());
  }
  const FIntegerRange longest = free.GetLongest();
  return !longest.IsUndefined() && longest.GetHighInt() - longest.GetLowInt() > kStrip - 1;
}

// Takes out of the list the frame meeting the client that the choice prefers (frames that do
// not meet the client go too); false when none qualifies.
template <class Better>
bool TakeFrame(Frames& frames, const FRect& client, Better better, FRect* taken) {
  std::erase_if(frames, [&client](const FRect& frame) { return !Meets(frame, client); });
  auto best = frames.end();
  for (auto it = frames.begin(); it != frames.end(); ++it) {
    if (better(*it, best == frames.end() ? nullptr : &*best)) best = it;
  }
  if (best == frames.end()) return false;
  *taken = *best;
  frames.erase(best);
  return true;
}

// Walks an edge inward from *at while goOn holds: the first coordinate whose strip is free, else
// (when no frame is left to step over) kUnsettled. *at is left at the last coordinate tried.
template <class GoOn, class IsFree, class Better, class EdgeOf>
LONG SettleEdge(Frames frames, const FRect& client, LONG* at, GoOn goOn, IsFree isFree, Better better, EdgeOf edgeOf) {
  FRect taken;
  while (goOn(*at)) {
    if (isFree(frames, *at)) return *at;
    if (!TakeFrame(frames, client, better, &taken)) break;
    *at = edgeOf(taken);
  }
  return kUnsettled;
}

}  // namespace

FRect FMainFrame::GetFreeClientRect() const {
  const FRect client = GetClientRectOrUndefined(m_hWndMDIClient);
  if (client.IsUndefined()) return client;
  Frames all;
  const auto auxiliary = GetAuxiliaryFrames();
  for (POSITION pos = auxiliary->GetHeadPosition(); pos;) {
    const CWnd* window = FWndList::WindowOf(auxiliary->GetNext(pos));
    const FRect rect = GetWindowRectRelativeTo(window->GetSafeHwnd(), m_hWndMDIClient);
    if (!rect.IsUndefined()) all.push_back(rect);
  }
  FRect free(0, 0, kUnsettled, kUnsettled);
  const FIntegerRange height = client.GetYSpan();
  const FIntegerRange width = client.GetXSpan();

  LONG x = client.right;
  free.right = SettleEdge(
      all, client, &x, [](LONG at) { return at > kStrip; },
      [&height](const Frames& frames, LONG at) { return IsStripFree(frames, height, at - kStrip, at, true); },
      [](const FRect& f, const FRect* best) { return f.left > 0 && (!best || f.left > best->left); },
      [](const FRect& f) { return f.left; });

  const LONG rightmost = x;
  const LONG limit = client.right;
  LONG left = client.left;
  const LONG settledLeft = SettleEdge(
      all, client, &left, [rightmost](LONG at) { return rightmost - at > kStrip; },
      [&height](const Frames& frames, LONG at) { return IsStripFree(frames, height, at, at + kStrip, true); },
      [limit](const FRect& f, const FRect* best) { return f.right < limit && (!best || f.right < best->right); },
      [](const FRect& f) { return f.right; });
  if (settledLeft != kUnsettled) free.left = settledLeft;

  LONG y = client.bottom;
  free.bottom = SettleEdge(
      all, client, &y, [](LONG at) { return at > kStrip; },
      [&width](const Frames& frames, LONG at) { return IsStripFree(frames, width, at - kStrip, at, false); },
      [](const FRect& f, const FRect* best) { return f.top > 0 && (!best || f.top > best->top); },
      [](const FRect& f) { return f.top; });

  for (LONG coordinate : {free.left, free.top, free.right, free.bottom}) {
    if (coordinate < -kSettledLimit || coordinate > kSettledLimit) return client;
  }
  return free;
}
