/*
 * Pins down how a numbered, named item is labelled, stored, compared, extended and described, and
 * how an entity answers when nothing is overridden. The storage cases check the exact bytes
 * written to a buffer, then read them back through separate buffers whose position is still at the
 * start. The entity case derives a type that counts its own checks, so that both the order and the
 * early stop of a run over several conditions can be seen.
 */
#include "foundation/item.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/colour_list.h"
#include "foundation/entity.h"
#include "foundation/pointer_list.h"
#include "messages/str_search.h"

TEST(Item, LabelsByFlags) {
  FItem start(300, "Start");
  EXPECT_EQ(start.GetLabel(0), "Start (300)");
  EXPECT_EQ(start.GetLabel(1), "Start (300-0000012C)");
  // Flag 2 splits the id into its high and low 16-bit words: 300 gives 0 and 300, while 0x00010002
  // below gives 1 and 2.
  EXPECT_EQ(start.GetLabel(2), "Start (0 300)");
  EXPECT_EQ(start.GetLabel(3), "Start (0000012C-0 300)");
  EXPECT_EQ(FItem().GetLabel(0), "(0)");
  // The id is signed, but the label prints it as an unsigned 32-bit number, so -1 reads
  // 4294967295.
  EXPECT_EQ(FItem(-1, "x").GetLabel(0), "x (4294967295)");
  EXPECT_EQ(FItem(0x00010002, "p").GetLabel(2), "p (1 2)");
}

TEST(Item, StoresAsIdPaddedLengthAndName) {
  FItem abc(300, "abc");
  EXPECT_EQ(abc.GetItemBufferLength(), 12);
  FBuffer buffer(abc.GetItemBufferLength());
  ASSERT_TRUE(abc.AssignItemTo(&buffer));
  // 300 is 0x0000012C, stored low byte first; then comes the padded length 4, then three letters
  // and the zero byte that fills the fourth place.
  const unsigned char expected[] = {0x2C, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00};
  EXPECT_EQ(buffer.GetPosition(), 12);
  EXPECT_EQ(std::memcmp(buffer.GetData(), expected, sizeof expected), 0);

  FBuffer reader(12);
  std::memcpy(reader.GetData(), expected, 12);
  FItem read;
  ASSERT_TRUE(read.ExtractItemFrom(&reader));
  EXPECT_TRUE(read.IsEqual(abc));

  FBuffer skipper(12);
  std::memcpy(skipper.GetData(), expected, 12);
  EXPECT_TRUE(FItem().SkipItemFrom(&skipper));
  EXPECT_EQ(skipper.GetPosition(), 12);

  // The stored name includes a zero byte and is rounded up to a multiple of four: no letters take
  // 4 bytes and four letters take 8, on top of 8 bytes for the id and the length.
  EXPECT_EQ(FItem(7, "").GetItemBufferLength(), 12);
  EXPECT_EQ(FItem(7, "abcd").GetItemBufferLength(), 16);
}

TEST(Item, AShortBufferRefusesTheItemAndKeepsWhatWasRead) {
  FItem abc(300, "abc");
  FBuffer small(8);
  EXPECT_FALSE(abc.AssignItemTo(&small));

  FBuffer full(12);
  abc.AssignItemTo(&full);
  // Ten bytes hold the whole id and length but only two of the four name bytes, so reading fails
  // at the name.
  FBuffer truncated(10);
  std::memcpy(truncated.GetData(), full.GetData(), 10);
  FItem read(1, "old");
  EXPECT_FALSE(read.ExtractItemFrom(&truncated));
  EXPECT_EQ(read.GetId(), 300);  // the id was read before the name failed
  EXPECT_EQ(read.GetName(), "old");
}

TEST(Item, EqualityIdsAndNames) {
  EXPECT_FALSE(FItem(1, "Start").IsEqual(FItem(1, "START")));
  EXPECT_TRUE(FItem(1, "Start").IsDifferent(FItem(2, "Start")));
  FItem three(3, "n");
  EXPECT_EQ(three.AddToId(-5), -2);
  FItem top(0x7FFFFFFF, "n");
  EXPECT_EQ(top.AddToId(1), LONG(0x80000000u));  // wraps as a 32-bit word

  FItem fallback(9, "fallback");
  EXPECT_TRUE(FItem(nullptr, fallback).IsEqual(fallback));
  FItem given(4, "given");
  EXPECT_TRUE(FItem(&given, fallback).IsEqual(given));

  FItem name(1, "a");
  EXPECT_EQ(name.AppendToName("b", ',').GetName(), "a,b");
  EXPECT_EQ(name.AppendToNameJoined("c", " - ").GetName(), "a,b - c");
  EXPECT_EQ(FItem::WithNameId(5, 10106).GetName(), "null");
  EXPECT_EQ(FItem::WithNameId(5, 0).GetName(), "");
  EXPECT_EQ(FItem(-5, "a,b").GetCSVLine(TRUE), "-5,\"a,b\"");
  EXPECT_EQ(FItem(12, "a,b").GetCSVLine(FALSE), "12,a,b");
  FItem cleared(12, "a");
  cleared.Clear();
  EXPECT_TRUE(cleared.IsEqual(FItem()));
}

TEST(Item, DescribeShowsTheIdThreeWaysAndTheQuotedName) {
  FItem start(300, "Start");
  CString text = start.Describe();
  EXPECT_TRUE(StrEndsWith(text, " 300 12C 300 'Start'", true)) << text.GetString();
  CString unnamed = FItem(300, "").Describe();
  EXPECT_TRUE(StrEndsWith(unnamed, " 300 12C 300", true)) << unnamed.GetString();
  EXPECT_EQ(start.Dump("detail"), "detail");
}

TEST(Entity, DefaultsPassAndConditionsAreTestedInOrder) {
  struct Fussy : FEntity {
    int tests = 0;
    int Test(const FObject* condition) override {
      ++tests;
      return static_cast<const FItem*>(condition)->GetId() != 0;
    }
  };
  FEntity plain(1, "e", nullptr);
  EXPECT_EQ(plain.PassesCondition(nullptr), 1);
  EXPECT_EQ(plain.GetTextColour(TRUE), 0x808000u);
  EXPECT_EQ(plain.GetTextColour(FALSE), 0xC0C0C0u);
  EXPECT_EQ(plain.GetBackColour(TRUE), 0xFFFFFFu);
  EXPECT_TRUE(plain.GetColourList().IsEmpty());
  EXPECT_TRUE(plain.GetIndexRange().IsEmpty());

  FItem pass(1, "pass");
  FItem fail(0, "fail");
  FPointerList conditions;
  conditions.Add(&pass);
  conditions.Add(&fail);
  conditions.Add(&pass);
  Fussy fussy;
  EXPECT_EQ(fussy.PassesAll(conditions), 0);
  EXPECT_EQ(fussy.tests, 2);  // stops at the first condition that fails
  EXPECT_EQ(fussy.PassesAll(FPointerList()), 1);

  FItem owner(2, "owner");
  FEntity copy(plain);
  copy.SetOwner(&owner);
  EXPECT_EQ(copy.GetOwner(), &owner);
  // Assignment does not keep the target's own owner: plain has none, so the one set above is gone.
  copy = plain;
  EXPECT_EQ(copy.GetOwner(), nullptr);
}
