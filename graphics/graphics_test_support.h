#pragma once
// For the graphics tests: an application whose reporters and palette the
// drawing classes use, and a colour DC on an image to draw on and read back.
#include <memory>
#include <string>
#include <vector>

#include "graphics/application_palette.h"
#include "messages/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_fixture.h"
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

}  // namespace graphics_testing
