#pragma once
// What a KeptLine holds (for platform/gdi only).
#include <QString>

#include <memory>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

class TextStamp;

struct KeptLineState {
  // What the line was laid out from: realisations live as long as the process and never
  // change, so the same one lays the text out the same way.
  const RealisedFont* font = nullptr;
  int extra = 0;
  UINT format = 0;
  std::string bytes;
  // What it was laid out as.
  QString text;
  int width = 0;
  std::shared_ptr<const TextStamp> stamp;  // null where the painter draws the line

  bool Holds(const RealisedFont* f, int spacing, UINT fmt, const char* chars, std::size_t count) const {
    return font == f && extra == spacing && format == fmt && bytes.size() == count && bytes.compare(0, count, chars, count) == 0;
  }
};

}  // namespace platform::gdi
