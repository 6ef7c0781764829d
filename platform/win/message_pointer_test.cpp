#include "platform/win/message_pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"

namespace {

struct Feature : CObject {
  int serial = 7;
};
struct Entity : CObject {};
struct FeatureOfTask : Feature {};
struct PlainRecord {
  const char* name;
};

constexpr UINT kCarry = WM_APP + 40;

// A pointer packed by a sender arrives as the same object through a real posted message, in either
// argument; null stays null.
TEST(MessagePointer, PostedPointersArriveAsTheObjectsTheyPointTo) {
  platform::testing::RecordingWindow window;
  Feature feature;
  const PlainRecord record{"ridge"};
  const Feature* arrivedFeature = nullptr;
  const PlainRecord* arrivedRecord = nullptr;
  int arrivals = 0;
  window.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kCarry) {
      ++arrivals;
      arrivedRecord = platform::MessagePointer<const PlainRecord>(wParam);
      arrivedFeature = platform::MessagePointer<const Feature>(lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  PostMessage(window.hwnd(), kCarry, platform::PointerWParam(&record), platform::PointerLParam(&feature));
  MSG message{};
  while (PeekMessage(&message, window.hwnd(), kCarry, kCarry, PM_REMOVE)) DispatchMessage(&message);
  ASSERT_EQ(arrivals, 1);
  EXPECT_EQ(arrivedFeature, &feature);
  EXPECT_EQ(arrivedRecord, &record);
  EXPECT_EQ(arrivedFeature->serial, 7);

  EXPECT_EQ(SendMessage(window.hwnd(), kCarry, 0, 0), 0);
  EXPECT_EQ(arrivedFeature, nullptr);
  EXPECT_EQ(arrivedRecord, nullptr);
}

TEST(MessagePointer, ADerivedObjectMayBeReadAsItsBaseOrItself) {
  FeatureOfTask feature;
  const LPARAM carried = platform::PointerLParam(&feature);
  EXPECT_EQ(platform::MessagePointer<Feature>(carried), &feature);
  EXPECT_EQ(platform::MessagePointer<FeatureOfTask>(carried), &feature);
  EXPECT_EQ(platform::MessagePointer<const CObject>(carried), &feature);
  EXPECT_EQ(&platform::MessageObject<Feature>(carried), &feature);
}

TEST(MessagePointer, AnotherKindOfObjectOrAMissingRequiredOneFailsLoudly) {
  Entity entity;
  Feature feature;
  EXPECT_THROW(platform::MessagePointer<Feature>(platform::PointerLParam(&entity)), std::invalid_argument);
  EXPECT_THROW(platform::MessagePointer<const FeatureOfTask>(platform::PointerWParam(&feature)), std::invalid_argument);
  EXPECT_THROW(platform::MessageObject<Feature>(LPARAM{0}), std::invalid_argument);
  EXPECT_THROW(platform::MessageObject<const PlainRecord>(WPARAM{0}), std::invalid_argument);
}

// A posted message may arrive after its object is gone: the receiver gets the address to look
// for among what it holds, and nothing reads the object on the way (a read would be caught).
TEST(MessagePointer, APostedAddressIsHandedOnUnread) {
  auto feature = std::make_unique<FeatureOfTask>();
  const LPARAM carried = platform::PointerLParam(feature.get());
  const void* address = feature.get();
  feature.reset();
  EXPECT_EQ(static_cast<const void*>(platform::PostedPointer<const Feature>(carried)), address);
  EXPECT_EQ(platform::PostedPointer<Feature>(LPARAM{0}), nullptr);
}

}  // namespace
