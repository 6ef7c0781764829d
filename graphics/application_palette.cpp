#include "graphics/application_palette.h"

#include <memory>
#include <new>

#include "foundation/block_buffer.h"
#include "foundation/control_vector.h"
#include "foundation/paths.h"
#include "graphics/application.h"
#include "messages/trace_format.h"
#include "platform/sys/paths.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;

// The block is a LOGPALETTE: a version, a count m of at least 1, then m entries
// of 4 bytes. A block that holds fewer bytes than it claims is refused rather
// than read past its end.
bool IsUsablePalette(const FBuffer &block) {
  const BYTE *data = block.GetData();
  if (!data || block.GetSize() < 4) return false;
  const WORD version = static_cast<WORD>(data[0] | data[1] << 8);
  const int count = data[2] | data[3] << 8;
  return version == kPaletteVersion && count >= 1 && block.GetSize() >= 4 + 4 * count;
}

}  // namespace

CApplPalette::CApplPalette() {
  FApplication *application = GetApplication();
  const FControlVector *vector = application ? application->GetControlVector() : nullptr;
  std::unique_ptr<FBuffer> block(vector ? vector->ReadBlock(FControlVector::kPaletteBlock) : nullptr);
  if (block && !IsUsablePalette(*block)) {
    application->ReportCorruptDataAt("ApplPal:Cstr:E001", StrTraceInt(block->GetSize()), vector->GetPath());
    block.reset();
  }
  if (block) {
    // The block's own bytes: a LOGPALETTE laid out as the device takes it.
    Attach(::CreatePalette(reinterpret_cast<const LOGPALETTE *>(block->GetData())));
    return;
  }
  LOGPALETTE black;
  black.palVersion = kPaletteVersion;
  black.palNumEntries = 1;
  black.palPalEntry[0] = PALETTEENTRY{0, 0, 0, 0};
  Attach(::CreatePalette(&black));
}

int LoadControlVectorAndPalette(FApplication &application) {
  std::unique_ptr<FControlVector> vector(new (std::nothrow) FControlVector);
  if (!vector) {
    application.ReportMemoryError("ZkvApp:BldSysInfo:E001", CString());
    return 0;
  }
  vector->Load(PathCombine(platform::GetProgramFolder(), "control.bin"));
  application.SetControlVector(std::move(vector));
  std::unique_ptr<CApplPalette> palette(new (std::nothrow) CApplPalette);
  if (!palette) {
    application.ReportMemoryError("ZkvApp:BldSysInfo:E002", CString());
    return 0;
  }
  application.SetPalette(std::move(palette));
  return 1;
}
