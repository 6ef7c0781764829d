/*
 * Runs command-line PDF tools through RunTool and turns their output into words, pixels, titles
 * and verdicts. Text comes from one pass over pdftotext's markup. Both rasterisers have pdftoppm
 * write a picture beside the PDF, load it, delete it, and copy its pixels into a raster that keeps
 * page coordinates. The grey path also remembers its last successful result in function statics,
 * shared by all callers without a lock, so calls must not overlap.
 */
#include "platform/testing/pdf_reading.h"

#include <QImage>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/testing/file_bytes.h"
#include "platform/testing/run_tool.h"

namespace platform::testing {
namespace {

std::string QuotedPath(const std::string& path) { return "'" + path + "'"; }

// pdftoppm's options for one page at the resolution, cropped to the area unless it is empty.
std::string PageOptions(int page, int resolution, const PdfPixelArea& area) {
  // The page is both first and last, so one picture is written; -singlefile leaves the page number
  // out of its name, and so callers can open root plus the extension. Page 2 at 254 gives "-r 254
  // -singlefile -f 2 -l 2".
  const std::string n = std::to_string(page);
  std::string options = "-r " + std::to_string(resolution) + " -singlefile -f " + n + " -l " + n;
  if (!area.Empty())
    options += " -x " + std::to_string(area.left) + " -y " + std::to_string(area.top) + " -W " +
               std::to_string(area.width) + " -H " + std::to_string(area.height);
  return options;
}

// Parsing stops at the first character that is no part of a number, so the text may run on past an
// attribute's closing quote.
double PdfNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string UnescapeXml(std::string s) {
  // The ampersand entity comes last: "&amp;lt;" must become the text "&lt;", and decoding it first
  // would let a later round turn that into "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&amp;", "&"}};
  for (auto [from, to] : entities) {
    // The search goes on one character past the replacement, so a decoded "&" is not taken as the
    // start of another entity.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
      s.replace(at, std::strlen(from), to);
  }
  return s;
}

// Each of the image's pixels as QImage::pixel gives it, row after row: a call per pixel of a
// page at 254 DPI was most of a print test's own time under the sanitizers. pdftoppm writes no
// alpha, and without it the conversion to 32-bit RGB is exact.
template <class Take>
void ForEachPixel(const QImage& image, Take take) {
  // Converting would lose the alpha, so such an image takes the slow way to keep the values the
  // same.
  if (image.hasAlphaChannel()) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) take(image.pixel(x, y));
    return;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    // Format_RGB32 stores each pixel as one 32-bit value, which is what lets a scan line be read
    // as QRgb.
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) take(row[x]);
  }
}

}  // namespace

std::vector<PdfPage> ReadPdfPages(const std::string& path) {
  const std::string html = RunTool("pdftotext -bbox-layout " + QuotedPath(path) + " - 2>/dev/null");
  // The value of an attribute inside the tag that starts at 'at'.
  auto attribute = [&](std::size_t at, const char* name) {
    // The tag's end bounds the search: an attribute this tag lacks yields 0 and is not taken from
    // a later tag. The blank before the name keeps a longer name with the same ending from
    // matching.
    const std::size_t close = html.find('>', at);
    const std::size_t found = html.find(std::string(" ") + name + "=\"", at);
    if (found == std::string::npos || found > close) return 0.0;
    // The 3 covers the blank, the equals sign and the opening quote around the name.
    return PdfNumber(html.substr(found + std::strlen(name) + 3));
  };
  std::vector<PdfPage> pages;
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 6, "<page ") == 0) {
      // The page goes in before its words, so pages.size() is then the 1-based number of the page
      // being filled.
      pages.push_back(PdfPage{attribute(at, "width"), attribute(at, "height"), {}});
    } else if (html.compare(at, 6, "<word ") == 0 && !pages.empty()) {
      const std::size_t open = html.find('>', at) + 1;
      const std::size_t close = html.find("</word>", open);
      // Output cut off within a word ends the reading; the pages and words found so far are
      // returned.
      if (close == std::string::npos) break;
      pages.back().words.push_back(PdfWord{static_cast<int>(pages.size()), UnescapeXml(html.substr(open, close - open)),
                                           attribute(at, "xMin"), attribute(at, "yMin"), attribute(at, "xMax"),
                                           attribute(at, "yMax")});
    }
  }
  return pages;
}

std::string PageText(const PdfPage& page) {
  std::string text;
  for (const PdfWord& word : page.words) text += (text.empty() ? "" : " ") + word.text;
  return text;
}

int PdfRaster::At(int x, int y) const {
  // Callers give page pixels. In a raster whose left is 100, x = 120 reads column 20.
  x -= left;
  y -= top;
  assert(x >= 0 && y >= 0 && x < width && y < height);
  return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

unsigned PdfColourRaster::At(int x, int y) const {
  x -= left;
  y -= top;
  assert(x >= 0 && y >= 0 && x < width && y < height);
  return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

PdfPixelArea Union(const PdfPixelArea& a, const PdfPixelArea& b) {
  // An empty area must not take part in the minimum, or its zero corner would stretch the result
  // to the page's corner.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  // Sizes come from the far edges: {10, 10, 20, 5} and {25, 12, 10, 10} reach 35 and 22, giving
  // {10, 10, 25, 12}.
  return PdfPixelArea{left, top, std::max(a.left + a.width, b.left + b.width) - left,
                      std::max(a.top + a.height, b.top + b.height) - top};
}

PdfPixelArea PixelsOfWord(const PdfWord& word) {
  // The near edges round down and the far ones up, so partly touched pixels count. A word from 30
  // to 60 points spans 105.8 to 211.7, so left is 105 and width 212 - 105 = 107.
  const int left = static_cast<int>(PointsToTenthMm(word.xMin)), top = static_cast<int>(PointsToTenthMm(word.yMin));
  return PdfPixelArea{left, top, static_cast<int>(std::ceil(PointsToTenthMm(word.xMax))) - left,
                      static_cast<int>(std::ceil(PointsToTenthMm(word.yMax))) - top};
}

PdfRaster RasterisePdfPage(const std::string& path, int page, const PdfPixelArea& area) {
  // Tests look up one word after another on the same page: the file's bytes, not its name or
  // time, say whether the last page rendered is still the one asked for.
  static std::string lastBytes;
  static int lastPage = 0;
  static PdfPixelArea lastArea;
  static PdfRaster last;
  std::string bytes = ReadBytes(path);
  const auto sameArea = [&area] {
    return area.left == lastArea.left && area.top == lastArea.top && area.width == lastArea.width &&
           area.height == lastArea.height;
  };
  // An unreadable file has no bytes and never matches. The cheap comparisons come first, the whole
  // file's bytes last.
  if (!bytes.empty() && page == lastPage && sameArea() && bytes == lastBytes) return last;
  // Written uncompressed (PGM): compressing a 254 dpi page only to read it back was most of the work.
  const std::string root = path + ".page" + std::to_string(page);
  int status = -1;
  RunTool("pdftoppm -gray " + PageOptions(page, 254, area) + " " + QuotedPath(path) + " " + QuotedPath(root) + " 2>&1",
          &status);
  const QImage image(QString::fromStdString(root + ".pgm"));
  // The image is already in memory, and removing the file before the checks leaves none behind on
  // failure either.
  std::remove((root + ".pgm").c_str());
  PdfRaster raster;
  // A failure leaves the remembered page as it was, so the same request is tried afresh next time.
  if (status != 0 || image.isNull()) return raster;
  if (!area.Empty()) {
    raster.left = area.left;
    raster.top = area.top;
  }
  raster.width = image.width();
  raster.height = image.height();
  raster.grey.reserve(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
  ForEachPixel(image, [&](QRgb pixel) { raster.grey.push_back(static_cast<unsigned char>(qGray(pixel))); });
  lastBytes = std::move(bytes);
  lastPage = page;
  lastArea = area;
  last = raster;
  return raster;
}

PdfColourRaster RasterisePdfPageInColour(const std::string& path, int page, int resolution, const std::string& keepPng,
                                         const PdfPixelArea& area) {
  const std::string root = path + ".colour" + std::to_string(page);
  // A person looks at the whole page.
  const PdfPixelArea rendered = keepPng.empty() ? area : PdfPixelArea{};
  int status = -1;
  RunTool("pdftoppm " + PageOptions(page, resolution, rendered) + " " + QuotedPath(path) + " " + QuotedPath(root) + " 2>&1",
          &status);
  const QImage whole(QString::fromStdString(root + ".ppm"));
  if (!keepPng.empty()) whole.save(QString::fromStdString(keepPng));
  std::remove((root + ".ppm").c_str());
  PdfColourRaster raster;
  if (status != 0 || whole.isNull()) return raster;
  // Cropping here gives the raster the same origin and page coordinates as a cropped rendering, so
  // At works alike for both.
  const QImage image = rendered.Empty() && !area.Empty() ? whole.copy(area.left, area.top, area.width, area.height) : whole;
  if (!area.Empty()) {
    raster.left = area.left;
    raster.top = area.top;
  }
  raster.width = image.width();
  raster.height = image.height();
  raster.rgb.reserve(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
  // The mask drops the top byte, where QRgb holds alpha, leaving 0xRRGGBB.
  ForEachPixel(image, [&](QRgb pixel) { raster.rgb.push_back(pixel & 0xFFFFFFu); });
  return raster;
}

std::string PdfTitle(const std::string& path) {
  const std::string info = RunTool("pdfinfo " + QuotedPath(path) + " 2>/dev/null");
  const std::size_t at = info.find("Title:");
  if (at == std::string::npos) return std::string();
  // Skips "Title:" and the padding after it. For an empty title this stops on the line break
  // itself, so the result is empty.
  const std::size_t start = info.find_first_not_of(' ', at + 6);
  const std::size_t end = info.find('\n', start);
  return info.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Error output is merged in, so a failed run returns the tool's message in place of the table.
std::string PdfFontTable(const std::string& path) { return RunTool("pdffonts " + QuotedPath(path) + " 2>&1"); }

bool PdfStructureIsSound(const std::string& path) {
  int status = -1;
  // Only exit code 0 passes; qpdf's separate code for warnings therefore counts as unsound too.
  RunTool("qpdf --check " + QuotedPath(path) + " 2>&1", &status);
  return status == 0;
}

}  // namespace platform::testing
