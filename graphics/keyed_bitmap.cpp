/*
 * Loads a bitmap resource, centres it at its own size on the rectangle and recolours it, directly
 * or through masks.
 */
#include "graphics/keyed_bitmap.h"

#include "foundation/colour_list.h"
#include "foundation/rect.h"
#include "graphics/bitmap.h"
#include "platform/gdi/cdc.h"

int DrawKeyedBitmap(CDC* dc, int resourceId, const FRect& rect, COLORREF key, COLORREF colour, BOOL masked) {
  if (!dc || rect.IsUndefined()) return 0;
  FBitmap bitmap;
  if (!bitmap.LoadResource(resourceId)) return 0;
  FRect destination = bitmap.GetRect();
  destination.CentreOnRect(rect);
  if (!masked) return bitmap.Draw(dc, destination, key, colour);
  FColourList pairs;
  pairs.AddColour(key, 255);
  pairs.AddColour(colour, 255);
  // DrawMasked works from these masks, so they are made first, and released whatever the drawing
  // returned.
  bitmap.PrepareMasks(dc, pairs);
  const int done = bitmap.DrawMasked(dc, destination, bitmap.GetRect());
  bitmap.ReleaseMasks();
  return done;
}
