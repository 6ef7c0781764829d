/*
 * Fills an item list with the seven fixed codes and names when constructed.
 */
#include "graphics/dib_compressions.h"

FDIBCompressions::FDIBCompressions() {
  static const struct {
    LONG id;
    const char* name;
  } kCodes[] = {{0, "RGB"}, {1, "RLE8"}, {2, "RLE4"}, {3, ""}, {4, "JPEG"}, {5, "PNG"}, {999, "IMAGE"}};
  for (const auto& code : kCodes) AddItem(code.id, code.name, FALSE);
}
