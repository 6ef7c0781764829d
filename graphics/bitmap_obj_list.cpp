#include "graphics/bitmap_obj_list.h"

#include "platform/gdi/gdi_object_classes.h"

// Stored as framework objects, which is what the owning list deletes.
void FBitmapObjList::AddBitmap(CBitmap* bitmap) {
  if (bitmap) AddTail(static_cast<CObject*>(bitmap));
}

CBitmap* FBitmapObjList::GetBitmapAt(POSITION position) const {
  return static_cast<CBitmap*>(static_cast<CObject*>(GetNodeData(position)));
}
