/*
 * Turns logical font requests into Qt fonts with measured text metrics. A Font settles its family
 * when it is built; Realise then scales the requested size to device pixels and looks in the
 * font's own cache, next in a process-wide one, and measures only when both miss. Measuring tries
 * out em sizes through MakeQFont, and the cell heights found are kept for later requests. One
 * mutex guards both process-wide maps and is held only for lookups and insertions, never while
 * measuring. ThreadQFont gives each thread its own QFont for a realisation.
 */
#include "platform/gdi/font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/core/cstring.h"

namespace platform::gdi {
namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kHumanist = "DejaVu Sans";

struct FaceMapping {
  const char* face;
  const char* family;
};

// Searched before the installed families, so a face listed here gets its substitute even where the
// real one is installed.
constexpr FaceMapping kFaces[] = {
    {"Arial", kSans},          {"Helvetica", kSans},
    {"MS Sans Serif", kSans},  {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans}, {"Microsoft Sans Serif", kSans},
    {"Tahoma", kSans},         {"Segoe UI", kSans},
    {"System", kSans},         {"Trebuchet MS", kHumanist},
    {"Verdana", kHumanist},    {"Times New Roman", kSerif},
    {"Times", kSerif},         {"Courier New", kMono},
    {"Courier", kMono},        {"Fixedsys", kMono},
    {"Terminal", kMono},       {"Lucida Console", kMono},
    {"Consolas", kMono},
};

// Both answers, yes and no, are kept for the life of the process; a family installed after it was
// first asked for is still reported as absent.
bool Installed(const QString& family) {
  static std::mutex mutex;
  static std::map<QString, bool> known;
  std::lock_guard lock(mutex);
  auto it = known.find(family);
  if (it == known.end())
    it = known.emplace(family, QFontDatabase::families().contains(family, Qt::CaseInsensitive)).first;
  return it->second;
}

// What a realisation depends on: the face's family, the style fields, the device height and
// width, and the antialiasing.
using SharedKey = std::tuple<QString, LONG, BYTE, BYTE, BYTE, BYTE, int, int, bool>;

std::mutex& SharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<SharedKey, std::shared_ptr<const RealisedFont>>& SharedRealisations() {
  // Never deleted, so the map stays usable while other static objects are destroyed at exit.
  static auto* realisations = new std::map<SharedKey, std::shared_ptr<const RealisedFont>>;
  return *realisations;
}

// Returns a shared pointer copied under the lock, so the caller may use it after the lock is
// released.
std::shared_ptr<const RealisedFont> SharedRealisation(const SharedKey& key) {
  std::lock_guard lock(SharedMutex());
  const auto& realisations = SharedRealisations();
  const auto it = realisations.find(key);
  return it == realisations.end() ? nullptr : it->second;
}

// The first realisation of the key stays; a thread that measured the same font at once gets it.
std::shared_ptr<const RealisedFont> RememberRealisation(const SharedKey& key,
                                                      std::shared_ptr<const RealisedFont> made) {
  std::lock_guard lock(SharedMutex());
  return SharedRealisations().emplace(key, std::move(made)).first->second;
}

// A probe's cell height (ascent plus descent) at an em size, by family, weight, italic,
// underline, strike-out, antialiasing and the em size.
using CellKey = std::tuple<QString, int, bool, bool, bool, bool, int>;

std::map<CellKey, int>& Cells() {
  static auto* cells = new std::map<CellKey, int>;
  return *cells;
}

// 0 when not measured yet.
int KnownCell(const CellKey& key) {
  std::lock_guard lock(SharedMutex());
  const auto it = Cells().find(key);
  return it == Cells().end() ? 0 : it->second;
}

int RememberCell(const CellKey& key, int cell) {
  std::lock_guard lock(SharedMutex());
  Cells().emplace(key, cell);
  return cell;
}

}  // namespace

// The choice runs from the table to an installed family of that name, then to a substitute by
// pitch and family bits. An empty or null face goes straight to the last step, so there is always
// a family to return.
QString FamilyForFace(const char* face, BYTE pitchAndFamily) {
  std::string name(face ? face : "");
  name = name.substr(0, strnlen(name.c_str(), LF_FACESIZE));
  for (const FaceMapping& m : kFaces) {
    if (platform::CompareNoCase(name, m.face) == 0) return QString::fromLatin1(m.family);
  }
  if (!name.empty()) {
    const QString own = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (Installed(own)) return own;
  }
  // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first, so
  // a fixed-pitch roman request gets the monospaced family.
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return kMono;
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return kSerif;
  return kSans;
}

// Sizes, weights and stretches are clamped to what Qt accepts. Measuring and drawing both build
// their font here, so a setting changed here alters the metrics and the drawn text together.
QFont RealisedFont::MakeQFont() const {
  QFont f(family);
  f.setPixelSize(std::max(1, pixelSize));
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setStrikeOut(strikeOut);
  if (stretch != 100) f.setStretch(std::clamp(stretch, 1, 4000));
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(aliased ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias)
                             : QFont::PreferAntialias);
  return f;
}

// The font must not be null. Each thread keeps its last four, so no QFont object is shared between
// threads.
QFont ThreadQFont(const std::shared_ptr<const RealisedFont>& font) {
  struct Kept {
    // The realisation, whose address names it only while it lives.
    std::weak_ptr<const RealisedFont> of;
    const RealisedFont* at = nullptr;
    QFont made;
  };
  constexpr unsigned kKept = 4;
  thread_local Kept kept[kKept];
  thread_local unsigned next = 0;
  for (const Kept& k : kept) {
    if (k.at == font.get() && !k.of.expired()) return k.made;
  }
  // Slots are reused in turn: a fifth font replaces the first. The counter may wrap, as 4 divides
  // its range evenly.
  Kept& k = kept[next++ % kKept];
  k = Kept{font, font.get(), font->MakeQFont()};
  return k.made;
}

namespace {

// The realisation measured afresh, at the height of the cache's key.
std::shared_ptr<const RealisedFont> Measure(const LOGFONT& log, const QString& family, int height, int width,
                                            bool aliased) {
  const auto key = std::make_tuple(height, width, aliased);

  auto r = std::make_shared<RealisedFont>();
  r->family = family;
  r->weight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(log.lfWeight);
  r->italic = log.lfItalic != 0;
  r->underline = log.lfUnderline != 0;
  r->strikeOut = log.lfStrikeOut != 0;
  r->aliased = aliased;

  // Copies the style set above and changes only the size, so those fields must be filled in before
  // the first call.
  auto cellOf = [&](int em) {
    const CellKey cellKey{r->family, r->weight, r->italic, r->underline, r->strikeOut, r->aliased, em};
    if (const int known = KnownCell(cellKey)) return known;
    RealisedFont probe = *r;
    probe.pixelSize = em;
    const QFontMetrics fm(probe.MakeQFont());
    return RememberCell(cellKey, fm.ascent() + fm.descent());
  };
  // A negative height is the em size itself: -11 gives 11 pixels with no search.
  if (std::get<0>(key) < 0) {
    r->pixelSize = std::max(1, -std::get<0>(key));
  } else {
    // The em size whose cell (ascent + descent) comes nearest to the requested cell height.
    const int cell = std::get<0>(key);
    // A large em gives the ratio of cell to em with little rounding error. If 1000 pixels measured
    // a cell of 1150, a request for 16 would start at 16000 / 1150 = 13.9, so 14.
    const int big = cellOf(1000);
    int em = std::max(1, static_cast<int>(std::lround(cell * 1000.0 / std::max(big, 1))));
    int best = em;
    int bestMiss = std::abs(cellOf(em) - cell);
    // Cell heights are whole pixels at small sizes, so the scaled guess can be slightly off; two
    // sizes either side are tried.
    for (int d : {-2, -1, 1, 2}) {
      const int candidate = em + d;
      if (candidate < 1) continue;
      // A smaller em wins only by missing by less: after an exact hit, not measured.
      if (bestMiss == 0 && candidate < best) continue;
      const int miss = std::abs(cellOf(candidate) - cell);
      // On a tie the larger em wins only if its cell does not exceed the request. For 16, ems 13
      // and 14 with cells 15 and 17 keep 13; with both cells 15, 14 is taken.
      if (miss < bestMiss || (miss == bestMiss && candidate > best && cellOf(candidate) <= cell)) {
        best = candidate;
        bestMiss = miss;
      }
    }
    r->pixelSize = best;
  }

  QFontMetrics fm(r->MakeQFont());
  // A width of 0 keeps the natural proportions. Otherwise the average character sets the stretch:
  // 9 asked for against a natural 6 gives 150 percent, and the metrics are taken again because the
  // stretch changes them.
  if (width > 0) {
    const int natural = std::max(1, fm.averageCharWidth());
    r->stretch = static_cast<int>(std::lround(width * 100.0 / natural));
    fm = QFontMetrics(r->MakeQFont());
  }
  TEXTMETRIC& tm = r->metrics;
  tm.tmAscent = fm.ascent();
  tm.tmDescent = fm.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the em: a cell of 16 at em 14 gives 2.
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - r->pixelSize);
  tm.tmExternalLeading = std::max(0, fm.leading());
  tm.tmAveCharWidth = fm.averageCharWidth();
  tm.tmMaxCharWidth = fm.maxWidth();
  tm.tmWeight = r->weight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = r->italic ? 1 : 0;
  tm.tmUnderlined = r->underline ? 1 : 0;
  tm.tmStruckOut = r->strikeOut ? 1 : 0;
  // QFontInfo describes the font Qt actually matched, which may differ from the family asked for.
  const bool fixed = QFontInfo(r->MakeQFont()).fixedPitch();
  const BYTE kind = r->family == kMono ? FF_MODERN : r->family == kSerif ? FF_ROMAN : FF_SWISS;
  // Despite its name, the TMPF_FIXED_PITCH bit is set for fonts of variable pitch.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | kind);
  // Copied from the request, which is why the shared key includes the character set.
  tm.tmCharSet = log.lfCharSet;

  return r;
}

}  // namespace

Font::Font(const LOGFONT& log) : GdiObject(OBJ_FONT), log_(log) {
  // The name may fill the whole array; ending it here lets the family lookup read it as a string.
  log_.lfFaceName[LF_FACESIZE - 1] = '\0';
  family_ = FamilyForFace(log_.lfFaceName, log_.lfPitchAndFamily);
}

std::shared_ptr<const RealisedFont> Font::Realise(double scaleY, double scaleX, bool aliased) const {
  // Settled before the key is built, so a font that refuses antialiasing has one entry whichever
  // way it is asked.
  aliased = aliased || log_.lfQuality == NONANTIALIASED_QUALITY;
  // lfHeight < 0 asks for the character (em) height, > 0 for the cell height, 0 for a default.
  const double requested = log_.lfHeight == 0 ? -12.0 : log_.lfHeight * std::fabs(scaleY);
  // The default of -12 is not scaled. Otherwise -11 at scale 1.5 is -16.5, which rounds away from
  // zero to -17.
  const int height = static_cast<int>(std::lround(std::clamp(requested, -4000.0, 4000.0)));
  const int width = static_cast<int>(std::lround(std::clamp(std::fabs(log_.lfWidth * scaleX), 0.0, 4000.0)));
  // A height that rounds to 0 becomes an em of one pixel: 10 at scale 0.04 is 0.4, so 0, so -1.
  const auto key = std::make_tuple(height == 0 ? -1 : height, width, aliased);

  {
    // Released at the end of this block, so a slow measurement does not hold up other threads
    // using this font.
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  }
  // Fonts of the same face, style and size realise alike: the measuring is done once per
  // process, however many font objects ask (every map document makes its seventy-odd fonts).
  const SharedKey shared{family_, log_.lfWeight, log_.lfItalic, log_.lfUnderline, log_.lfStrikeOut, log_.lfCharSet,
                         std::get<0>(key), width, aliased};
  std::shared_ptr<const RealisedFont> made = SharedRealisation(shared);
  if (!made) made = Measure(log_, family_, std::get<0>(key), width, aliased);
  // If another thread stored the key meanwhile, its realisation replaces this one. Equal fonts
  // thus share one object, which ThreadQFont recognises by address.
  made = RememberRealisation(shared, made);
  std::lock_guard lock(mutex_);
  return cache_.emplace(key, made).first->second;
}

// Makes a new Font on each call; an id that is not listed gives null. The heights follow the
// LOGFONT sign rule: 16 is a cell height, -11 and -13 are em sizes.
std::shared_ptr<Font> StockFont(int id) {
  auto make = [](LONG height, LONG weight, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return std::make_shared<Font>(lf);
  };
  switch (id) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return make(16, FW_BOLD, "System");
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
      return make(-11, FW_NORMAL, "MS Shell Dlg");
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      return make(-13, FW_NORMAL, "Courier New");
    default:
      return nullptr;
  }
}

}  // namespace platform::gdi
