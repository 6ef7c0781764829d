#pragma once
// Reads PDF files the way a person's tools do, for tests of printing: the words with their boxes
// (pdftotext -bbox-layout), the page sizes, the fonts (pdffonts) and the structure check
// (qpdf --check). Positions are in points from each page's top-left corner.
#include <string>
#include <cstddef>
#include <vector>

namespace platform::testing {

struct PdfWord {
  int page = 0;  // 1-based
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

// Every page with its words, in reading order; empty when the file is no readable PDF.
std::vector<PdfPage> ReadPdfPages(const std::string& path);
// The words of a page joined by blanks.
std::string PageText(const PdfPage& page);
// The document's title as pdfinfo gives it.
std::string PdfTitle(const std::string& path);
// pdffonts' table, and whether qpdf finds the file sound.
std::string PdfFontTable(const std::string& path);
bool PdfStructureIsSound(const std::string& path);
// Pixels of a page at the resolution it is rendered at, counted from the paper's top-left
// corner; an empty area stands for the whole page.
struct PdfPixelArea {
  int left = 0, top = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
// A page rendered in grey at 254 pixels per inch (one pixel per tenth of a millimetre), from
// the paper's top-left corner; empty when it could not be rendered. With an area only that
// area is rendered (the same pixels as in the whole page: rendering and reading a whole page
// cost a print test more than the few words it looks at); At takes the page's pixels either way.
struct PdfRaster {
  int left = 0, top = 0;  // the page pixel of the raster's first column and row
  int width = 0, height = 0;
  std::vector<unsigned char> grey;  // rows from the top, 0 black to 255 white
  int At(int x, int y) const;
  bool Dark(int x, int y) const { return At(x, y) < 100; }
};
PdfRaster RasterisePdfPage(const std::string& path, int page, const PdfPixelArea& area = {});
// The smallest area holding both.
PdfPixelArea Union(const PdfPixelArea& a, const PdfPixelArea& b);
// The pixels at 254 DPI a word's box touches.
PdfPixelArea PixelsOfWord(const PdfWord& word);
// The same in colour at the resolution (pixels per inch), each pixel 0xRRGGBB; the PNG is kept
// at keepPng when one is named, for a person to look at.
struct PdfColourRaster {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<unsigned> rgb;
  unsigned At(int x, int y) const;
};
PdfColourRaster RasterisePdfPageInColour(const std::string& path, int page, int resolution,
                                         const std::string& keepPng = std::string(), const PdfPixelArea& area = {});
// Points to tenths of a millimetre.
inline double PointsToTenthMm(double points) { return points * 254.0 / 72.0; }

}  // namespace platform::testing
