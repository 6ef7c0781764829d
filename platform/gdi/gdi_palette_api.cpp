// The palette calls. Surfaces are 32-bit, so a palette never changes how a
// colour is drawn; the calls keep what the program gives and gives back.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"

using namespace platform::gdi;

HPALETTE CreatePalette(const LOGPALETTE *palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
  // The entries run on past the one the structure declares.
  const auto *bytes = reinterpret_cast<const BYTE *>(palette) + offsetof(LOGPALETTE, palPalEntry);
  std::vector<PALETTEENTRY> entries(palette->palNumEntries);
  std::memcpy(entries.data(), bytes, entries.size() * sizeof(PALETTEENTRY));
  return static_cast<HPALETTE>(ObjectTable::Instance().Add(std::make_shared<Palette>(std::move(entries))));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  auto p = FindObject<Palette>(palette, OBJ_PAL);
  if (!p) return 0;
  const auto &all = p->Entries();
  if (!entries) return static_cast<UINT>(all.size());
  if (start >= all.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(all.size()) - start);
  std::memcpy(entries, all.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
  return WithDC(dc, static_cast<HPALETTE>(nullptr), [&](DeviceContext &c) {
    Record(c, "SelectPalette", {});
    return static_cast<HPALETTE>(c.SelectPalette(palette));
  });
}

UINT RealizePalette(HDC dc) {
  // Nothing is mapped into a system palette on a 32-bit device.
  return WithDC(dc, GDI_ERROR, [](DeviceContext &) { return 0u; });
}
