/*
 * Holds one set of box callbacks for the whole process; a reference already handed out shows a
 * later install too.
 */
#include "platform/testing/shown_boxes.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

namespace {

FuzzBoxes& InstalledShownBoxes() {
  static FuzzBoxes boxes{[] {}, [] { return std::vector<std::string>(); }};
  return boxes;
}

}  // namespace

void InstallShownBoxes(FuzzBoxes boxes) { InstalledShownBoxes() = std::move(boxes); }

const FuzzBoxes& ShownBoxes() { return InstalledShownBoxes(); }

}  // namespace platform::testing
