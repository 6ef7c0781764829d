#pragma once
// Qt's raster fills on processors with AVX2 (QImage::fill, solid spans) return with the upper
// halves of the vector registers still in use. Until something clears them, every SSE
// instruction of the thread pays for the mixed state: libm's atan2 ran fifteen times slower and a
// flight's track analysis three times after the first window was drawn. The state is settled
// where the layer hands control back after Qt may have drawn (a window procedure about to run, a
// paint or a DC's drawing ended, a peek, a modal loop over), so model code never needs to; not
// after every drawing call, which cost a full map redraw two fifths more.
namespace platform {

void SettleVectorState();

}  // namespace platform
