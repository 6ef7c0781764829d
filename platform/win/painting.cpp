#include "platform/win/painting.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/rect_functions.h"
#include "platform/core/vector_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/region.h"
#include "platform/sys/threads.h"
#include "platform/win/control_base.h"
#include "platform/win/message_queue.h"
#include "platform/win/sliding_rows.h"
#include "platform/win/system_metrics.h"
#include "platform/win/thread_contract.h"
#include "platform/win/window.h"

namespace platform {

namespace {

using gdi::Region;

constexpr int kPaintPriority = 0;  // before timers

bool Within(const RECT& r, const RECT& box) {
  return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
}

struct PaintState {
  DWORD thread = 0;
  bool erase = false;
  bool internalPaint = false;
  bool listed_ = false;  // in its thread's list of windows waiting to be painted
  // The backing image, shared with the DCs drawn on it; the window's own thread only.
  std::shared_ptr<gdi::SharedImage> surface = std::make_shared<gdi::SharedImage>();
  SlidingRows sliding_;  // the image's, on the window's own thread
  // What paints left undrawn because the children covered it: owed a paint once it shows.
  Region covered_;

  bool HasWork() const { return !gathered_.empty() || !update_.IsEmpty() || internalPaint; }
  // The update region (client coordinates), with the rectangles gathered since it was last
  // read combined into it at once.
  Region& Update() {
    if (!gathered_.empty()) {
      update_ = update_.Combined(Region::FromRects(gathered_), RGN_OR);
      gathered_.clear();
    }
    return update_;
  }
  // Adds a rectangle (inside the client area, not empty) without combining it yet.
  void Gather(const RECT& r) { gathered_.push_back(r); }
  // Whether the update region lies inside the rectangle: taking that rectangle out empties it,
  // keeping it only leaves it as it is, neither needs combining.
  bool Inside(const RECT& box) const {
    if (!update_.IsEmpty() && !Within(update_.Box(), box)) return false;
    return std::all_of(gathered_.begin(), gathered_.end(), [&](const RECT& r) { return Within(r, box); });
  }
  void Clear() {
    update_ = Region();
    gathered_.clear();
  }
  void Remove(const Region& part) {
    if (part.IsRectangle() && Inside(part.Box())) {
      update_ = Region();
      gathered_.clear();
    } else {
      update_ = Update().Combined(part, RGN_DIFF);
    }
  }

 private:
  Region update_;
  std::vector<RECT> gathered_;
};

// A change of the update region asked from another thread, carried out on the window's own.
struct ForeignRequest {
  HWND hwnd = nullptr;
  std::optional<Region> region;
  std::optional<RECT> rect;
  UINT flags = 0;
};

// The update state of every window that has one. The lock guards the map, the update fields,
// the lists of windows waiting to be painted and the requests of other threads; a window's
// image is touched on its thread only.
struct Painting {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<PaintState>> states;
  std::unordered_map<DWORD, std::vector<HWND>> waiting;  // by thread, in order of invalidation
  std::unordered_map<DWORD, std::vector<ForeignRequest>> foreign;  // by the window's thread
  // The state found last: a run of calls on one window skips the map.
  HWND lastWindow_ = nullptr;
  PaintState* lastState_ = nullptr;
};

Painting& ThePainting() {
  static Painting painting;
  return painting;
}

bool HasBackingImage(const Window& w) { return w.hasBackingImage; }

PaintState& StateLocked(Painting& p, HWND hwnd, DWORD thread) {
  if (p.lastWindow_ == hwnd) return *p.lastState_;
  auto& slot = p.states[hwnd];
  if (!slot) {
    slot = std::make_unique<PaintState>();
    slot->thread = thread;
  }
  p.lastWindow_ = hwnd;
  p.lastState_ = slot.get();
  return *slot;
}

// Keeps the window in its thread's list of windows to paint; true when it joined the list.
bool NoteWaitingLocked(Painting& p, HWND hwnd, PaintState& s) {
  const bool work = s.HasWork();
  if (work == s.listed_) return false;
  auto& list = p.waiting[s.thread];
  if (work) {
    list.push_back(hwnd);
  } else {
    std::erase(list, hwnd);
  }
  s.listed_ = work;
  return work;
}

Region ClientRegion(const Window& w) {
  SIZE size = ClientSize(w);
  return Region::FromRect(0, 0, size.cx, size.cy);
}

// Shows a part of the client area again through the window's widget.
void UpdateWidget(const Window& w, const RECT& box) {
  RECT client = ClientAreaInWidget(w);
  w.widget->update(QRect(box.left + client.left, box.top + client.top, box.right - box.left, box.bottom - box.top));
}

Region RegionOf(HRGN region) {
  auto object = gdi::ObjectTable::Instance().FindAs<gdi::RegionObject>(region, OBJ_REGION);
  return object ? object->region : Region();
}

HRGN NewRegion(Region region) {
  return static_cast<HRGN>(gdi::ObjectTable::Instance().Add(std::make_shared<gdi::RegionObject>(std::move(region))));
}

// The calling thread's source of WM_PAINT: a visible window with something to update, a parent
// before its children.
class PaintSource : public IdleMessageSource {
 public:
  bool Take(MSG* msg, HWND filter, UINT min, UINT max, bool) override {
    if (!((min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max))) return false;
    std::vector<HWND> waiting;
    {
      Painting& p = ThePainting();
      std::lock_guard lock(p.mutex);
      auto it = p.waiting.find(GetCurrentThreadId());
      if (it == p.waiting.end()) return false;
      waiting = it->second;
    }
    for (HWND hwnd : waiting) {
      if (!IsWindowVisible(hwnd)) continue;
      HWND chosen = hwnd;
      for (HWND up = GetParent(hwnd); up && (GetWindowLong(chosen, GWL_STYLE) & WS_CHILD); up = GetParent(up)) {
        if (std::find(waiting.begin(), waiting.end(), up) != waiting.end()) chosen = up;
        if (!(GetWindowLong(up, GWL_STYLE) & WS_CHILD)) break;
      }
      if (filter && filter != chosen) {
        if (filter != hwnd) continue;
        chosen = hwnd;
      }
      *msg = MSG();
      msg->hwnd = chosen;
      msg->message = WM_PAINT;
      msg->time = GetTickCount();
      return true;
    }
    return false;
  }
};

void EnsureSource() {
  thread_local std::unique_ptr<PaintSource> source;
  if (source) return;
  source = std::make_unique<PaintSource>();
  AddIdleMessageSource(source.get(), kPaintPriority);
}

// A part of the client area: a region, a rectangle, or (both null) all of it.
struct Area {
  const Region* region = nullptr;
  const RECT* rect = nullptr;
};

// Adds or removes area (client coordinates) in the window's update region. A rectangle to add
// is only gathered: the region is made from many at once when it is read.
void Change(Window& w, Area area, UINT flags) {
  const HWND hwnd = w.handle;
  const DWORD thread = w.thread;
  SIZE size = ClientSize(w);
  const RECT clientRect{0, 0, size.cx, size.cy};
  RECT gathered{};
  const bool byRect = !area.region && (flags & (RDW_INVALIDATE | RDW_VALIDATE)) == RDW_INVALIDATE;
  Region part;
  if (byRect) {
    IntersectRect(&gathered, area.rect ? area.rect : &clientRect, &clientRect);
  } else {
    Region client = Region::FromRect(clientRect);
    part = area.region ? area.region->Intersected(client)
                       : (area.rect ? Region::FromRect(*area.rect).Intersected(client) : client);
  }
  const bool nothing = byRect ? IsRectEmpty(&gathered) != FALSE : part.IsEmpty();
  bool joined;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    PaintState& s = StateLocked(p, hwnd, thread);
    if (flags & RDW_INVALIDATE) {
      if (byRect) {
        if (!nothing) s.Gather(gathered);
      } else {
        s.Update() = s.Update().Combined(part, RGN_OR);
      }
      if (flags & RDW_ERASE) s.erase = s.erase || !nothing;
    }
    if (flags & RDW_INTERNALPAINT) s.internalPaint = true;
    if (flags & RDW_VALIDATE) {
      // The whole window: nothing stays, not even what lay in a client area since shrunk.
      if (area.rect || area.region) {
        s.Remove(part);
      } else {
        s.Clear();
      }
      if (s.Update().IsEmpty()) s.erase = false;
    }
    if (flags & RDW_NOERASE) s.erase = false;
    if (flags & RDW_NOINTERNALPAINT) s.internalPaint = false;
    joined = NoteWaitingLocked(p, hwnd, s);
  }
  EnsureSource();
  // A standard control paints itself through Qt.
  if ((flags & RDW_INVALIDATE) && !w.hasBackingImage && w.widget && !nothing) {
    UpdateWidget(w, byRect ? gathered : part.Box());
  }
  // A window already waiting to be painted needs no new wake.
  if (joined || (flags & RDW_INTERNALPAINT)) WakeMessageQueue(thread);
}

bool IncludesChildren(DWORD style, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  if (flags & RDW_NOCHILDREN) return false;
  return !(style & WS_CLIPCHILDREN);
}

void ChangeTree(Window& w, Area area, UINT flags) {
  Change(w, area, flags);
  if (!IncludesChildren(w.style, flags) || w.children.empty()) return;
  const HWND hwnd = w.handle;
  std::vector<HWND> children = w.children;
  for (HWND child : children) {
    Window* c = FindWindowObject(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd, &origin, 1);
    if (area.region) {
      Region moved = *area.region;
      moved.Offset(-origin.x, -origin.y);
      ChangeTree(*c, Area{&moved, nullptr}, flags);
    } else if (area.rect) {
      RECT moved = *area.rect;
      OffsetRect(&moved, -origin.x, -origin.y);
      ChangeTree(*c, Area{nullptr, &moved}, flags);
    } else {
      ChangeTree(*c, Area{}, flags);
    }
  }
}

void UpdateTree(HWND hwnd, UINT flags, bool children) {
  UpdateWindow(hwnd);
  if (!children) return;
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  std::vector<HWND> list = w->children;
  for (HWND child : list) {
    if (IsWindow(child)) UpdateTree(child, flags, IncludesChildren(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), flags));
  }
}

// The backing image of a window of the calling thread at its client size, made when first
// needed; null for a standard control or another thread's window.
std::shared_ptr<gdi::SharedImage> SurfaceOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  Window* w = FindWindowObject(hwnd);
  if (!w || !HasBackingImage(*w)) return nullptr;
  Painting& p = ThePainting();
  std::shared_ptr<gdi::SharedImage> surface;
  {
    std::lock_guard lock(p.mutex);
    surface = StateLocked(p, hwnd, w->thread).surface;
  }
  SIZE size = ClientSize(*w);
  QSize want(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
  QImage& current = surface->image;
  if (current.size() != want) {
    QImage image(want, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    if (!current.isNull()) {
      QPainter painter(&image);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(0, 0, current);
    }
    current = image;  // the same object: DCs on it stay valid
    SettleVectorState();
  }
  return surface;
}

// Whether the window's visible children cover the whole area (client coordinates): what the
// window paints there never shows, their widgets lying over its own.
bool CoveredByChildren(const Window& w, const Region& area) {
  if (area.IsEmpty()) return false;
  Region open = area;
  for (HWND child : w.children) {
    const Window* c = FindWindowObject(child);
    if (!c || !(c->style & WS_VISIBLE) || !c->widget || !c->widget->mask().isEmpty()) continue;
    open = open.Combined(Region::FromRect(c->rect), RGN_DIFF);
    if (open.IsEmpty()) return true;
  }
  return false;
}

// A paint DC for an area the children cover: it draws nowhere (the caller clips it to nothing,
// on an image of one pixel), so the paint makes no window-sized image.
HDC CoveredPaintDC() {
  auto scratch = std::make_shared<gdi::SharedImage>();
  scratch->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
  scratch->image.fill(0xFFFFFFFF);
  return gdi::CreateImageDC(std::move(scratch), {});
}

void OweCoveredPaint(HWND hwnd, const Window& w, const Region& area) {
  Painting& p = ThePainting();
  std::lock_guard lock(p.mutex);
  PaintState& s = StateLocked(p, hwnd, w.thread);
  s.covered_ = s.covered_.Combined(area, RGN_OR);
}

// The part of the area owed a paint that no child covers any more (the widget is asked to show
// it): it is invalidated, so the window paints it now.
void PayCoveredPaint(Window& w, const Region& shown) {
  Region owed;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(w.handle);
    if (it == p.states.end() || it->second->covered_.IsEmpty()) return;
    owed = it->second->covered_.Intersected(shown);
  }
  if (owed.IsEmpty() || CoveredByChildren(w, owed)) return;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(w.handle);
    if (it != p.states.end()) it->second->covered_ = it->second->covered_.Combined(owed, RGN_DIFF);
  }
  Change(w, Area{&owed, nullptr}, RDW_INVALIDATE | RDW_ERASE);
}

QImage* BackingImageOf(HWND hwnd) {
  std::shared_ptr<gdi::SharedImage> surface = SurfaceOf(hwnd);
  return surface ? &surface->image : nullptr;  // the window's state keeps it
}

HDC ImageDC(HWND hwnd, std::shared_ptr<gdi::SharedImage> surface) {
  return gdi::CreateImageDC(std::move(surface), [hwnd](const RECT& r) {
    Window* w = FindWindowObject(hwnd);
    if (w && w->widget) UpdateWidget(*w, r);
  });
}

HDC InformationDC() { return CreateDC("DISPLAY", nullptr, nullptr, nullptr); }

HBRUSH ClassBrush(const Window& w) {
  auto value = reinterpret_cast<std::uintptr_t>(w.classBackground);
  if (value == 0) return nullptr;
  if (value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return w.classBackground;
}

void EraseNow(HWND hwnd) {
  bool erase;
  Region area;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it == p.states.end() || !it->second->erase) return;
    erase = true;
    it->second->erase = false;
    area = it->second->Update();
  }
  if (!erase) return;
  HDC dc = GetDC(hwnd);
  HRGN clip = NewRegion(area);
  gdi::SetDeviceClip(dc, clip);
  DeleteObject(clip);
  SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(hwnd, dc);
}

void Redraw(Window& w, Area area, UINT flags) {
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT | RDW_NOERASE)) {
    ChangeTree(w, area, flags);
  }
  const HWND hwnd = w.handle;
  bool children = IncludesChildren(w.style, flags);
  if (flags & RDW_UPDATENOW) {
    UpdateTree(hwnd, flags, children);
  } else if (flags & RDW_ERASENOW) {
    EraseNow(hwnd);
  }
}

// Carries out on this thread what other threads asked of its windows, in the order asked.
void RunForeignRequests() {
  std::vector<ForeignRequest> requests;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    requests.swap(p.foreign[GetCurrentThreadId()]);
  }
  for (const ForeignRequest& r : requests) {
    Window* w = FindWindowObject(r.hwnd);
    if (!w) continue;
    Redraw(*w, Area{r.region ? &*r.region : nullptr, r.rect ? &*r.rect : nullptr}, r.flags);
  }
}

// A thread that asks faster than the window's thread serves: past this many waiting requests,
// they become one whole invalidation per window (more painting, never less).
constexpr std::size_t kMostForeignRequests = 256;

void CollapseRequests(std::vector<ForeignRequest>& list) {
  std::vector<ForeignRequest> collapsed;
  for (const ForeignRequest& r : list) {
    auto same = std::find_if(collapsed.begin(), collapsed.end(), [&](const ForeignRequest& c) { return c.hwnd == r.hwnd; });
    ForeignRequest& whole = same != collapsed.end() ? *same : collapsed.emplace_back();
    whole.hwnd = r.hwnd;
    whole.flags |= RDW_INVALIDATE | (r.flags & (RDW_ERASE | RDW_ALLCHILDREN | RDW_INTERNALPAINT));
  }
  list = std::move(collapsed);
}

// Hands a request to the window's thread: one piece of work in its queue carries every request
// made until it runs, so a busy thread's queue does not fill with them.
bool HandOver(DWORD thread, ForeignRequest request) {
  bool first;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    std::vector<ForeignRequest>& list = p.foreign[thread];
    first = list.empty();
    if (list.size() >= kMostForeignRequests) CollapseRequests(list);
    list.push_back(std::move(request));
  }
  if (!first) return true;
  if (PostToThread(thread, RunForeignRequests)) return true;
  Painting& p = ThePainting();
  std::lock_guard lock(p.mutex);
  p.foreign.erase(thread);  // the thread has ended
  return false;
}

// Moves the pixels that land in to (from to - (dx, dy)) within the image, row by row in place,
// in the order that never reads a row already written.
void MovePixels(QImage& image, const Region& to, int dx, int dy, SlidingRows& sliding) {
  const std::vector<RECT> rects = to.Rects();
  const int bytes = image.depth() / 8;
  if (rects.size() != 1) {
    // Several rectangles may read each other's destinations: take the source first.
    const RECT box = to.Box();
    const QImage source = image.copy(box.left - dx, box.top - dy, box.right - box.left, box.bottom - box.top);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const RECT& r : rects) {
      painter.drawImage(QPoint(r.left, r.top), source,
                        QRect(r.left - box.left, r.top - box.top, r.right - r.left, r.bottom - r.top));
    }
    return;
  }
  const RECT& r = rects.front();
  const std::size_t length = static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(bytes);
  const bool wholeImage = r.left == std::max(dx, 0) && r.right == image.width() + std::min(dx, 0) &&
                          r.top == std::max(dy, 0) && r.bottom == image.height() + std::min(dy, 0);
  if (wholeImage && sliding.Shift(image, dx, dy)) return;
  const bool wholeRows = dx == 0 && r.left == 0 && r.right == image.width();
  if (wholeRows && static_cast<qsizetype>(length) == image.bytesPerLine()) {
    // Whole rows lie next to each other: one move of the block.
    const std::size_t rows = static_cast<std::size_t>(r.bottom - r.top);
    std::memmove(image.scanLine(r.top), image.constScanLine(r.top - dy), rows * length);
    return;
  }
  auto moveRow = [&](int y) {
    std::memmove(image.scanLine(y) + r.left * bytes, image.constScanLine(y - dy) + (r.left - dx) * bytes, length);
  };
  if (dy > 0) {
    for (int y = r.bottom - 1; y >= r.top; --y) moveRow(y);
  } else {
    for (int y = r.top; y < r.bottom; ++y) moveRow(y);
  }
}

}  // namespace

const QImage* BackingImage(HWND hwnd) { return BackingImageOf(hwnd); }

bool PaintBackingImage(QPainter& painter, HWND hwnd, const QRect& client, const QRegion& asked) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !HasBackingImage(*w)) return false;
  std::vector<RECT> shown;
  for (const QRect& r : asked.intersected(client).translated(-client.topLeft())) {
    shown.push_back(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  PayCoveredPaint(*w, Region::FromRects(shown));
  // Showing the image leaves it as it is: one is made, or sized to the client, only when
  // something draws on it, so a window that is never drawn on (one its children cover) costs
  // no window-sized image. Where none reaches, the white a new image starts with shows.
  std::shared_ptr<gdi::SharedImage> surface;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    if (auto it = p.states.find(hwnd); it != p.states.end()) surface = it->second->surface;
  }
  painter.setClipRect(client);
  QRegion white(client);
  if (surface && !surface->image.isNull()) {
    painter.drawImage(client.topLeft(), surface->image);
    white -= QRect(client.topLeft(), surface->image.size());
  }
  for (const QRect& r : white) painter.fillRect(r, QColor(0xFF, 0xFF, 0xFF));
  return true;
}

namespace detail {

void ClientResized(HWND hwnd, SIZE oldSize, SIZE newSize) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  bool whole = ((w->classStyle & CS_HREDRAW) && oldSize.cx != newSize.cx) ||
               ((w->classStyle & CS_VREDRAW) && oldSize.cy != newSize.cy);
  if (whole) {
    ChangeTree(*w, Area{}, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    return;
  }
  Region uncovered = Region::FromRect(oldSize.cx, 0, newSize.cx, newSize.cy)
                         .Combined(Region::FromRect(0, oldSize.cy, newSize.cx, newSize.cy), RGN_OR);
  if (!uncovered.IsEmpty()) Change(*w, Area{&uncovered, nullptr}, RDW_INVALIDATE | RDW_ERASE);
}

void WindowShown(HWND hwnd) {
  if (Window* w = FindWindowObject(hwnd)) ChangeTree(*w, Area{}, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ForgetPainting(HWND hwnd) {
  Painting& p = ThePainting();
  std::unique_ptr<PaintState> gone;
  std::lock_guard lock(p.mutex);
  auto it = p.states.find(hwnd);
  if (it == p.states.end()) return;
  if (p.lastWindow_ == hwnd) p.lastWindow_ = nullptr;
  std::erase(p.waiting[it->second->thread], hwnd);
  gone = std::move(it->second);
  p.states.erase(it);
  // DCs still held on the image draw nothing from now on.
  gone->surface->gone.store(true, std::memory_order_release);
}

LRESULT DefaultPaintMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = ClassBrush(*w);
      if (!brush) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_SETREDRAW:
      // As Windows does it: the visible bit goes while drawing is off, the widget stays shown.
      if (wParam) {
        w->style |= WS_VISIBLE;
        if (w->widget) {
          w->widget->setUpdatesEnabled(true);
          w->widget->setVisible(true);
        }
        WakeMessageQueue(w->thread);
      } else {
        w->style &= ~WS_VISIBLE;
        if (w->widget) w->widget->setUpdatesEnabled(false);
      }
      return 0;
  }
  return 0;
}

}  // namespace detail

}  // namespace platform

using platform::FindWindowObject;
using platform::Window;

HDC GetDC(HWND hwnd) {
  if (!hwnd) return platform::InformationDC();
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  if (!platform::detail::WindowTarget(hwnd, &thread, &proc)) return nullptr;
  // Another thread's window gives a DC for measuring only.
  if (thread != platform::GetCurrentThreadId()) return platform::InformationDC();
  std::shared_ptr<platform::gdi::SharedImage> surface = platform::SurfaceOf(hwnd);
  return surface ? platform::ImageDC(hwnd, std::move(surface)) : platform::InformationDC();
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT();
  platform::gdi::Region area;
  bool erase;
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    platform::PaintState& s = platform::StateLocked(p, hwnd, w->thread);
    SIZE size = platform::ClientSize(*w);
    const RECT client{0, 0, size.cx, size.cy};
    area = s.Inside(client) ? std::move(s.Update()) : s.Update().Intersected(platform::gdi::Region::FromRect(client));
    erase = s.erase;
    s.Update() = platform::gdi::Region();
    s.erase = false;
    s.internalPaint = false;
    platform::NoteWaitingLocked(p, hwnd, s);
  }
  HDC dc = platform::BeginWrapperPaint(hwnd);
  if (dc) {
    // The widget's paint event clips; the update region of a control is Qt's.
    GetClientRect(hwnd, &paint->rcPaint);
  } else {
    const bool covered = platform::CoveredByChildren(*w, area);
    if (covered) platform::OweCoveredPaint(hwnd, *w, area);
    dc = covered ? platform::CoveredPaintDC() : GetDC(hwnd);
    HRGN clip = platform::NewRegion(covered ? platform::gdi::Region() : area);
    platform::gdi::SetDeviceClip(dc, clip);
    DeleteObject(clip);
    paint->rcPaint = area.Box();
  }
  paint->hdc = dc;
  if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // A paint is over: what runs next (an analysis whose progress was just shown) starts settled.
  platform::SettleVectorState();
  if (platform::EndWrapperPaint(hwnd, paint->hdc)) return TRUE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND top : platform::TopLevelWindows()) InvalidateRect(top, rect, erase);
    return TRUE;
  }
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL ValidateRgn(HWND hwnd, HRGN region) { return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  if (!IsWindow(hwnd)) return FALSE;
  if (erase) platform::EraseNow(hwnd);
  RECT box{};
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) box = it->second->Update().Box();
  }
  if (rect) *rect = box;
  return IsRectEmpty(&box) ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!IsWindow(hwnd)) return ERROR;
  if (erase) platform::EraseNow(hwnd);
  platform::gdi::Region update;
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) update = it->second->Update();
  }
  auto object = platform::gdi::ObjectTable::Instance().FindAs<platform::gdi::RegionObject>(region, OBJ_REGION);
  if (!object) return ERROR;
  object->region = update;
  return update.Kind();
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  bool work;
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    work = it != p.states.end() && it->second->HasWork();
  }
  if (work && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  DWORD thread = 0;
  Window* w = platform::detail::OwnWindowOrThread(hwnd, &thread);
  if (!w && !thread) return FALSE;
  platform::gdi::Region copied;
  if (region) copied = platform::RegionOf(region);
  if (!w) {
    // Only the window's thread may touch the window: the request goes there as it is now.
    platform::ForeignRequest request;
    request.hwnd = hwnd;
    if (region) {
      request.region = std::move(copied);
    } else if (rect) {
      request.rect = *rect;
    }
    request.flags = flags;
    return platform::HandOver(thread, std::move(request)) ? TRUE : FALSE;
  }
  platform::Redraw(*w, platform::Area{region ? &copied : nullptr, region ? nullptr : rect}, flags);
  return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  SIZE size = platform::ClientSize(*w);
  RECT source = scroll ? *scroll : RECT{0, 0, size.cx, size.cy};
  platform::gdi::Region limit = platform::gdi::Region::FromRect(clip ? *clip : RECT{0, 0, size.cx, size.cy})
                                    .Intersected(platform::ClientRegion(*w));
  platform::gdi::Region from = platform::gdi::Region::FromRect(source).Intersected(limit);
  platform::gdi::Region to = from;
  to.Offset(dx, dy);
  to = to.Intersected(limit);
  if (QImage* image = platform::BackingImageOf(hwnd); image && !to.IsEmpty()) {
    platform::SlidingRows* sliding;
    {
      platform::Painting& p = platform::ThePainting();
      std::lock_guard lock(p.mutex);
      sliding = &platform::StateLocked(p, hwnd, w->thread).sliding_;
    }
    platform::MovePixels(*image, to, dx, dy, *sliding);
    if (w->widget) platform::UpdateWidget(*w, to.Box());
  }
  // The update region moves with the pixels; what they uncovered needs painting.
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) {
      platform::gdi::Region& update = it->second->Update();
      platform::gdi::Region moved = update.Intersected(from);
      moved.Offset(dx, dy);
      update = update.Combined(from, RGN_DIFF).Combined(moved.Intersected(limit), RGN_OR);
    }
  }
  platform::gdi::Region uncovered = from.Combined(to, RGN_DIFF);
  platform::Change(*w, platform::Area{&uncovered, nullptr}, RDW_INVALIDATE | RDW_ERASE);
  if (!scroll) {
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
      Window* c = FindWindowObject(child);
      if (!c) continue;
      SetWindowPos(child, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TRUE;
}
