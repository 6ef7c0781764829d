/*
 * Builds each paragraph format as nine values appended to an integer list. The values carry no
 * names, so their order must be kept.
 */
#include "ui/notam_paragraph_styles.h"

#include "ui/paragraph.h"

namespace {

constexpr LONG kAllEdges = 15;
constexpr LONG kCentred = 16;

}  // namespace

FNotamHeadingStyle::FNotamHeadingStyle() {
  const LONG values[] = {20, 50, 50, 20, 20, kAllEdges, kParagraphKeepWithNext, 0, kCentred};
  for (LONG value : values) AddValue(value);
}

FNotamItemStyle::FNotamItemStyle() {
  const LONG values[] = {20, 240, 240, 0, 0, 0, kParagraphPicture | kParagraphSideLabel, 200, 0};
  for (LONG value : values) AddValue(value);
}
