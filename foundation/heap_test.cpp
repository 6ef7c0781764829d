#include "foundation/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/test_lists.h"
#include "messages/test_run.h"
#include "platform/sys/system_info.h"
#include "platform/testing/worker_thread.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

std::string MemoryBox(const std::string& site) { return "E0506  Memory error detected at: '" + site + "'"; }

// The texts of the boxes shown since the first 'from'.
std::vector<std::string> BoxTexts(std::size_t from = 0) {
  std::vector<std::string> texts;
  const auto boxes = messages_testing::RunBoxes();
  for (std::size_t i = from; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
  return texts;
}

std::size_t BoxCount() { return messages_testing::RunBoxes().size(); }

bool AllZero(const void* buffer, DWORD size) {
  const auto* bytes = static_cast<const BYTE*>(buffer);
  for (DWORD i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Rounded size of the largest buffer a fixed heap gives: 0x77000 bytes.
constexpr DWORD kTileRequest = 0x76000;

class Heap : public ::testing::Test {
 protected:
  // The fixed heap of a machine with this much physical memory on an NT-family system.
  void SetMachine(DWORD megabytes) {
    platform::MemoryFigures figures;
    figures.totalPhys = static_cast<ULONGLONG>(megabytes) << 20;
    platform::SetMemoryFiguresForTests(&figures);
    platform::OSVERSIONINFOA version;
    version.dwOSVersionInfoSize = sizeof version;
    version.dwPlatformId = platform::VER_PLATFORM_WIN32_NT;
    platform::SetVersionForTests(&version);
  }
  void TearDown() override {
    platform::SetMemoryFiguresForTests(nullptr);
    platform::SetVersionForTests(nullptr);
  }

  FTestRun app;
};

TEST_F(Heap, AttachedBuffersAreWholePagesZeroFilled) {
  FHeap heap("test");
  ASSERT_TRUE(heap.Create(FALSE));
  EXPECT_EQ(heap.AttachElement(0, 1, nullptr), nullptr);
  EXPECT_EQ(heap.GetUsedCount(), 0);
  const std::pair<DWORD, DWORD> sizes[] = {{1, 4096}, {4095, 4096}, {4096, 8192}, {0x78000, 0x79000}};
  for (auto [requested, expected] : sizes) {
    FHeapElement* element = heap.AttachElement(requested, 1, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->size, expected) << requested;
    EXPECT_EQ(heap.GetLockCount(element), 0);
    void* buffer = heap.Lock(element);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(AllZero(buffer, element->size));
    EXPECT_TRUE(heap.Unlock(element));
  }
  EXPECT_EQ(heap.GetUsedCount(), 4);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Heap, FixedHeapIsSizedFromPhysicalMemory) {
  const std::pair<DWORD, DWORD> machines[] = {{512, 490}, {4096, 741}, {64, 56}};
  for (auto [megabytes, budget] : machines) {
    SetMachine(megabytes);
    FHeap heap("chart");
    ASSERT_TRUE(heap.Create(TRUE)) << megabytes;
    EXPECT_EQ(heap.GetCreatedSize(), budget << 20) << megabytes;
    EXPECT_EQ(heap.GetFixedMark(), budget << 19) << megabytes;
    EXPECT_TRUE(heap.Create(TRUE));  // kept as it is
    EXPECT_EQ(heap.GetCreatedSize(), budget << 20);
  }
  // The heap divisor shares the memory out: (490 + 1) / 2.
  SetMachine(512);
  app.SetHeapDivisor(2);
  FHeap shared("chart");
  ASSERT_TRUE(shared.Create(TRUE));
  EXPECT_EQ(shared.GetCreatedSize(), 245u << 20);

  // 8 MiB of memory leaves 6 MiB: below the smallest heap, so none is tried.
  app.SetHeapDivisor(1);
  SetMachine(8);
  FHeap small("chart");
  EXPECT_FALSE(small.Create(TRUE));
  EXPECT_FALSE(small.HasHeap());
  EXPECT_EQ(LastBoxText(), MemoryBox("Heap:Crt:E001"));
}

TEST_F(Heap, FixedHeapRefusesLargeBuffersThatAGrowableOneGives) {
  SetMachine(512);
  FHeap fixed("chart");
  ASSERT_TRUE(fixed.Create(TRUE));
  FHeapElement* largest = fixed.AttachElement(kTileRequest, 1, nullptr);
  EXPECT_NE(fixed.Lock(largest), nullptr);
  FHeapElement* refused = fixed.AttachElement(0x77000, 1, nullptr);  // rounds to 0x78000
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->buffer, nullptr);
  EXPECT_EQ(LastBoxText(), LogicBox("Heap:AttchBuf:E001"));

  FHeap growable("app");
  ASSERT_TRUE(growable.Create(FALSE));
  FHeapElement* element = growable.AttachElement(0x77000, 1, nullptr);
  EXPECT_NE(growable.Lock(element), nullptr);
}

// A 12 MiB machine gives a 9 MiB heap: 19 buffers of 0x77000 bytes fit, the 20th does not.
class DiscardLadder : public Heap {
 protected:
  void SetUp() override {
    SetMachine(12);
    ASSERT_TRUE(heap.Create(TRUE));
    ASSERT_EQ(heap.GetCreatedSize(), 9u << 20);
    for (int i = 0; i < 19; ++i) {
      FHeapElement* element = heap.AttachElement(kTileRequest, i < 10 ? kOwnerA : kOwnerB, nullptr);
      ASSERT_NE(element->buffer, nullptr) << i;
      tiles.push_back(element);
    }
  }
  static constexpr DWORD kOwnerA = 0xA, kOwnerB = 0xB;
  FHeap heap{"chart"};
  std::vector<FHeapElement*> tiles;
};

TEST_F(DiscardLadder, OtherOwnersUnlockedBuffersGoFirst) {
  // Owner B asks: A's first unlocked buffer goes (the locked first one stays).
  ASSERT_NE(heap.Lock(tiles[0]), nullptr);
  FHeapElement* more = heap.AttachElement(kTileRequest, kOwnerB, nullptr);
  ASSERT_NE(more->buffer, nullptr);
  EXPECT_NE(tiles[0]->buffer, nullptr);
  EXPECT_EQ(tiles[1]->buffer, nullptr);
  EXPECT_EQ(heap.Lock(tiles[1]), nullptr);  // its owner rebuilds
  EXPECT_EQ(heap.GetLockCount(tiles[1]), 0);
  EXPECT_EQ(tiles[1]->size, 0x77000u);  // slot, size and owner stay
  EXPECT_EQ(tiles[1]->ownerTag, kOwnerA);

  // With only its own unlocked buffers left, an owner loses its own.
  for (int i = 0; i < 10; ++i) heap.Lock(tiles[i]);
  FHeapElement* again = heap.AttachElement(kTileRequest, kOwnerB, nullptr);
  ASSERT_NE(again->buffer, nullptr);
  EXPECT_EQ(tiles[10]->buffer, nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DiscardLadder, SmallBuffersAreDiscardedTogetherForALargeOne) {
  // Free two tiles and fill the room with 4 KiB buffers of owner A; a tile for B then takes
  // several of them at once.
  heap.Free(tiles[11]);
  heap.Free(tiles[12]);
  for (auto* tile : tiles) heap.Lock(tile);
  std::vector<FHeapElement*> small;
  for (;;) {
    FHeapElement* element = heap.AttachElement(100, kOwnerA, nullptr);
    if (!heap.Lock(element)) {
      heap.Free(element);
      break;
    }
    small.push_back(element);
  }
  for (auto* element : small) heap.Unlock(element);
  const std::size_t boxes = BoxCount();
  EXPECT_GT(small.size(), 0x77000u / 4096);
  FHeapElement* tile = heap.AttachElement(kTileRequest, kOwnerB, nullptr);
  ASSERT_NE(tile->buffer, nullptr);
  int discarded = 0;
  for (auto* element : small) discarded += element->buffer == nullptr;
  EXPECT_GE(discarded, 0x77000 / 4096);
  EXPECT_TRUE(BoxTexts(boxes).empty());
}

TEST_F(DiscardLadder, NothingUnlockedLeavesTheElementWithoutBuffer) {
  for (auto* tile : tiles) heap.Lock(tile);
  FHeapElement* element = heap.AttachElement(kTileRequest, kOwnerB, nullptr);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->buffer, nullptr);
  for (auto* tile : tiles) EXPECT_NE(tile->buffer, nullptr);
  EXPECT_EQ(LastBoxText(), MemoryBox("Heap:AttchBuf:E002"));
}

TEST_F(Heap, LockCountsAndMisuse) {
  FHeap heap("app");
  ASSERT_TRUE(heap.Create(FALSE));
  FHeapElement* element = heap.AttachElement(10, 1, nullptr);
  void* buffer = heap.Lock(element);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(heap.Lock(element), buffer);
  EXPECT_EQ(heap.GetLockCount(element), 2);
  EXPECT_EQ(heap.ReleaseBuffer(element), 0u);  // locked
  EXPECT_EQ(LastBoxText(), LogicBox("Heap:RelBuf"));
  heap.DiscardMany(element, FALSE);
  EXPECT_EQ(element->buffer, buffer);  // a locked buffer is never discarded
  EXPECT_FALSE(heap.Unlock(element));
  EXPECT_TRUE(heap.Unlock(element));
  EXPECT_TRUE(heap.Unlock(element));  // stays at 0
  EXPECT_EQ(heap.GetLockCount(element), 0);
  heap.Lock(element);
  heap.Free(element);  // whatever the lock count
  EXPECT_EQ(heap.GetFreeCount(), 1);
  EXPECT_EQ(heap.Lock(element), nullptr);
  EXPECT_EQ(heap.GetLockCount(element), -1);

  // The freed slot is handed out again before a new one.
  EXPECT_EQ(heap.AssignElement(), element);
  EXPECT_EQ(heap.GetUsedCount(), 1);

  FHeapElement stranger;
  const std::size_t boxes = BoxCount();
  EXPECT_FALSE(heap.Unlock(nullptr));
  EXPECT_EQ(heap.Lock(&stranger), nullptr);
  EXPECT_EQ(heap.GetLockCount(&stranger), 0);
  heap.Free(&stranger);
  EXPECT_EQ(BoxTexts(boxes), (std::vector<std::string>{LogicBox("Heap:Unlck"), LogicBox("Heap:Lock"),
                                                  LogicBox("Heap:GetCount"), LogicBox("Heap:Free")}));
  // A pointer into the middle of a slot is not an element.
  auto* inside = reinterpret_cast<FHeapElement*>(reinterpret_cast<BYTE*>(element) + 4);
  EXPECT_FALSE(heap.IsValid(inside));
  EXPECT_TRUE(heap.IsValid(element));
  // Nor is the slot after the last one handed out.
  EXPECT_FALSE(heap.IsValid(element + 1));
}

TEST_F(Heap, FullTableIsReported) {
  FHeap heap("app");
  FHeapElement* first = heap.AttachElement(100, 7, nullptr);
  ASSERT_NE(first, nullptr);
  for (LONG i = 1; i < FHeap::kSlotCount; ++i) ASSERT_NE(heap.AssignElement(), nullptr);
  // The first slot stayed where it was while the table filled.
  EXPECT_TRUE(heap.IsValid(first));
  EXPECT_EQ(first->ownerTag, 7u);
  EXPECT_EQ(first->size, 4096u);
  EXPECT_EQ(heap.AssignElement(), nullptr);
  EXPECT_EQ(LastBoxText(), MemoryBox("Heap:AsgnElmt:E001"));
  EXPECT_EQ(heap.GetUsedCount(), FHeap::kSlotCount);
}

TEST_F(Heap, DestroyingTheHeapFreesEverySlot) {
  FHeap heap("chart");
  ASSERT_TRUE(heap.Create(FALSE));
  FHeapElement* element = heap.AttachElement(5000, 1, nullptr);
  heap.Lock(element);
  EXPECT_TRUE(heap.DestroyHeap());
  EXPECT_FALSE(heap.HasHeap());
  EXPECT_EQ(heap.Lock(element), nullptr);
  EXPECT_EQ(heap.GetLockCount(element), -1);
  // Without a heap an element gets no buffer and nothing is reported.
  FHeapElement* later = heap.AttachElement(10, 1, nullptr);
  EXPECT_EQ(later->buffer, nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

// Tiles are attached, locked, filled, checked and released from the drawing thread and the
// user-interface thread at once; a buffer stays whole while it is locked.
TEST_F(Heap, SafeFromTwoThreads) {
  SetMachine(12);
  FHeap heap("chart");
  ASSERT_TRUE(heap.Create(TRUE));
  std::atomic<int> faults{0};
  auto work = [&](BYTE mark) {
    std::vector<FHeapElement*> mine;
    for (int round = 0; round < 400; ++round) {
      FHeapElement* element = heap.AttachElement(kTileRequest / (1 + round % 4), mark, nullptr);
      if (!element) continue;
      mine.push_back(element);
      for (FHeapElement* held : mine) {
        auto* bytes = static_cast<BYTE*>(heap.Lock(held));
        if (!bytes) {
          heap.AttachElement(kTileRequest / 2, mark, held);  // rebuild
          continue;
        }
        if (bytes[0] != 0 && bytes[0] != mark) ++faults;
        std::memset(bytes, mark, held->size);
        if (bytes[held->size - 1] != mark) ++faults;
        heap.Unlock(held);
      }
      if (mine.size() > 6) {
        heap.Free(mine.front());
        mine.erase(mine.begin());
      }
      heap.DiscardOne(mine.back(), TRUE);
    }
    for (FHeapElement* held : mine) heap.Free(held);
  };
  platform::testing::WorkerThread drawing([&] { work(0xD0); });
  work(0x55);
  drawing.Join();
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(heap.GetUsedCount() - heap.GetFreeCount(), 0);
}

}  // namespace
