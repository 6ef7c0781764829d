#pragma once
// For the graphics tests: an application whose reporters and palette the
// drawing classes use, and a colour DC on an image to draw on and read back.
#include <memory>
#include <string>
#include <vector>

#include "graphics/application_palette.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/recording_dc.h"
#include "platform/testing/modal_script.h"

namespace graphics_testing {

// The application with the one-entry palette, and no box shown yet.
class PaletteApplication {
 public:
  PaletteApplication() {
    app.SetPalette(std::make_unique<CApplPalette>());
    platform::testing::ResetModalScript();
  }
  FApplication app;
};

// Colours of the drawing tests.
namespace ink {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// No colour: the pen or brush is left out.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
}  // namespace ink

// An application with GDI+ started (shut down again at its end), and no box shown yet.
struct GdiPlusApplication {
  GdiPlusApplication() {
    app.StartGdiPlus();
    platform::testing::ResetModalScript();
  }
  ~GdiPlusApplication() { app.ShutdownGdiPlus(); }
  FApplication app;
};

// The first five characters of each box shown, with the site a reporter names.
inline std::vector<std::string> ShownSites() {
  std::vector<std::string> sites;
  for (const auto &box : platform::testing::ShownMessageBoxes()) {
    const auto open = box.text.find('\'');
    sites.push_back(box.text.substr(0, 5) + (open == std::string::npos
                                                 ? ""
                                                 : " " + box.text.substr(open + 1, box.text.rfind('\'') - open - 1)));
  }
  return sites;
}

// A colour DC on an image of its own, as a framework DC.
struct ColourDC {
  explicit ColourDC(int width = 16, int height = 16, COLORREF fill = RGB(255, 255, 255)) : image(width, height, fill) {
    dc = CDC::FromHandle(image.dc);
  }
  platform::gdi::testing::ImageDC image;
  CDC *dc = nullptr;
};

// The pen, brush and background mode a DC holds, to see that a call put them back.
struct Tools {
  explicit Tools(CDC &dc)
      : pen(::GetCurrentObject(dc, OBJ_PEN)), brush(::GetCurrentObject(dc, OBJ_BRUSH)), mode(dc.GetBkMode()) {}
  bool operator==(const Tools &other) const = default;
  HGDIOBJ pen;
  HGDIOBJ brush;
  int mode;
};

// The calls a recording DC logged whose name is one of the names.
inline std::vector<std::string> CallsNamed(CDC &dc, std::initializer_list<const char *> names) {
  std::vector<std::string> picked;
  for (const std::string &line : platform::gdi::RecordedLines(dc)) {
    for (const char *name : names) {
      if (line.rfind(std::string(name) + "(", 0) == 0) picked.push_back(line);
    }
  }
  return picked;
}

}  // namespace graphics_testing
