// The vector state Qt's raster fills leave mixed is settled before a window procedure runs, when
// a paint or other drawing on a DC ends, when a long operation shows its drawing and when a
// modal loop is over, so the work that follows (libm above all) does not pay for it. The state is
// read with XGETBV(1) where the processor has it.
#include "platform/core/vector_state.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_queue.h"
#include "platform/win/modal_loop.h"
#include "platform/win/painting.h"

namespace {

#if defined(__x86_64__)
bool CanReadVectorState() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid_count(1, 0, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return false;
  return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

__attribute__((target("xsave"))) bool UpperHalvesInUse() { return (_xgetbv(1) & 4) != 0; }

// A 256-bit instruction the compiler knows nothing of: no clearing follows it.
void MixVectorState() { __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1"); }
#else
// Elsewhere there is no such state to mix or read.
bool CanReadVectorState() { return false; }
bool UpperHalvesInUse() { return false; }
void MixVectorState() {}
#endif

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

TEST_F(VectorState, PaintsEndAndWindowProceduresStartSettled) {
  platform::SettleVectorState();
  EXPECT_TRUE(Settled());

  platform::testing::RecordingWindow window{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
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

  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window.hwnd(), &paint);
  ASSERT_NE(dc, nullptr);
  const RECT area{0, 0, 50, 40};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MixVectorState();
  EndPaint(window.hwnd(), &paint);
  EXPECT_TRUE(Settled()) << "a paint ended";

  MixVectorState();
  platform::ShowDrawingNow(window.hwnd(), 0);
  EXPECT_TRUE(Settled()) << "a long operation's drawing shown";

  HDC windowDC = GetDC(window.hwnd());
  ASSERT_NE(windowDC, nullptr);
  FillRect(windowDC, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  MixVectorState();
  ReleaseDC(window.hwnd(), windowDC);
  EXPECT_TRUE(Settled()) << "a window's DC released";

  HDC memory = CreateCompatibleDC(nullptr);
  ASSERT_NE(memory, nullptr);
  MixVectorState();
  DeleteDC(memory);
  EXPECT_TRUE(Settled()) << "a memory DC deleted";
}

// The work that follows a question or a dialog (an import after its file was chosen) runs after
// Qt's own loop painted the dialog, with no window procedure in between.
TEST_F(VectorState, ModalLoopsEndSettled) {
  struct MixingPerson {
    MixingPerson() {
      platform::SetModalLoopStartHook([](platform::ModalLoop& loop) {
        MixVectorState();
        loop.End(IDOK);
      });
    }
    ~MixingPerson() { platform::testing::InstallModalScript(); }
  } person;
  platform::ModalLoop loop;
  EXPECT_EQ(loop.Run(), IDOK);
  EXPECT_TRUE(Settled());
}

}  // namespace
