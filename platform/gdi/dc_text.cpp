// Text of a device context: metrics and extents in logical units, TextOut and ExtTextOut with the
// Windows alignment rules, and DrawText's formatting in a rectangle.
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "platform/gdi/canvas.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/glyph_coverage.h"
#include "platform/gdi/kept_line_state.h"
#include "platform/gdi/path_ellipsis.h"
#include "platform/gdi/text_advances.h"
#include "platform/gdi/text_stamp.h"

namespace platform::gdi {
namespace {

QString ToQString(const char* text, int count) {
  if (!text) return QString();
  const qsizetype n = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
  return QString::fromUtf8(text, n);
}

LONG ToLogicalLength(double device, double scale) {
  return static_cast<LONG>(std::lround(device / std::max(std::fabs(scale), 1e-9)));
}

QRegion ToQRegion(const Region& region) {
  const std::vector<RECT> rects = region.Rects();
  std::vector<QRect> q;
  q.reserve(rects.size());
  for (const RECT& r : rects) q.emplace_back(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  QRegion out;
  out.setRects(q.data(), static_cast<int>(q.size()));
  return out;
}

// A line of text prepared for drawing: its characters, the positions of prefixed characters
// to underline, and its width in device pixels.
struct TextLine {
  QString text;
  std::vector<int> underlined;
  int width = 0;
};

// Removes '&' prefixes: "&&" is one '&', "&x" underlines x.
TextLine StripPrefixes(const QString& s, bool keepUnderline) {
  TextLine line;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
        line.text += QLatin1Char('&');
        ++i;
      } else if (i + 1 < s.size()) {
        if (keepUnderline) line.underlined.push_back(static_cast<int>(line.text.size()));
      }
      continue;
    }
    line.text += s[i];
  }
  return line;
}

}  // namespace

std::shared_ptr<const RealisedFont> DeviceContext::CurrentFont() {
  if (!state_.font) return nullptr;
  return state_.font->Realise(ScaleY(), ScaleX(), Monochrome());
}

bool DeviceContext::GetTextMetrics(TEXTMETRIC* tm) {
  auto font = CurrentFont();
  if (!font || !tm) return false;
  *tm = font->metrics;
  if (state_.mapMode != MM_TEXT) {
    const double sy = ScaleY();
    const double sx = ScaleX();
    tm->tmHeight = ToLogicalLength(font->metrics.tmHeight, sy);
    tm->tmAscent = ToLogicalLength(font->metrics.tmAscent, sy);
    tm->tmDescent = ToLogicalLength(font->metrics.tmDescent, sy);
    tm->tmInternalLeading = ToLogicalLength(font->metrics.tmInternalLeading, sy);
    tm->tmExternalLeading = ToLogicalLength(font->metrics.tmExternalLeading, sy);
    tm->tmAveCharWidth = ToLogicalLength(font->metrics.tmAveCharWidth, sx);
    tm->tmMaxCharWidth = ToLogicalLength(font->metrics.tmMaxCharWidth, sx);
  }
  return true;
}

namespace {

// Black or white on a monochrome target.
QColor PaintedColour(COLORREF c, bool mono) {
  if (mono) return ColourIsLight(c) ? QColor(255, 255, 255) : QColor(0, 0, 0);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Whether the kept glyphs of the text paint what drawText paints: no lines through or under
// the text, which glyph runs draw otherwise; a painter laid out left to right, or by the text
// (which without right-to-left scripts is left to right), and no control characters or
// right-to-left scripts, which a one-line layout could place otherwise.
// No control characters and no scripts at or past Hebrew (right to left, or shaped otherwise).
bool PlainLeftToRight(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x590; });
}

bool KeepsGlyphs(const QPainter& painter, const RealisedFont& font, const QString& text) {
  if (font.underline || font.strikeOut || painter.layoutDirection() == Qt::RightToLeft) return false;
  return PlainLeftToRight(text);
}

// The text on the baseline through the point: its kept glyphs where they paint the same. The
// font carries extra pixels of letter spacing.
void DrawLineOfText(QPainter& painter, const RealisedFont& font, const QFont& qfont, const QString& text, int extra,
                    const QPointF& baseline) {
  if (!KeepsGlyphs(painter, font, text)) {
    painter.drawText(baseline, text);
    return;
  }
  const TextGlyphRuns& glyphs = TextGlyphs(font, qfont, text, extra);
  for (const QGlyphRun& run : glyphs.runs) painter.drawGlyphRun(QPointF(baseline.x(), baseline.y() - glyphs.ascent), run);
}

// The font with extra pixels of letter spacing.
QFont LetterSpaced(const QFont& qfont, int extra) {
  QFont spaced = qfont;
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, extra);
  return spaced;
}

// Whether the text's glyphs can be laid from kept coverage: anti-aliased, with no lines through
// or under them.
bool Stampable(const RealisedFont& font, const QString& text) {
  return !font.aliased && !font.underline && !font.strikeOut && PlainLeftToRight(text);
}

// The kept coverage of the text's glyphs where laying it paints what they paint, else null
// (held: a later text can make the thread forget it).
std::shared_ptr<const TextStamp> StampOf(const RealisedFont& font, const QFont& qfont, const QString& text, int extra) {
  if (!Stampable(font, text)) return nullptr;
  const TextGlyphRuns& glyphs = TextGlyphs(font, qfont, text, extra);
  if (!glyphs.stamp) glyphs.stamp = std::make_shared<const TextStamp>(glyphs);
  return glyphs.stamp->Usable() ? glyphs.stamp : nullptr;
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

int DeviceAdvance(const RealisedFont& font, QStringView s, int extra) {
  const TextMeasure measure = MeasureText(font, s);
  return measure.advance + extra * measure.chars;
}

// The text's UTF-16 for measuring: plain ASCII is widened into the thread's buffer, without a
// string made per measure.
QStringView MeasuredView(const char* text, int count, QString& converted) {
  const std::size_t n = !text ? 0 : count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  if (std::any_of(text, text + n, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    converted = ToQString(text, count);
    return converted;
  }
  thread_local std::u16string wide;
  wide.assign(text, text + n);
  return QStringView(wide.data(), static_cast<qsizetype>(n));
}

// The single line kept as its glyphs' places where they are one run of a stampable text, else as
// its width alone. Its width is the measure's: the one given, or else taken from the same layout
// where no letter spacing can part the two (ligatures and marks are spaced as one character
// there), so the text is shaped once.
std::unique_ptr<KeptLineState> LayKeptLine(const RealisedFont& font, const QFont& qfont, int extra, UINT format,
                                           const char* text, std::size_t length, const QString& line, int width) {
  if (!Stampable(font, line)) {
    if (width < 0) width = DeviceAdvance(font, line, extra);
    return KeptLineState::Unplaced(&font, extra, format, text, length, width);
  }
  const TextGlyphRuns glyphs = LayOutGlyphs(extra != 0 ? LetterSpaced(qfont, extra) : qfont, line);
  if (width < 0) width = extra == 0 ? qRound(glyphs.advance) : DeviceAdvance(font, line, extra);
  std::unique_ptr<KeptLineState> placed = KeptLineState::Placed(&font, extra, format, text, length, width, glyphs);
  return placed ? std::move(placed) : KeptLineState::Unplaced(&font, extra, format, text, length, width);
}

// The lines DrawText draws of the text: one for DT_SINGLELINE (line breaks dropped), else split
// at breaks and, with DT_WORDBREAK, wrapped at spaces to the box's width; prefixes stripped,
// tabs expanded, ellipses shortening a line that does not fit; each with its width.
template <typename Measure>
std::vector<TextLine> LaidOutLines(const char* text, int count, UINT format, int boxWidth, Measure measure) {
  QString all = ToQString(text, count);
  if (format & DT_EXPANDTABS) {
    const int stop = (format & DT_TABSTOP) ? std::max(1u, (format >> 8) & 0xFF) : 8;
    QString expanded;
    for (QChar c : all) {
      if (c == QLatin1Char('\t')) {
        do expanded += QLatin1Char(' ');
        while (expanded.size() % stop != 0);
      } else {
        expanded += c;
      }
    }
    all = expanded;
  }

  // Lines: one for DT_SINGLELINE (line breaks dropped), else split at breaks and, with
  // DT_WORDBREAK, wrapped at spaces to the rectangle's width.
  QStringList raw;
  if (format & DT_SINGLELINE) {
    all.remove(QLatin1Char('\r'));
    all.remove(QLatin1Char('\n'));
    raw << all;
  } else {
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    raw = all.split(QLatin1Char('\n'));
  }
  const bool prefixes = !(format & DT_NOPREFIX);
  const bool showUnderline = prefixes && !(format & DT_HIDEPREFIX);
  std::vector<TextLine> lines;
  for (const QString& r : raw) {
    TextLine line = prefixes ? StripPrefixes(r, showUnderline) : TextLine{r, {}, 0};
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && measure(line.text) > boxWidth) {
      // Greedy wrap at spaces; a word wider than the box stands alone.
      const QStringList words = line.text.split(QLatin1Char(' '));
      QString current;
      for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && measure(candidate) > boxWidth) {
          lines.push_back(TextLine{current, {}, 0});
          current = word;
        } else {
          current = candidate;
        }
      }
      lines.push_back(TextLine{current, {}, 0});
      continue;
    }
    lines.push_back(std::move(line));
  }

  // Ellipses shorten a line that does not fit.
  const bool endEllipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  for (TextLine& line : lines) {
    line.width = measure(line.text);
    if (!endEllipsis || line.width <= boxWidth) continue;
    const QString dots = QStringLiteral("...");
    QString kept = line.text;
    if (format & DT_PATH_ELLIPSIS) {
      line.text = ElidePath(kept, boxWidth, measure);
      kept = line.text;
    } else {
      while (!kept.isEmpty() && measure(kept + dots) > boxWidth) {
        kept.chop(kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
        if (format & DT_WORD_ELLIPSIS) {
          const qsizetype space = kept.lastIndexOf(QLatin1Char(' '));
          kept = space > 0 ? kept.left(space) : kept;
        }
      }
      line.text = kept + dots;
    }
    std::erase_if(line.underlined, [&](int i) { return i >= kept.size(); });
    line.width = measure(line.text);
    if (line.width > boxWidth && !line.text.isEmpty()) {
      // Not even the dots fit: show as many of them as do.
      QString d = dots;
      while (!d.isEmpty() && measure(d) > boxWidth) d.chop(1);
      line.text = d;
      line.width = measure(d);
    }
  }
  return lines;
}

}  // namespace

SIZE DeviceContext::TextExtent(const char* text, int count) {
  auto font = CurrentFont();
  if (!font) return SIZE{};
  QString converted;
  return LogicalExtent(*font, DeviceAdvance(*font, MeasuredView(text, count, converted), DeviceWidthOf(state_.charExtra)));
}

SIZE DeviceContext::LogicalExtent(const RealisedFont& font, int width) {
  if (state_.mapMode == MM_TEXT) return SIZE{width, font.metrics.tmHeight};
  return SIZE{ToLogicalLength(width, ScaleX()), ToLogicalLength(font.metrics.tmHeight, ScaleY())};
}

SIZE DeviceContext::KeptTextExtent(const char* text, int count, KeptLine* kept) {
  auto font = CurrentFont();
  if (!font || !kept || !text) return TextExtent(text, count);
  const int extra = DeviceWidthOf(state_.charExtra);
  const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  // The line as GetTextExtent measures it: one line, every character shown as itself.
  constexpr UINT kMeasuredLine = DT_SINGLELINE | DT_NOPREFIX;
  const KeptLineState* held = kept->state_.get();
  if (held && held->Holds(font.get(), extra, kMeasuredLine, text, length)) return LogicalExtent(*font, held->Width());
  const QString line = ToQString(text, count);
  // A line a drawing laid out with other spacing or prefixes, or on another thread, stays that
  // drawing's; a text with control characters is not the line a drawing shows.
  if ((held && held->HoldsText(font.get(), text, length)) || !PlainLeftToRight(line)) return TextExtent(text, count);
  kept->state_ = LayKeptLine(*font, ThreadQFont(font), extra, kMeasuredLine, text, length, line, -1);
  return LogicalExtent(*font, kept->state_->Width());
}

bool DeviceContext::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                               const INT* dx) {
  auto font = CurrentFont();
  if (!font) return false;
  const QString s = ToQString(text, count);
  const QFont qfont = ThreadQFont(font);
  const int extra = DeviceWidthOf(state_.charExtra);
  const bool updateCP = (state_.textAlign & TA_UPDATECP) != 0;
  const POINT ref = updateCP ? ToDevice(state_.position) : ToDevice(x, y);

  // Advances of each character, from dx (logical) or from the font.
  const QList<uint> chars = s.toUcs4();
  std::vector<int> advances;
  int width = 0;
  if (dx) {
    for (qsizetype i = 0; i < chars.size(); ++i) {
      advances.push_back(DeviceWidthOf(dx[i]));
      width += advances.back();
    }
  } else {
    width = DeviceAdvance(*font, s, extra);
  }
  const int height = font->metrics.tmHeight;
  const int ascent = font->metrics.tmAscent;

  const UINT horizontal = state_.textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER);
  const UINT vertical = state_.textAlign & (TA_TOP | TA_BOTTOM | TA_BASELINE);
  const int left = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
  const int top = vertical == TA_BASELINE ? -ascent : vertical == TA_BOTTOM ? -height : 0;
  const double angle = state_.font ? state_.font->Log().lfEscapement / 10.0 : 0.0;

  const bool drew = Paint([&](Canvas& canvas) {
    QImage* image = Target();
    const bool mono = canvas.Monochrome();
    auto colour = [&](COLORREF c) { return PaintedColour(c, mono); };
    Region clip = canvas.Clip();
    if (rect && (options & ETO_CLIPPED)) clip = clip.Intersected(Region::FromRect(ToDeviceRect(*rect)));
    if (clip.IsEmpty()) return;
    const QRect cell(left, top, width, height);
    const std::shared_ptr<const TextStamp> stamp = !dx && angle == 0 && !textPainter_ && !mono && !(rect && (options & ETO_OPAQUE)) &&
                                     state_.bkMode != OPAQUE && TextStamp::Takes(*image)
                                 ? StampOf(*font, extra != 0 ? LetterSpaced(qfont, extra) : qfont, s, extra)
                                 : nullptr;
    if (stamp) {
      // Kept coverage laid straight on the image, where the painter below would lay the glyphs.
      const QRgb fore = colour(state_.textColor).rgb();
      for (const RECT& r : clip.Rects()) stamp->Paint(*image, ToQRect(r), ref.x + left, ref.y + top + ascent, fore);
      const QRect bounds = cell.translated(ref.x, ref.y).adjusted(-2, -2, 2, 2);
      const RECT box = clip.Box();
      canvas.MarkDirty(std::max<int>(bounds.left(), box.left), std::max<int>(bounds.top(), box.top),
                       std::min<int>(bounds.right() + 1, box.right), std::min<int>(bounds.bottom() + 1, box.bottom));
      return;
    }

    QPainter own;
    QPainter& painter = BeginTextPainter(own, image);
    painter.setClipRegion(ToQRegion(clip));
    if (rect && (options & ETO_OPAQUE)) {
      const RECT r = ToDeviceRect(*rect);
      painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colour(state_.bkColor));
      canvas.MarkDirty(r.left, r.top, r.right, r.bottom);
    }
    painter.translate(ref.x, ref.y);
    if (angle != 0) painter.rotate(-angle);
    if (state_.bkMode == OPAQUE) painter.fillRect(cell, colour(state_.bkColor));
    const QFont drawFont = extra != 0 && !dx ? LetterSpaced(qfont, extra) : qfont;
    painter.setFont(drawFont);
    painter.setPen(colour(state_.textColor));
    const int baseline = top + ascent;
    if (dx) {
      int pos = left;
      for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        painter.drawText(QPointF(pos, baseline), QString::fromUcs4(&c, 1));
        pos += advances[static_cast<std::size_t>(i)];
      }
    } else {
      DrawLineOfText(painter, *font, drawFont, s, extra, QPointF(left, baseline));
    }
    const QRect bounds = painter.transform().mapRect(cell).adjusted(-2, -2, 2, 2);
    EndTextPainter(own, painter);
    const RECT box = clip.Box();
    canvas.MarkDirty(std::max<int>(bounds.left(), box.left), std::max<int>(bounds.top(), box.top),
                     std::min<int>(bounds.right() + 1, box.right), std::min<int>(bounds.bottom() + 1, box.bottom));
  });

  if (updateCP) {
    const LONG advance = state_.mapMode == MM_TEXT ? width : ToLogicalLength(width, ScaleX());
    if (horizontal == TA_LEFT) state_.position.x += advance;
    if (horizontal == TA_RIGHT) state_.position.x -= advance;
  }
  return drew;
}

QPainter& DeviceContext::BeginTextPainter(QPainter& own, QImage* image) {
  if (!textPainter_) {
    own.begin(image);
    return own;
  }
  if (beforeText_) beforeText_();
  textPainter_->save();
  return *textPainter_;
}

void DeviceContext::EndTextPainter(QPainter& own, QPainter& painter) {
  if (&painter == &own) {
    own.end();
  } else {
    painter.restore();
  }
}

int DeviceContext::DrawShadowedText(const char* text, int count, RECT* rect, UINT format, COLORREF shadow, int offset,
                                    KeptLine* kept) {
  if (state_.mapMode == MM_TEXT) {
    const TextPass passes[] = {{offset, 0, shadow}, {offset, offset, shadow}, {0, 0, state_.textColor}};
    return DrawText(text, count, rect, format, passes, kept);
  }
  // A moved window origin can round the rectangle's device width otherwise: each pass is laid
  // out again, as three calls would be.
  const POINT origin = state_.windowOrg;
  const COLORREF colour = state_.textColor;
  state_.textColor = shadow;
  state_.windowOrg = POINT{origin.x - offset, origin.y};
  DrawText(text, count, rect, format);
  state_.windowOrg = POINT{origin.x - offset, origin.y - offset};
  DrawText(text, count, rect, format);
  state_.windowOrg = origin;
  state_.textColor = colour;
  return DrawText(text, count, rect, format);
}

int DeviceContext::DrawText(const char* text, int count, RECT* rect, UINT format, KeptLine* kept) {
  const TextPass pass{0, 0, state_.textColor};
  return DrawText(text, count, rect, format, std::span<const TextPass>(&pass, 1), kept);
}

int DeviceContext::DrawText(const char* text, int count, RECT* rect, UINT format, std::span<const TextPass> passes,
                            KeptLine* kept) {
  auto font = CurrentFont();
  if (!font || !rect || !text) return 0;
  const QFont qfont = ThreadQFont(font);
  const int extra = DeviceWidthOf(state_.charExtra);
  const RECT box = ToDeviceRect(*rect);
  const int boxWidth = box.right - box.left;
  int lineHeight = font->metrics.tmHeight;
  if (format & DT_EXTERNALLEADING) lineHeight += font->metrics.tmExternalLeading;
  auto measure = [&](const QString& s) { return DeviceAdvance(*font, s, extra); };
  const double sy = ScaleY();
  const bool mapped = state_.mapMode != MM_TEXT;
  auto logicalHeight = [&](int device) { return mapped ? ToLogicalLength(device, sy) : device; };
  // Lines step by the font's height in logical units, as GetTextMetrics gives it, so a text of
  // n lines is n times that height in every mode and agrees with layouts that count lines.
  const LONG logicalLine = logicalHeight(font->metrics.tmHeight) +
                           ((format & DT_EXTERNALLEADING) ? logicalHeight(font->metrics.tmExternalLeading) : 0);
  auto singleLineTop = [&](int textHeight) -> LONG {
    if (format & DT_BOTTOM) return box.bottom - textHeight;
    if (format & DT_VCENTER) return box.top + (box.bottom - box.top - textHeight) / 2;
    return box.top;
  };
  auto singleLineHeight = [&](int textHeight) -> LONG {
    if (format & (DT_VCENTER | DT_BOTTOM)) return logicalHeight(singleLineTop(textHeight) - box.top + textHeight);
    return logicalLine;
  };
  // A line clipped to its rectangle that misses the clip is neither measured nor shaped: a
  // map's labels outside the view cost nothing.
  auto missesClip = [&] {
    const RECT clip = EffectiveClip().Box();
    return std::none_of(passes.begin(), passes.end(), [&](const TextPass& pass) {
      return box.left + pass.dx < clip.right && clip.left < box.right + pass.dx && box.top + pass.dy < clip.bottom &&
             clip.top < box.bottom + pass.dy;
    });
  };
  if ((format & DT_SINGLELINE) && !(format & (DT_CALCRECT | DT_NOCLIP)) && missesClip())
    return singleLineHeight(lineHeight);

  // A single line the caller keeps is laid out once: later drawings find its width and its
  // glyphs' places there. Ellipses hang on the box's width, which the kept line does not hold.
  const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  const bool keepable = kept && (format & DT_SINGLELINE) &&
                        !(format & (DT_CALCRECT | DT_EXPANDTABS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS));
  const KeptLineState* found = keepable && kept->state_ && kept->state_->Holds(font.get(), extra, format, text, length)
                                   ? kept->state_.get()
                                   : nullptr;
  // Its text is laid out again only where its glyphs are not placed or cannot be laid here.
  const KeptLineState* placed = found && found->IsPlaced() ? found : nullptr;
  std::vector<TextLine> lines;
  if (placed) {
    lines.push_back(TextLine{QString(), {}, placed->Width()});
  } else {
    lines = LaidOutLines(text, count, format, boxWidth, measure);
  }

  const int textHeight = lineHeight * static_cast<int>(lines.size());
  int widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  const double sx = ScaleX();
  const LONG logicalText = logicalLine * static_cast<LONG>(lines.size());
  auto lineTop = [&](std::size_t index) {
    if (!mapped) return box.top + lineHeight * static_cast<int>(index);
    const LONG first = sy < 0 ? std::max(rect->top, rect->bottom) : std::min(rect->top, rect->bottom);
    return static_cast<int>(ToDevice(rect->left, first + (sy < 0 ? -1 : 1) * logicalLine * static_cast<LONG>(index)).y);
  };

  if (format & DT_CALCRECT) {
    // The rectangle grows or shrinks to the text: right from the widest line, bottom from the
    // height, in the direction the y axis runs.
    const LONG w = mapped ? ToLogicalLength(widest, sx) : widest;
    const LONG h = logicalText;
    // Wrapped lines keep the rectangle's width unless a word is wider.
    const bool wrapped = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && lines.size() > 1;
    if (!wrapped || widest > boxWidth) rect->right = rect->left + (sx < 0 ? -w : w);
    rect->bottom = rect->top + (sy < 0 ? -h : h);
    return h;
  }

  const int top = static_cast<int>((format & DT_SINGLELINE) ? singleLineTop(textHeight) : box.top);

  // The single line as this drawing kept it.
  std::unique_ptr<KeptLineState> made;
  Paint([&](Canvas& canvas) {
    QImage* image = Target();
    const bool mono = canvas.Monochrome();
    auto colour = [&](COLORREF c) { return PaintedColour(c, mono); };
    QPainter own;
    QPainter* painter = nullptr;
    const QFont drawFont = extra != 0 ? LetterSpaced(qfont, extra) : qfont;
    const bool prefixOnly = format & DT_PREFIXONLY;
    // Kept coverage is laid straight on the image where no page's painter and no background
    // box are drawn.
    const bool stamps = !textPainter_ && !mono && TextStamp::Takes(*image) && state_.bkMode != OPAQUE && !prefixOnly;
    // Made at a line's first pass within the clip, and laid by every pass (the shadow's too).
    std::vector<std::shared_ptr<const TextStamp>> lineStamps(lines.size());
    std::vector<bool> stamped(lines.size(), !stamps);
    // The kept line's glyphs with their coverage, laid by every pass; made at the first pass
    // within the clip of a line to keep.
    thread_local std::vector<const GlyphCoverage*> coverage;
    const KeptLineState* placing = placed;
    if (placed && !(stamps && placed->FindCoverage(coverage))) {
      placing = nullptr;
      lines = LaidOutLines(text, count, format, boxWidth, measure);
    }
    if (placing) stamped[0] = true;
    const bool keeping = keepable && !found && stamps && lines.size() == 1 && lines[0].underlined.empty();
    auto stampOf = [&](std::size_t index) {
      if (!stamped[index] && keeping) {
        made = LayKeptLine(*font, qfont, extra, format, text, length, lines[0].text, lines[0].width);
        if (made->IsPlaced() && made->FindCoverage(coverage)) {
          placing = made.get();
        } else if (made->IsPlaced()) {
          made = KeptLineState::Unplaced(font.get(), extra, format, text, length, lines[0].width);
        }
      }
      if (!stamped[index] && !placing && lines[index].underlined.empty())
        lineStamps[index] = StampOf(*font, drawFont, lines[index].text, extra);
      stamped[index] = true;
      return lineStamps[index].get();
    };
    for (const TextPass& pass : passes) {
      const RECT passBox{box.left + pass.dx, box.top + pass.dy, box.right + pass.dx, box.bottom + pass.dy};
      // A clip of one rectangle is cut by the pass's box without building regions.
      const bool rectangle = canvas.ClipIsRect();
      Region clip;
      RECT clipBox = canvas.Clip().Box();
      if (rectangle) {
        if (!(format & DT_NOCLIP)) {
          clipBox = RECT{std::max(clipBox.left, passBox.left), std::max(clipBox.top, passBox.top),
                         std::min(clipBox.right, passBox.right), std::min(clipBox.bottom, passBox.bottom)};
        }
        if (clipBox.left >= clipBox.right || clipBox.top >= clipBox.bottom) continue;
      } else {
        clip = canvas.Clip();
        if (!(format & DT_NOCLIP)) clip = clip.Intersected(Region::FromRect(passBox));
        if (clip.IsEmpty()) continue;
        clipBox = clip.Box();
      }
      bool clipped = false;
      auto paintWith = [&]() -> QPainter& {
        if (!painter) {
          painter = &BeginTextPainter(own, image);
          painter->setFont(drawFont);
        }
        if (!clipped) painter->setClipRegion(rectangle ? QRegion(ToQRect(clipBox)) : ToQRegion(clip));
        clipped = true;
        return *painter;
      };
      const QColor fore = colour(pass.colour);
      const int passTop = top + pass.dy;
      int y = passTop;
      for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& line = lines[index];
        if (!(format & DT_SINGLELINE)) y = lineTop(index) + pass.dy;
        int x = passBox.left;
        if (format & DT_CENTER) x = passBox.left + (boxWidth - line.width) / 2;
        if (format & DT_RIGHT) x = passBox.right - line.width;
        const TextStamp* stamp = stampOf(index);
        if (placing) {
          const int baseline = y + font->metrics.tmAscent;
          if (rectangle) {
            placing->Paint(coverage, *image, ToQRect(clipBox), x, baseline, fore.rgb());
          } else {
            for (const RECT& r : clip.Rects()) placing->Paint(coverage, *image, ToQRect(r), x, baseline, fore.rgb());
          }
          y += lineHeight;
          continue;
        }
        if (stamp) {
          const int baseline = y + font->metrics.tmAscent;
          if (rectangle) {
            stamp->Paint(*image, ToQRect(clipBox), x, baseline, fore.rgb());
          } else {
            for (const RECT& r : clip.Rects()) stamp->Paint(*image, ToQRect(r), x, baseline, fore.rgb());
          }
          y += lineHeight;
          continue;
        }
        QPainter& p = paintWith();
        if (state_.bkMode == OPAQUE && !prefixOnly) p.fillRect(QRect(x, y, line.width, lineHeight), colour(state_.bkColor));
        p.setPen(fore);
        if (!prefixOnly) DrawLineOfText(p, *font, drawFont, line.text, extra, QPointF(x, y + font->metrics.tmAscent));
        for (int index : line.underlined) {
          const int x1 = x + measure(line.text.left(index));
          const int x2 = x + measure(line.text.left(index + 1)) - extra;
          const QFontMetrics fm(qfont);
          const int uy = y + font->metrics.tmAscent + std::max(1, fm.underlinePos());
          p.fillRect(QRect(x1, uy, std::max(1, x2 - x1), std::max(1, fm.lineWidth())), fore);
        }
        y += lineHeight;
      }
      canvas.MarkDirty(clipBox.left, std::max<int>(passTop, clipBox.top), clipBox.right, std::min<int>(y, clipBox.bottom));
    }
    if (painter) EndTextPainter(own, *painter);
  });
  if (made) kept->state_ = std::move(made);

  if (format & DT_SINGLELINE) return singleLineHeight(textHeight);
  return logicalText;
}

}  // namespace platform::gdi
