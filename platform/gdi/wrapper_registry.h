#pragma once
// Which framework object stands for a handle: the object that owns it (after Attach), or a
// temporary one made by FromHandle, dropped when the handle is deleted.
#include "platform/gdi/gdi_types.h"

class CDC;
class CGdiObject;

namespace platform::gdi {

CGdiObject* ObjectWrapper(HGDIOBJ handle);
void AttachObjectWrapper(HGDIOBJ handle, CGdiObject* owner);
void DetachObjectWrapper(HGDIOBJ handle, const CGdiObject* owner);

CDC* DCWrapper(HDC dc);
void AttachDCWrapper(HDC dc, CDC* owner);
void DetachDCWrapper(HDC dc, const CDC* owner);

}  // namespace platform::gdi
