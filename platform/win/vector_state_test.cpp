// The vector state Qt's raster fills leave mixed is settled where the platform's drawing calls
// return and before a window procedure runs, so the caller's SSE code (libm above all) does not
// pay for it. The state is read with XGETBV(1) where the processor has it.
#include "platform/core/vector_state.h"

#include <cpuid.h>
#include <immintrin.h>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"

namespace {

bool CanReadVectorState() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid_count(1, 0, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return false;
  return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

__attribute__((target("xsave"))) bool UpperHalvesInUse() { return (_xgetbv(1) & 4) != 0; }

// A 256-bit instruction the compiler knows nothing of: no clearing follows it.
void MixVectorState() { __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1"); }

class VectorState : public ::testing::Test {
 protected:
  void SetUp() override {
    readable_ = CanReadVectorState();
    if (readable_) {
      MixVectorState();
      ASSERT_TRUE(UpperHalvesInUse()) << "the mixing instruction marks the state";
    }
  }
  bool Settled() const { return !readable_ || !UpperHalvesInUse(); }
  bool readable_ = false;
};

TEST_F(VectorState, DrawingCallsAndWindowProceduresStartTheCallerSettled) {
  platform::SettleVectorState();
  EXPECT_TRUE(Settled());

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(300, 200, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 300, 200};
  MixVectorState();
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(Settled()) << "a GDI fill";

  GpGraphics* graphics = nullptr;
  GpSolidFill* brush = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &graphics), Ok);
  ASSERT_EQ(GdipCreateSolidFill(0xFF102030, &brush), Ok);
  MixVectorState();
  EXPECT_EQ(GdipFillRectangleI(graphics, brush, 10, 10, 200, 100), Ok);
  EXPECT_TRUE(Settled()) << "a GDI+ fill";
  GdipDeleteBrush(brush);
  GdipDeleteGraphics(graphics);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);

  platform::testing::RecordingWindow window;
  bool settledInProcedure = false;
  window.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_APP) settledInProcedure = Settled();
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  MSG message{};
  message.hwnd = window.hwnd();
  message.message = WM_APP;
  MixVectorState();
  DispatchMessage(&message);
  EXPECT_TRUE(settledInProcedure) << "a dispatched message";
}

}  // namespace
