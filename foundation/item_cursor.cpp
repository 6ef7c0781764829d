/*
 * Turns the id under the cursor into decimal text by picture.
 */
#include "foundation/item_cursor.h"

#include "foundation/digit_picture.h"

CString FItemCursor::GetCurrentIdText() const { return FormatByPicture(GetCurrentId(), kIntegerPicture); }
