// A DIB that holds JPEG data is drawn through an image decoded anew for each drawing.
#include "foundation/heap.h"
#include "graphics/di_bitmap.h"
#include "graphics/image.h"

// The whole heap block goes to the decoder, which ignores the padding after the picture.
int FDIBitmap::DrawJPEG(CDC* dc, const FRect& source, const FRect& destination) {
  const FHeapElement* element = GetElement();
  if (!element || !element->buffer) return 0;
  const FImage image(element->buffer, element->size, GetFileName());
  return image.DrawSectionKeyed(dc, source, destination);
}
