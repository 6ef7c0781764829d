#pragma once
// FDIBCompressions: the compression codes of DIB headers (biCompression) and their names.
#include "foundation/item_list.h"

class FDIBCompressions : public FItemList {
 public:
  // 0 "RGB", 1 "RLE8", 2 "RLE4", 3 (no name), 4 "JPEG", 5 "PNG", 999 "IMAGE".
  FDIBCompressions();
};
