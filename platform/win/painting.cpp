#include "platform/win/painting.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/region.h"
#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace platform {

namespace {

using gdi::Region;

constexpr int kPaintPriority = 0;  // before timers

struct PaintState {
  DWORD thread = 0;
  Region update;  // client coordinates
  bool erase = false;
  bool internalPaint = false;
  bool HasWork() const { return !update.IsEmpty() || internalPaint; }
  QImage image;  // the backing image; the window's own thread only
};

// The update state of every window that has one. The lock guards the map, the update fields and
// the lists of windows waiting to be painted; a window's image is touched on its thread only.
struct Painting {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<PaintState>> states;
  std::unordered_map<DWORD, std::vector<HWND>> waiting;  // by thread, in order of invalidation
};

Painting& ThePainting() {
  static Painting painting;
  return painting;
}

bool HasBackingImage(const Window& w) { return w.hasBackingImage; }

PaintState& StateLocked(Painting& p, HWND hwnd, DWORD thread) {
  auto& slot = p.states[hwnd];
  if (!slot) {
    slot = std::make_unique<PaintState>();
    slot->thread = thread;
  }
  return *slot;
}

void NoteWaitingLocked(Painting& p, HWND hwnd, const PaintState& s) {
  auto& list = p.waiting[s.thread];
  bool listed = std::find(list.begin(), list.end(), hwnd) != list.end();
  if (s.HasWork() && !listed) list.push_back(hwnd);
  if (!s.HasWork() && listed) std::erase(list, hwnd);
}

SIZE ClientSizeOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.right, r.bottom};
}

Region ClientRegion(HWND hwnd) {
  SIZE size = ClientSizeOf(hwnd);
  return Region::FromRect(0, 0, size.cx, size.cy);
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

// Adds or removes area (client coordinates) in the window's update region.
void Change(HWND hwnd, const Region* area, UINT flags) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  DWORD thread = w->thread;
  Region client = ClientRegion(hwnd);
  Region part = area ? area->Intersected(client) : client;
  {
    Painting& p = ThePainting();
    std::lock_guard lock(p.mutex);
    PaintState& s = StateLocked(p, hwnd, thread);
    if (flags & RDW_INVALIDATE) {
      s.update = s.update.Combined(part, RGN_OR);
      if (flags & RDW_ERASE) s.erase = s.erase || !part.IsEmpty();
    }
    if (flags & RDW_INTERNALPAINT) s.internalPaint = true;
    if (flags & RDW_VALIDATE) {
      s.update = s.update.Combined(part, RGN_DIFF);
      if (s.update.IsEmpty()) s.erase = false;
    }
    if (flags & RDW_NOERASE) s.erase = false;
    if (flags & RDW_NOINTERNALPAINT) s.internalPaint = false;
    NoteWaitingLocked(p, hwnd, s);
  }
  if (thread == GetCurrentThreadId()) {
    EnsureSource();
    // A standard control paints itself through Qt.
    if ((flags & RDW_INVALIDATE) && !w->hasBackingImage && w->widget && !part.IsEmpty()) {
      RECT box = part.Box();
      RECT client = ClientAreaInWidget(hwnd);
      w->widget->update(QRect(box.left + client.left, box.top + client.top, box.right - box.left, box.bottom - box.top));
    }
  }
  WakeMessageQueue(thread);
}

bool IncludesChildren(HWND hwnd, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  if (flags & RDW_NOCHILDREN) return false;
  return !(GetWindowLong(hwnd, GWL_STYLE) & WS_CLIPCHILDREN);
}

void ChangeTree(HWND hwnd, const Region* area, UINT flags) {
  Change(hwnd, area, flags);
  if (!IncludesChildren(hwnd, flags)) return;
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children) {
    if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE)) continue;
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd, &origin, 1);
    if (area) {
      Region moved = *area;
      moved.Offset(-origin.x, -origin.y);
      ChangeTree(child, &moved, flags);
    } else {
      ChangeTree(child, nullptr, flags);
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
    if (IsWindow(child)) UpdateTree(child, flags, IncludesChildren(child, flags));
  }
}

QImage& ImageOf(HWND hwnd, PaintState& s) {
  SIZE size = ClientSizeOf(hwnd);
  QSize want(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
  if (s.image.size() != want) {
    QImage image(want, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    if (!s.image.isNull()) {
      QPainter painter(&image);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(0, 0, s.image);
    }
    s.image = image;  // the same object: DCs on it stay valid
  }
  return s.image;
}

// The backing image of a window of the calling thread, made when first needed; null for a
// standard control or another thread's window.
QImage* BackingImageOf(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !HasBackingImage(*w) || w->thread != GetCurrentThreadId()) return nullptr;
  Painting& p = ThePainting();
  PaintState* s;
  {
    std::lock_guard lock(p.mutex);
    s = &StateLocked(p, hwnd, w->thread);
  }
  return &ImageOf(hwnd, *s);
}

HDC ImageDC(HWND hwnd, QImage* image) {
  return gdi::CreateImageDC(image, [hwnd](const RECT& r) {
    Window* w = FindWindowObject(hwnd);
    if (!w || !w->widget) return;
    RECT client = ClientAreaInWidget(hwnd);
    w->widget->update(QRect(r.left + client.left, r.top + client.top, r.right - r.left, r.bottom - r.top));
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
    area = it->second->update;
  }
  if (!erase) return;
  HDC dc = GetDC(hwnd);
  HRGN clip = NewRegion(area);
  gdi::SetDeviceClip(dc, clip);
  DeleteObject(clip);
  SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(hwnd, dc);
}

}  // namespace

const QImage* BackingImage(HWND hwnd) { return BackingImageOf(hwnd); }

namespace detail {

void ClientResized(HWND hwnd, SIZE oldSize, SIZE newSize) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  bool whole = ((w->classStyle & CS_HREDRAW) && oldSize.cx != newSize.cx) ||
               ((w->classStyle & CS_VREDRAW) && oldSize.cy != newSize.cy);
  if (whole) {
    ChangeTree(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    return;
  }
  Region uncovered = Region::FromRect(oldSize.cx, 0, newSize.cx, newSize.cy)
                         .Combined(Region::FromRect(0, oldSize.cy, newSize.cx, newSize.cy), RGN_OR);
  if (!uncovered.IsEmpty()) Change(hwnd, &uncovered, RDW_INVALIDATE | RDW_ERASE);
}

void WindowShown(HWND hwnd) { ChangeTree(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

void ForgetPainting(HWND hwnd) {
  Painting& p = ThePainting();
  std::unique_ptr<PaintState> gone;
  std::lock_guard lock(p.mutex);
  auto it = p.states.find(hwnd);
  if (it == p.states.end()) return;
  std::erase(p.waiting[it->second->thread], hwnd);
  gone = std::move(it->second);
  p.states.erase(it);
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
  if (!IsWindow(hwnd)) return nullptr;
  QImage* image = platform::BackingImageOf(hwnd);
  return image ? platform::ImageDC(hwnd, image) : platform::InformationDC();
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
    area = s.update.Intersected(platform::ClientRegion(hwnd));
    erase = s.erase;
    s.update = platform::gdi::Region();
    s.erase = false;
    s.internalPaint = false;
    platform::NoteWaitingLocked(p, hwnd, s);
  }
  HDC dc = GetDC(hwnd);
  HRGN clip = platform::NewRegion(area);
  platform::gdi::SetDeviceClip(dc, clip);
  DeleteObject(clip);
  paint->hdc = dc;
  paint->rcPaint = area.Box();
  if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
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
  platform::gdi::Region update;
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) update = it->second->update;
  }
  if (rect) *rect = update.Box();
  return update.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!IsWindow(hwnd)) return ERROR;
  if (erase) platform::EraseNow(hwnd);
  platform::gdi::Region update;
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) update = it->second->update;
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
  if (!IsWindow(hwnd)) return FALSE;
  platform::gdi::Region area;
  const platform::gdi::Region* part = nullptr;
  if (region) {
    area = platform::RegionOf(region);
    part = &area;
  } else if (rect) {
    area = platform::gdi::Region::FromRect(*rect);
    part = &area;
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT | RDW_NOERASE)) {
    platform::ChangeTree(hwnd, part, flags);
  }
  bool children = platform::IncludesChildren(hwnd, flags);
  if (flags & RDW_UPDATENOW) {
    platform::UpdateTree(hwnd, flags, children);
  } else if (flags & RDW_ERASENOW) {
    platform::EraseNow(hwnd);
  }
  return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  SIZE size = platform::ClientSizeOf(hwnd);
  RECT source = scroll ? *scroll : RECT{0, 0, size.cx, size.cy};
  platform::gdi::Region limit = platform::gdi::Region::FromRect(clip ? *clip : RECT{0, 0, size.cx, size.cy})
                                    .Intersected(platform::ClientRegion(hwnd));
  platform::gdi::Region from = platform::gdi::Region::FromRect(source).Intersected(limit);
  platform::gdi::Region to = from;
  to.Offset(dx, dy);
  to = to.Intersected(limit);
  if (QImage* image = platform::BackingImageOf(hwnd)) {
    QImage copy = *image;
    QPainter painter(image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const RECT& r : to.Rects()) {
      painter.drawImage(QPoint(r.left, r.top), copy, QRect(r.left - dx, r.top - dy, r.right - r.left, r.bottom - r.top));
    }
    painter.end();
    if (w->widget) w->widget->update();
  }
  // The update region moves with the pixels; what they uncovered needs painting.
  {
    platform::Painting& p = platform::ThePainting();
    std::lock_guard lock(p.mutex);
    auto it = p.states.find(hwnd);
    if (it != p.states.end()) {
      platform::gdi::Region moved = it->second->update.Intersected(from);
      moved.Offset(dx, dy);
      it->second->update = it->second->update.Combined(from, RGN_DIFF).Combined(moved.Intersected(limit), RGN_OR);
    }
  }
  platform::gdi::Region uncovered = from.Combined(to, RGN_DIFF);
  platform::Change(hwnd, &uncovered, RDW_INVALIDATE | RDW_ERASE);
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
