#pragma once
// Qt's raster fills on processors with AVX2 (QImage::fill, solid spans) return with the upper
// halves of the vector registers still in use. Until something clears them, every SSE
// instruction of the thread pays for the mixed state: libm's atan2 ran fifteen times slower and a
// flight's track analysis three times after the first window was drawn. The platform settles
// the state where its drawing calls return to the caller.
namespace platform {

void SettleVectorState();

}  // namespace platform
