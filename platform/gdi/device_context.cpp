/*
 * Implements a device context's selection, saved states, coordinate mapping and clipping, and the
 * gate through which drawing reaches an image. Logical coordinates go through ToDevice, then Paint
 * joins the Target image with EffectiveClip, runs the drawing on a canvas and reports the touched
 * area to the hook. Attributes live in one copyable state, so Save and Restore move it as a whole.
 * A bitmap's owner field ties it to one memory DC, and it must stay set while the current or a
 * saved state holds the bitmap. Changes of clip or bitmap drop the cached effective clip, which is
 * rebuilt at its next use.
 */
#include "platform/gdi/device_context.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>

#include "platform/gdi/call_log.h"
#include "platform/gdi/canvas.h"
#include "platform/win/system_metrics.h"

namespace platform::gdi {
namespace {

// Device coordinates are kept within ±2^26 so that no later product overflows.
constexpr std::int64_t kDeviceLimit = std::int64_t{1} << 26;

// Takes 64 bits so that callers can sum coordinates and origins before narrowing; 100,000,000
// comes back as 67,108,864.
LONG ClampDevice(std::int64_t v) { return static_cast<LONG>(std::clamp(v, -kDeviceLimit, kDeviceLimit)); }

// a * b / c rounded half away from zero.
std::int64_t MulDivRound(std::int64_t a, std::int64_t b, std::int64_t c) {
  if (c == 0) return 0;
  std::int64_t n = a * b;
  // The sign moves to the numerator, so the half added below always pushes away from zero: 5 * 1 /
  // -2 becomes -5 / 2 and gives -3.
  if (c < 0) {
    n = -n;
    c = -c;
  }
  return n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
}

// The shared one-pixel monochrome bitmap that a fresh memory DC holds.
const std::shared_ptr<Bitmap>& DefaultBitmap() {
  // Built once, even when several threads ask first. Its address is the mark by which Target,
  // Select, Restore and the destructor recognise the default bitmap, so there must be just one.
  static std::shared_ptr<Bitmap> bitmap = [] {
    auto b = Bitmap::Create(1, 1, 1);
    ObjectTable::Instance().Add(b, true);
    return b;
  }();
  return bitmap;
}

// The stock objects every new DC starts with. Stock objects are never deleted, so they are found
// in the table once rather than under its lock for every DC made.
struct StockSelection {
  std::shared_ptr<Pen> pen = ObjectTable::Instance().FindAs<Pen>(StockObject(BLACK_PEN), OBJ_PEN);
  std::shared_ptr<Brush> brush = ObjectTable::Instance().FindAs<Brush>(StockObject(WHITE_BRUSH), OBJ_BRUSH);
  std::shared_ptr<Font> font = ObjectTable::Instance().FindAs<Font>(StockObject(SYSTEM_FONT), OBJ_FONT);
  std::shared_ptr<Palette> palette = ObjectTable::Instance().FindAs<Palette>(StockObject(DEFAULT_PALETTE), OBJ_PAL);
};

const StockSelection& InitialSelection() {
  static const StockSelection selection;
  return selection;
}

// Logical units per inch of the fixed-scale modes. Zero means the mode has no fixed scale, and
// SetMapMode then leaves the extents alone.
int UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC:
      return 254;
    case MM_HIMETRIC:
      return 2540;
    case MM_LOENGLISH:
      return 100;
    case MM_HIENGLISH:
      return 1000;
    case MM_TWIPS:
      return 1440;
    default:
      return 0;
  }
}

}  // namespace

// Only the size is asked of the screen; the other fields keep the defaults of DeviceCaps.
DeviceCaps DisplayCaps() {
  DeviceCaps c;
  const SIZE resolution = DisplayResolution();
  c.width = resolution.cx;
  c.height = resolution.cy;
  return c;
}

// The base of the other constructors and the factories. It leaves the bitmap and the image empty,
// so whoever calls it must supply one before anything can be drawn.
DeviceContext::DeviceContext(Kind kind)
    : GdiObject(kind == Kind::Memory ? OBJ_MEMDC : OBJ_DC), kind_(kind), caps_(DisplayCaps()) {
  const StockSelection& stock = InitialSelection();
  state_.pen = Selected<Pen>::Adopt(stock.pen);
  state_.brush = Selected<Brush>::Adopt(stock.brush);
  state_.font = Selected<Font>::Adopt(stock.font);
  state_.palette = Selected<Palette>::Adopt(stock.palette);
  // Stock objects are never deleted, so their selection count does not matter; keep it even.
  ++state_.pen->selections;
  ++state_.brush->selections;
  ++state_.font->selections;
  ++state_.palette->selections;
}

DeviceContext::DeviceContext(QImage* image, DirtyHook hook) : DeviceContext(Kind::Image) {
  image_ = image;
  hook_ = std::move(hook);
  // Drawing handles 32-bit pixels and 8-bit grey ones, the latter as monochrome, so a 24-bit
  // image, for example, is converted. The caller's own QImage is replaced in place: image_ stays
  // valid, but pointers to its former bits no longer lead to what is drawn.
  if (image_ && !image_->isNull() && image_->depth() != 32 && image_->format() != QImage::Format_Grayscale8) {
    *image_ = image_->convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
}

// The image's address is taken before the pointer moves into shared_, which then keeps that
// address valid. A null pointer gives a DC without a target.
DeviceContext::DeviceContext(std::shared_ptr<SharedImage> image, DirtyHook hook)
    : DeviceContext(image ? &image->image : nullptr, std::move(hook)) {
  shared_ = std::move(image);
}

// Many memory DCs hold the default bitmap at once, so only its selection count is raised and its
// owner is left unset.
std::shared_ptr<DeviceContext> DeviceContext::CreateMemory() {
  std::shared_ptr<DeviceContext> dc(new DeviceContext(Kind::Memory));
  auto bitmap = DefaultBitmap();
  ++bitmap->selections;
  dc->state_.bitmap = Selected<Bitmap>::Adopt(bitmap);
  return dc;
}

// The reported size is the screen's, since the capabilities come from the constructor and not from
// the one-pixel image.
std::shared_ptr<DeviceContext> DeviceContext::CreateDisplay() {
  QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
  pixel.fill(0xFF000000u);
  auto dc = CreateOwning(std::move(pixel));
  dc->kind_ = Kind::Display;
  return dc;
}

// image_ points into the object itself, so the DC must stay where it was allocated. Unlike the
// constructor taking an image pointer, this one does not convert the format.
std::shared_ptr<DeviceContext> DeviceContext::CreateOwning(QImage image) {
  std::shared_ptr<DeviceContext> dc(new DeviceContext(Kind::Image));
  dc->ownImage_ = std::move(image);
  dc->image_ = &dc->ownImage_;
  return dc;
}

DeviceContext::~DeviceContext() {
  // The bitmaps this DC held are free for other DCs again.
  auto release = [this](const Selected<Bitmap>& b) {
    if (b && b.get() != DefaultBitmap().get()) {
      // The owner is cleared only if it is still this DC. A failed exchange overwrites self, hence
      // a fresh one per call; a bitmap found again in a saved state is simply left as it is.
      const void* self = this;
      b->owner.compare_exchange_strong(self, nullptr);
    }
  };
  release(state_.bitmap);
  for (const DcState& s : saved_) release(s.bitmap);
}

void DeviceContext::StartLog() {
  if (!log_) log_ = std::make_unique<CallLog>();
}

// The default bitmap is shared between DCs, so it may be read through Source but is never a
// target.
QImage* DeviceContext::Target() {
  if (kind_ == Kind::Memory) {
    if (!state_.bitmap || state_.bitmap.get() == DefaultBitmap().get()) return nullptr;
    return &state_.bitmap->Image();
  }
  return SurfaceGone() ? nullptr : image_;
}

// Differs from Target only in giving out the default bitmap too, so a fresh memory DC can still be
// read and asked for its format.
const QImage* DeviceContext::Source() const {
  if (kind_ == Kind::Memory) return state_.bitmap ? &state_.bitmap->Image() : nullptr;
  return SurfaceGone() ? nullptr : image_;
}

bool DeviceContext::Monochrome() const {
  const QImage* image = Source();
  return image && image->depth() == 8;
}

int DeviceContext::CompatibleBitsPixel() const {
  // Only memory DCs follow their bitmap; a DC on an 8-bit image still answers 32.
  if (kind_ == Kind::Memory) return Monochrome() ? 1 : 32;
  return 32;
}

// Selection.

HGDIOBJ DeviceContext::Select(HGDIOBJ handle) {
  auto object = ObjectTable::Instance().FindForSelect(handle);
  if (!object) return nullptr;
  // The lookup hands the object over already counted as selected, so each path below must either
  // adopt it or give that count back.
  auto give_back = [&] { --object->selections; };
  switch (object->Type()) {
    case OBJ_PEN: {
      // Read before the assignment, which lets go of the old pen.
      HGDIOBJ previous = state_.pen->Handle();
      state_.pen = Selected<Pen>::Adopt(std::static_pointer_cast<Pen>(object));
      return previous;
    }
    case OBJ_BRUSH: {
      HGDIOBJ previous = state_.brush->Handle();
      state_.brush = Selected<Brush>::Adopt(std::static_pointer_cast<Brush>(object));
      return previous;
    }
    case OBJ_FONT: {
      HGDIOBJ previous = state_.font->Handle();
      state_.font = Selected<Font>::Adopt(std::static_pointer_cast<Font>(object));
      return previous;
    }
    case OBJ_BITMAP: {
      auto bitmap = std::static_pointer_cast<Bitmap>(object);
      if (kind_ != Kind::Memory) {
        give_back();
        return nullptr;
      }
      // A bitmap can be selected into one memory DC at a time.
      const void* expected = nullptr;
      const bool isDefault = bitmap.get() == DefaultBitmap().get();
      // Three outcomes: no owner, and this DC takes it; owned by this DC already, perhaps through
      // a saved state, which is fine; owned by another, which refuses it. A failed exchange writes
      // the owner found into expected, which the last test reads.
      if (!isDefault && !bitmap->owner.compare_exchange_strong(expected, this) && expected != this) {
        give_back();
        return nullptr;
      }
      // Moved out rather than dropped, so the old bitmap stays alive until its ownership is
      // settled below.
      Selected<Bitmap> old = std::move(state_.bitmap);
      HGDIOBJ previous = old ? old->Handle() : nullptr;
      state_.bitmap = Selected<Bitmap>::Adopt(bitmap);
      // Selecting the bitmap already held must not clear the owner just confirmed.
      if (old && old.get() != DefaultBitmap().get() && old.get() != bitmap.get()) {
        // A saved state may still bring the old bitmap back through Restore, so it stays owned
        // until no saved state refers to it.
        const bool stillHeld =
            std::any_of(saved_.begin(), saved_.end(), [&](const DcState& s) { return s.bitmap.get() == old.get(); });
        if (!stillHeld) old->owner = nullptr;
      }
      InvalidateClip();
      return previous;
    }
    case OBJ_REGION: {
      // The region is copied into the clip, not held, so its count goes back at once and the
      // handle stays free. The result is the kind of the effective clip, cast to a handle, not a
      // previous object.
      give_back();
      Region region = std::static_pointer_cast<RegionObject>(object)->region;
      const int kind = SelectClip(&region, RGN_COPY);
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(kind));
    }
    default:
      // Palettes end here as well; they are taken by SelectPalette alone.
      give_back();
      return nullptr;
  }
}

// Null for types that are not kept as selected objects, regions among them, and for the bitmap of
// a DC that is not a memory DC.
HGDIOBJ DeviceContext::Current(UINT type) const {
  switch (type) {
    case OBJ_PEN:
      return state_.pen ? state_.pen->Handle() : nullptr;
    case OBJ_BRUSH:
      return state_.brush ? state_.brush->Handle() : nullptr;
    case OBJ_FONT:
      return state_.font ? state_.font->Handle() : nullptr;
    case OBJ_BITMAP:
      return state_.bitmap ? state_.bitmap->Handle() : nullptr;
    case OBJ_PAL:
      return state_.palette ? state_.palette->Handle() : nullptr;
    default:
      return nullptr;
  }
}

HGDIOBJ DeviceContext::SelectPalette(HGDIOBJ handle) {
  auto object = ObjectTable::Instance().FindForSelect(handle);
  if (!object) return nullptr;
  if (object->Type() != OBJ_PAL) {
    // The lookup counted a selection that will not happen.
    --object->selections;
    return nullptr;
  }
  HGDIOBJ previous = state_.palette ? state_.palette->Handle() : nullptr;
  state_.palette = Selected<Palette>::Adopt(std::static_pointer_cast<Palette>(object));
  return previous;
}

// The result is the level that Restore accepts for this state: 1 for the first save, 2 for the
// next.
int DeviceContext::Save() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
  const int count = static_cast<int>(saved_.size());
  // Negative levels count back from the latest save: with three saved, -1 means 3 and -3 means 1,
  // while -4 gives 0 and is refused.
  const int target = level < 0 ? count + level + 1 : level;
  if (level == 0 || target < 1 || target > count) return false;
  // A copy that keeps the bitmap alive and comparable after the state is overwritten.
  Selected<Bitmap> old = state_.bitmap;
  state_ = std::move(saved_[static_cast<std::size_t>(target - 1)]);
  // The restored level goes too, along with those above it: restoring 2 of 3 leaves one saved
  // state.
  saved_.resize(static_cast<std::size_t>(target - 1));
  if (old && old.get() != state_.bitmap.get() && old.get() != DefaultBitmap().get()) {
    const bool stillHeld =
        std::any_of(saved_.begin(), saved_.end(), [&](const DcState& s) { return s.bitmap.get() == old.get(); });
    if (!stillHeld) old->owner = nullptr;
  }
  InvalidateClip();
  return true;
}

// Mapping.

int DeviceContext::SetMapMode(int mode) {
  // The modes are consecutive numbers starting at 1, so 0 is free to signal failure.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = state_.mapMode;
  state_.mapMode = mode;
  if (mode == MM_TEXT) {
    state_.windowExt = {1, 1};
    state_.viewportExt = {1, 1};
  } else if (const int units = UnitsPerInch(mode)) {
    // One inch of units maps to one inch of pixels, with y turned to grow upwards. In MM_LOMETRIC
    // at 96 DPI, the point (127, 127) lands on (48, -48) with zero origins.
    state_.windowExt = {units, units};
    state_.viewportExt = {caps_.dpiX, -caps_.dpiY};
  }
  return previous;
}

// The fixed modes own their extents, so calls there are ignored. An extent with a zero side is
// refused whole, because window extents divide in ToDevice and viewport extents in ToLogical.
void DeviceContext::SetExtents(const SIZE* window, const SIZE* viewport) {
  if (state_.mapMode != MM_ISOTROPIC && state_.mapMode != MM_ANISOTROPIC) return;
  if (window && window->cx != 0 && window->cy != 0) state_.windowExt = *window;
  if (viewport && viewport->cx != 0 && viewport->cy != 0) state_.viewportExt = *viewport;
  if (state_.mapMode == MM_ISOTROPIC) {
    // Equal scales on both axes: the smaller one, each axis keeping its direction.
    SIZE& we = state_.windowExt;
    SIZE& ve = state_.viewportExt;
    const double sx = std::fabs(static_cast<double>(ve.cx) / we.cx);
    const double sy = std::fabs(static_cast<double>(ve.cy) / we.cy);
    // The fitted value replaces the stored viewport, and later calls start from it. Window 100 by
    // 100 with viewport 200 by -300 has scales 2 and 3, so the height becomes -200.
    if (sx > sy) {
      ve.cx = static_cast<LONG>(std::lround(std::copysign(sy * std::abs(we.cx), static_cast<double>(ve.cx))));
    } else if (sy > sx) {
      ve.cy = static_cast<LONG>(std::lround(std::copysign(sx * std::abs(we.cy), static_cast<double>(ve.cy))));
    }
  }
}

// Moves to the window origin, scales, then adds the viewport origin, in 64 bits until the clamp.
// With origins 10 and 5 and extents 100 to 200, x = 30 gives 20 * 200 / 100 + 5 = 45. MM_TEXT
// skips the scaling.
POINT DeviceContext::ToDevice(LONG x, LONG y) const {
  const DcState& s = state_;
  if (s.mapMode == MM_TEXT) {
    return POINT{ClampDevice(std::int64_t{x} - s.windowOrg.x + s.viewportOrg.x),
                 ClampDevice(std::int64_t{y} - s.windowOrg.y + s.viewportOrg.y)};
  }
  return POINT{
      ClampDevice(MulDivRound(std::int64_t{x} - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x),
      ClampDevice(MulDivRound(std::int64_t{y} - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y)};
}

// The inverse of ToDevice, with the extents swapped: 45 in the example there gives 40 * 100 / 200
// + 10 = 30. Rounding means a round trip need not be exact at other scales.
POINT DeviceContext::ToLogical(LONG x, LONG y) const {
  const DcState& s = state_;
  if (s.mapMode == MM_TEXT) {
    return POINT{ClampDevice(std::int64_t{x} - s.viewportOrg.x + s.windowOrg.x),
                 ClampDevice(std::int64_t{y} - s.viewportOrg.y + s.windowOrg.y)};
  }
  return POINT{
      ClampDevice(MulDivRound(std::int64_t{x} - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x),
      ClampDevice(MulDivRound(std::int64_t{y} - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y)};
}

// Where an axis is turned, as y is in the metric modes, the logical top maps below the bottom,
// hence the sorting.
RECT DeviceContext::ToDeviceRect(const RECT& r) const {
  const POINT a = ToDevice(r.left, r.top);
  const POINT b = ToDevice(r.right, r.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double DeviceContext::ScaleX() const { return static_cast<double>(state_.viewportExt.cx) / state_.windowExt.cx; }
double DeviceContext::ScaleY() const { return static_cast<double>(state_.viewportExt.cy) / state_.windowExt.cy; }

int DeviceContext::DeviceWidthOf(int logicalWidth) const {
  if (state_.mapMode == MM_TEXT) return std::abs(logicalWidth);
  return static_cast<int>(std::lround(std::fabs(logicalWidth * ScaleX())));
}

// Clipping.

void DeviceContext::SetDeviceClip(std::optional<Region> region) {
  deviceClip_ = std::move(region);
  InvalidateClip();
}

int DeviceContext::SelectClip(const Region* region, int mode) {
  if (!region) {
    // A null region means "no clip" and makes sense only as a copy; other modes need an operand.
    if (mode != RGN_COPY) return ERROR;
    state_.clip.reset();
  } else if (mode == RGN_COPY) {
    state_.clip = *region;
  } else if (mode >= RGN_AND && mode <= RGN_DIFF) {
    // With no clip selected, the whole image stands in as the first operand, so subtracting the
    // left half of the image leaves the right half.
    const QImage* image = Source();
    const Region whole = image ? Region::FromRect(0, 0, image->width(), image->height()) : Region();
    const Region& base = state_.clip ? *state_.clip : whole;
    state_.clip = base.Combined(*region, mode);
  } else {
    return ERROR;
  }
  InvalidateClip();
  return EffectiveClip().Kind();
}

// Gives a reference to the cached region, which a later rebuild overwrites, so it should not be
// kept across a change of clip or bitmap.
const Region& DeviceContext::EffectiveClip() {
  const QImage* image = kind_ == Kind::Memory ? Target() : Source();
  const QSize size = image ? image->size() : QSize();
  // The size is compared as well because the image may belong to a window, which can resize it
  // without calling InvalidateClip.
  if (clipValid_ && size == clipImageSize_) return effectiveClip_;
  Region r = Region::FromRect(0, 0, size.width(), size.height());
  if (deviceClip_) r = r.Intersected(*deviceClip_);
  if (state_.clip) r = r.Intersected(*state_.clip);
  effectiveClip_ = std::move(r);
  clipImageSize_ = size;
  clipValid_ = true;
  return effectiveClip_;
}

int DeviceContext::ClipBox(RECT* box) {
  const Region& clip = EffectiveClip();
  const RECT d = clip.Box();
  if (box && clip.IsEmpty()) {
    *box = RECT{};
  } else if (box) {
    // The corners are converted but not sorted, so in a mode with y turned the top comes out
    // greater than the bottom.
    const POINT a = ToLogical(d.left, d.top);
    const POINT b = ToLogical(d.right, d.bottom);
    *box = RECT{a.x, a.y, b.x, b.y};
  }
  return clip.Kind();
}

// The image and clip are settled before draw runs, so draw must not select another bitmap or
// change the clip.
bool DeviceContext::Paint(const std::function<void(Canvas&)>& draw) {
  // Only the path calls may be made between BeginPath and EndPath.
  assert(!path_.open);
  QImage* image = Target();
  if (!image || image->isNull()) return false;
  const Region& clip = EffectiveClip();
  // Being clipped away entirely counts as success, though draw is never run; false is kept for a
  // missing or null image.
  if (clip.IsEmpty()) return true;
  Canvas canvas(*image, clip);
  draw(canvas);
  const RECT dirty = canvas.Dirty();
  // The hook runs after the drawing, once per call, and not at all when the canvas touched
  // nothing.
  if (hook_ && dirty.right > dirty.left) hook_(dirty);
  return true;
}

// Monochrome images hold 8 bits per pixel, and just the two extremes are used: 0xFF for light
// colours and 0 for the rest.
std::uint32_t DeviceContext::DevicePixel(COLORREF colour, bool monochrome) const {
  if (monochrome) return ColourIsLight(colour) ? 0xFFu : 0u;
  return ColourToPixel(colour);
}

// Registration of DCs in the handle table.

std::shared_ptr<DeviceContext> FindDC(HDC dc) {
  auto object = ObjectTable::Instance().Find(dc);
  // The type test is what makes the static cast below valid, since the table holds other objects
  // too. The pointer returned keeps the DC alive while the caller uses it.
  if (!object || (object->Type() != OBJ_DC && object->Type() != OBJ_MEMDC)) return nullptr;
  return std::static_pointer_cast<DeviceContext>(object);
}

HDC AddDC(std::shared_ptr<DeviceContext> dc) { return static_cast<HDC>(ObjectTable::Instance().Add(std::move(dc))); }

}  // namespace platform::gdi
