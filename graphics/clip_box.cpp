// The clip box of a device context.
#include "graphics/clip_box.h"

#include "platform/gdi/cdc.h"

FClipBox::FClipBox(CDC* dc) {
  if (!dc) return;
  RECT box{};
  kind = dc->GetClipBox(&box);
  if (kind >= 1 && kind <= 3) CopyFrom(box);
}
