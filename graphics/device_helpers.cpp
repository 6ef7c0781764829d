/*
 * Reads a context's mapping mode, once at construction, and its device's size in pixels.
 */
#include "graphics/device_helpers.h"

#include "platform/gdi/gdi.h"

PMapMode::PMapMode(HDC context) : mode_(context ? GetMapMode(context) : -1) {}

FRect GetDeviceRect(HDC context) { return FRect(0, 0, GetDeviceCaps(context, HORZRES), GetDeviceCaps(context, VERTRES)); }
