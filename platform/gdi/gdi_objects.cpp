/*
 * Builds the objects behind the drawing handles and settles at construction how unusual pen and
 * brush settings are to be drawn. Bitmap pixels go round in a cycle: Create first asks a shared,
 * locked store for a block of the right size, and the destructor gives suitable blocks back.
 * StockObject fills a table of stock handles on its first call and serves from it afterwards.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstring>
#include <mutex>

#include "platform/gdi/font.h"

namespace platform::gdi {
namespace {

// An invalid colour wins over the style and draws nothing. Dash patterns are kept for pens up to
// one unit wide, so PS_DOT with width 3 is drawn solid.
int DrawnPenStyle(const LOGPEN& log) {
  int style = static_cast<int>(log.lopnStyle & PS_STYLE_MASK);
  if (log.lopnColor == CLR_INVALID) return PS_NULL;
  if (style > PS_INSIDEFRAME) return PS_SOLID;
  if (log.lopnWidth.x > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) return PS_SOLID;
  return style;
}

}  // namespace

Pen::Pen(const LOGPEN& log) : GdiObject(OBJ_PEN), log_(log), drawnStyle_(DrawnPenStyle(log)) {
  if (log_.lopnWidth.x < 0) log_.lopnWidth.x = 0;
}

Brush::Brush(const LOGBRUSH& log) : GdiObject(OBJ_BRUSH), log_(log) {
  // Three ways to paint nothing: the null style, a solid or hatched brush with an invalid colour,
  // and a style not handled here.
  isNull_ = log.lbStyle == BS_NULL ||
            ((log.lbStyle == BS_SOLID || log.lbStyle == BS_HATCHED) && log.lbColor == CLR_INVALID) ||
            (log.lbStyle != BS_SOLID && log.lbStyle != BS_HATCHED && log.lbStyle != BS_PATTERN);
  if (log_.lbStyle == BS_HATCHED && log_.lbHatch > static_cast<ULONG_PTR>(HS_DIAGCROSS)) log_.lbHatch = HS_HORIZONTAL;
}

// copy() takes the pixels themselves, so drawing into the source image later leaves the brush as
// it was.
Brush::Brush(const QImage& pattern, bool monochrome)
    : GdiObject(OBJ_BRUSH), isNull_(pattern.isNull()), pattern_(pattern.copy()), monoPattern_(monochrome) {
  log_.lbStyle = BS_PATTERN;
}

Bitmap::Bitmap(QImage image, int bitsPixel) : GdiObject(OBJ_BITMAP), image_(std::move(image)), bitsPixel_(bitsPixel) {}

namespace {

// The pixels of deleted map- and window-sized bitmaps, for the next bitmap of their size and
// format: a fresh block of megabytes costs its pages each time. Any thread deletes bitmaps.
constexpr qint64 kSmallestKept = qint64{1} << 18;
// The cap holds for the store as a whole and for a single image: 24 MiB, enough for three 1920 x
// 1080 colour bitmaps of 8,294,400 bytes.
constexpr qint64 kMostKept = qint64{24} << 20;

struct KeptPixels {
  std::mutex lock;
  std::vector<QImage> images;  // oldest first
  qint64 bytes = 0;
};

// Never destroyed: bitmaps still in the object table at exit are deleted after other statics.
KeptPixels& Kept() {
  static auto* kept = new KeptPixels;
  return *kept;
}

// Gives a null image when nothing matches exactly; a match still holds its old pixels. Small
// requests return before the lock is taken: 256 x 256 in colour is 262,144 bytes and just large
// enough to search for.
QImage TakeKept(int width, int height, QImage::Format format) {
  if (static_cast<qint64>(width) * height * (format == QImage::Format_Grayscale8 ? 1 : 4) < kSmallestKept) return {};
  KeptPixels& kept = Kept();
  const std::lock_guard<std::mutex> hold(kept.lock);
  for (auto it = kept.images.begin(); it != kept.images.end(); ++it) {
    if (it->width() == width && it->height() == height && it->format() == format) {
      QImage image = std::move(*it);
      kept.images.erase(it);
      kept.bytes -= image.sizeInBytes();
      return image;
    }
  }
  return {};
}

void Keep(QImage image) {
  const qint64 bytes = image.sizeInBytes();
  if (bytes < kSmallestKept || bytes > kMostKept) return;
  KeptPixels& kept = Kept();
  const std::lock_guard<std::mutex> hold(kept.lock);
  // The loop ends before the list runs out: bytes is the sum of the stored images, and the new one
  // alone fits under the cap.
  while (kept.bytes + bytes > kMostKept) {
    kept.bytes -= kept.images.front().sizeInBytes();
    kept.images.erase(kept.images.begin());
  }
  kept.bytes += bytes;
  kept.images.push_back(std::move(image));
}

}  // namespace

Bitmap::~Bitmap() {
  // Only pixels no copy shares, as Create made them (nothing set a ratio, an offset or texts).
  if (made_ && image_.constBits() == made_ && image_.isDetached() && image_.devicePixelRatio() == 1.0 &&
      image_.offset().isNull() && image_.textKeys().isEmpty()) {
    Keep(std::move(image_));
  }
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, int bitsPixel, bool cleared) {
  if (width <= 0 || height <= 0 || width > 0x7FFF * 4 || height > 0x7FFF * 4) return nullptr;
  const bool mono = bitsPixel == 1;
  // Counted in 64 bits, as the product can pass an int. 20000 x 20000 in colour is 1.6 billion
  // bytes and refused; in mono, at a byte per pixel, it is 400 million and allowed.
  const qint64 bytes = static_cast<qint64>(width) * height * (mono ? 1 : 4);
  if (bytes > 0x40000000) return nullptr;
  const QImage::Format format = mono ? QImage::Format_Grayscale8 : QImage::Format_ARGB32_Premultiplied;
  QImage image = TakeKept(width, height, format);
  if (image.isNull()) image = QImage(width, height, format);
  if (image.isNull()) return nullptr;
  // Without cleared the pixels are left over or unset, so the caller has to write them before
  // reading.
  if (cleared && mono) {
    // Rows and their padding are one run of memory.
    std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));
  } else if (cleared) {
    image.fill(0xFF000000u);
  }
  auto bitmap = std::make_shared<Bitmap>(std::move(image), mono ? 1 : 32);
  // Taken last, when clearing can no longer move the pixels; the destructor compares against it.
  bitmap->made_ = bitmap->image_.constBits();
  return bitmap;
}

std::shared_ptr<Pen> StockPen(int id) {
  LOGPEN lp;
  switch (id) {
    case WHITE_PEN:
      lp.lopnColor = RGB(255, 255, 255);
      break;
    case BLACK_PEN:
      break;
    case NULL_PEN:
      lp.lopnStyle = PS_NULL;
      break;
    default:
      return nullptr;
  }
  return std::make_shared<Pen>(lp);
}

std::shared_ptr<Brush> StockBrush(int id) {
  LOGBRUSH lb;
  switch (id) {
    case WHITE_BRUSH:
      lb.lbColor = RGB(255, 255, 255);
      break;
    case LTGRAY_BRUSH:
      lb.lbColor = RGB(192, 192, 192);
      break;
    case GRAY_BRUSH:
      lb.lbColor = RGB(128, 128, 128);
      break;
    case DKGRAY_BRUSH:
      lb.lbColor = RGB(64, 64, 64);
      break;
    case BLACK_BRUSH:
      break;
    case NULL_BRUSH:
      lb.lbStyle = BS_NULL;
      break;
    default:
      return nullptr;
  }
  return std::make_shared<Brush>(lb);
}

std::shared_ptr<Palette> StockPalette(int id) {
  if (id != DEFAULT_PALETTE) return nullptr;
  static constexpr BYTE kColours[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<PALETTEENTRY> entries;
  for (const auto& c : kColours) entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
  return std::make_shared<Palette>(std::move(entries));
}

HGDIOBJ StockObject(int id) {
  constexpr int kCount = DEFAULT_GUI_FONT + 1;
  static HGDIOBJ handles[kCount] = {};
  static std::once_flag once;
  // Threads that arrive together wait for the one fill, so a stock id gives the same handle on
  // each call.
  std::call_once(once, [] {
    for (int i = 0; i < kCount; ++i) {
      // A maker returns null for an id that is not its own, which passes the id to the next; one
      // that nobody claims keeps a null handle.
      std::shared_ptr<GdiObject> object = StockBrush(i);
      if (!object) object = StockPen(i);
      if (!object) object = StockFont(i);
      if (!object) object = StockPalette(i);
      if (object) handles[i] = ObjectTable::Instance().Add(std::move(object), true);
    }
  });
  return id >= 0 && id < kCount ? handles[id] : nullptr;
}

}  // namespace platform::gdi
