#include "platform/gdi/kept_line.h"

#include "platform/gdi/kept_line_state.h"

namespace platform::gdi {

KeptLine::KeptLine() = default;
KeptLine::~KeptLine() = default;
KeptLine::KeptLine(const KeptLine&) {}
KeptLine& KeptLine::operator=(const KeptLine& other) {
  if (this != &other) state_.reset();
  return *this;
}

void KeptLine::Clear() { state_.reset(); }

}  // namespace platform::gdi
