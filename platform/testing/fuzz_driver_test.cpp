/*
 * Runs the fuzz driver against small readers written here, so that each kind of failure is brought
 * about on purpose. The lambdas play the reader: one records its inputs, one refuses by length,
 * others copy or walk in linear and in quadratic ways. RunFuzz feeds them mutations of the two
 * shared seeds and hands back counts, failures and the highest step count, which the tests compare
 * with what the lambda did. Tests that depend on counted allocations ask FuzzStepsCounted first.
 */
#include "platform/testing/fuzz_driver.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/linked_list.h"
#include "platform/win/message_box.h"

namespace {

using platform::testing::FuzzSettings;
using platform::testing::FuzzVerdict;
using platform::testing::RunFuzz;

// The second seed is built with its length, since a plain literal would end at the first NUL: one
// byte 4, three NULs and "abcd" make 8 bytes.
const std::vector<std::string> kSeeds = {"title=\"Hill & Dale\" count=12\r\n", std::string("\x04\0\0\0abcd", 8)};

TEST(FuzzDriver, FeedsTheSeedsThenTheSameMutationsForTheSameSeed) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  FuzzSettings settings;
  settings.inputs = 300;
  RunFuzz(kSeeds, [&](const std::string& input) { first.push_back(input); return FuzzVerdict::kRead; }, settings);
  RunFuzz(kSeeds, [&](const std::string& input) { second.push_back(input); return FuzzVerdict::kRead; }, settings);
  ASSERT_EQ(first.size(), 300u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[0], kSeeds[0]);
  EXPECT_EQ(first[1], kSeeds[1]);
  // The mutations are of every kind: shorter, longer, with NULs, with long runs.
  std::set<std::string> distinct(first.begin(), first.end());
  // Of the 300 inputs up to 49 may repeat an earlier one, since two mutations can end in the same
  // bytes.
  EXPECT_GT(distinct.size(), 250u);
  bool shorter = false, runs = false, nuls = false, badUtf8 = false;
  for (const std::string& input : first) {
    // The seeds are 30 and 8 bytes long, so an input under 8 bytes or over 1000 can only come from
    // a mutation.
    shorter = shorter || input.size() < 8;
    runs = runs || input.size() > 1000;
    // The second seed has NULs of its own; asking that "abcd" be gone as well keeps the unchanged
    // seed from meeting this check.
    nuls = nuls || (input.find('\0') != std::string::npos && input.find("abcd") == std::string::npos);
    // The byte FF occurs nowhere in valid UTF-8, and neither seed holds it.
    badUtf8 = badUtf8 || input.find('\xFF') != std::string::npos;
  }
  EXPECT_TRUE(shorter && runs && nuls && badUtf8);
}

// The length decides the outcome: odd is refused silently, a multiple of 6 is refused with a coded
// box, the rest is read. The 30-byte seed is therefore refused properly and the 8-byte seed is
// read; failures come from mutations of odd length.
TEST(FuzzDriver, FailsARefusalWithoutACodedMessage) {
  FuzzSettings settings;
  settings.inputs = 40;
  int calls = 0;
  const auto result = RunFuzz(
      kSeeds,
      [&](const std::string& input) {
        ++calls;
        if (input.size() % 2) return FuzzVerdict::kRefused;  // silently
        if (input.size() % 3 == 0) {
          MessageBox(nullptr, "E0507  Corrupt data", "Skorvelan", MB_OK);
          return FuzzVerdict::kRefused;
        }
        return FuzzVerdict::kRead;
      },
      settings);
  EXPECT_EQ(calls, 40);
  EXPECT_EQ(result.read + result.refused, 40);
  ASSERT_FALSE(result.failures.empty());
  for (const auto& failure : result.failures) {
    // An even length here would mean that a refusal with its box, or a plain read, was taken for a
    // failure.
    EXPECT_EQ(failure.input.size() % 2, 1u) << failure.why;
    EXPECT_EQ(failure.why, "refused without a coded message");
  }
  EXPECT_NE(result.Describe().find("refused without a coded message"), std::string::npos);
}

TEST(FuzzDriver, FailsAnInputPastItsStepBudget) {
  if (!platform::testing::FuzzStepsCounted()) GTEST_SKIP() << "steps are counted only under a sanitizer";
  FuzzSettings settings;
  settings.inputs = 30;
  // Quadratic copying: one copy of the text so far for every byte.
  const auto result = RunFuzz(
      kSeeds,
      [](const std::string& input) {
        // For 10000 bytes the copies come to about 10000² / 2 = 50 million bytes, or some 780000
        // steps at 64 bytes each, against a budget of 20000 + 40 × 10000 = 420000. Short inputs
        // stay below theirs, so one failure in the run is enough.
        std::string grown;
        for (char c : input) {
          std::string copy = grown;
          copy += c;
          grown = copy;
        }
        return FuzzVerdict::kRead;
      },
      settings);
  bool overBudget = false;
  for (const auto& failure : result.failures) overBudget = overBudget || failure.why.find("budget") != std::string::npos;
  EXPECT_TRUE(overBudget) << result.Describe();
  // A linear reader stays within it.
  std::size_t copied = 0;
  const auto linear = RunFuzz(
      kSeeds,
      [&copied](const std::string& input) {
        copied += (input + input).size();
        return FuzzVerdict::kRead;
      },
      settings);
  EXPECT_TRUE(linear.failures.empty()) << linear.Describe();
  EXPECT_GT(copied, 0u);
}

TEST(FuzzDriver, CountsTheNodesAListWalksInEveryBuild) {
  FuzzSettings settings;
  settings.inputs = 30;
  // A tighter budget than the default, so that node walks alone pass it without a sanitizer.
  // Reading 300 elements by index walks 0 + 1 + ... + 299 = 44850 nodes, against 20000 + 4 × 300 =
  // 21200 steps allowed.
  settings.stepsPerByte = 4;
  settings.maxLength = 4096;
  // A list of the input's bytes: read by index, each element is a walk from the head.
  const auto listOf = [](const std::string& input) {
    CStringList list;
    for (char c : input) list.AddTail(CString(std::string(1, c)));
    return list;
  };
  const auto quadratic = RunFuzz(
      kSeeds,
      [&](const std::string& input) {
        const CStringList list = listOf(input);
        for (INT_PTR i = 0; i < list.GetCount(); ++i) list.GetAt(list.FindIndex(i));
        return FuzzVerdict::kRead;
      },
      settings);
  bool overBudget = false;
  for (const auto& failure : quadratic.failures) overBudget = overBudget || failure.why.find("budget") != std::string::npos;
  EXPECT_TRUE(overBudget) << quadratic.Describe();
  // Walked once by position, the same list stays within it.
  const auto linear = RunFuzz(
      kSeeds,
      [&](const std::string& input) {
        const CStringList list = listOf(input);
        for (POSITION pos = list.GetHeadPosition(); pos;) list.GetNext(pos);
        return FuzzVerdict::kRead;
      },
      settings);
  // Without a sanitizer the allocations of building the list are not counted either, so the total
  // must be exactly zero.
  if (!platform::testing::FuzzStepsCounted()) {
    EXPECT_EQ(linear.mostSteps, 0) << "a walk by position counts nothing";
  }
  EXPECT_TRUE(linear.failures.empty()) << linear.Describe();
}

TEST(FuzzDriver, KnowsACodedMessage) {
  for (const char* text : {"E0507  Corrupt data", "W0111  Warning", "Q0211 A", "I0025 x"})
    EXPECT_TRUE(platform::testing::IsCodedMessage(text)) << text;
  // In turn: empty, too few digits, no digit after the letter, a small letter, and a capital that
  // is not one of the four.
  for (const char* text : {"", "E05", "Error 0507", "e0507  x", "X0507  x"})
    EXPECT_FALSE(platform::testing::IsCodedMessage(text)) << text;
}

}  // namespace
