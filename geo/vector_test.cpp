/*
 * Checks vector sums, end points and record buffers against values worked out by hand. The record
 * tests build their formats with Format and their input with Doubles or ReadingBuffer, then pass
 * both to a vector. Each of them keeps a StartedRun alive while it works, and two compare BoxTexts
 * with the error reports they expect.
 */
#include "geo/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "foundation/value_kinds.h"
#include "geo/dec_line.h"

namespace {

TEST(Vector, AnglesAreNormalisedOnlyWhereMade) {
  const FVector v(10, 7);
  // 7 is more than pi, so the constructor takes off one turn: 7 - 6.283 is about 0.717.
  EXPECT_NEAR(v.GetAngleValue(), 7 - kTwoPi, 1e-12);
  EXPECT_EQ(FVector(v).GetAngleValue(), v.GetAngleValue());
  // The opposite of 0 is -pi, which the constructor turns into pi.
  const FVector reversed = FVector(2, 0).Reversed();
  EXPECT_EQ(reversed.GetMagnitude(), 2);
  EXPECT_NEAR(reversed.GetAngleValue(), kPi, 1e-12);
  EXPECT_EQ(v.Scaled(0.5).GetMagnitude(), 5);
}

TEST(Vector, Sums) {
  // Three along x and four along y make the 3-4-5 triangle, so the length must be 5.
  const FVector sum = FVector(3, 0).Plus(FVector(4, kPi / 2));
  EXPECT_NEAR(sum.GetMagnitude(), 5, 1e-9);
  EXPECT_NEAR(sum.GetAngleValue(), std::atan2(4.0, 3.0), 1e-9);
  // The constant pi is not exact, so opposite vectors nearly but not wholly cancel.
  EXPECT_LT(FVector(1, 0).Plus(FVector(1, kPi)).GetMagnitude(), 1e-9);
  const FVector zero = FVector(0, 0).Plus(FVector(0, 0));
  EXPECT_EQ(zero.GetMagnitude(), 0);
  EXPECT_EQ(zero.GetAngleValue(), 0);
  // Add keeps atan2's value: pointing west stays at the full-precision pi.
  FVector west(1, 3);
  west.Add(FVector(1, 3));
  // Exact equality works because adding a number to itself is the same as doubling it in floating
  // point; the expected value thus has the very components that Add formed.
  EXPECT_EQ(west.GetAngleValue(), std::atan2(2 * std::sin(NormaliseAngle(3)), 2 * std::cos(NormaliseAngle(3))));
}

TEST(DecVector, EndPointsAndLines) {
  const FDecVector up(5, kPi / 2, FDecPoint(1, 1, 7, "origin"));
  // From (1, 1), the whole magnitude of 5 straight up ends at (1, 6).
  const FDecPoint end = up.GetEndPoint(-1);
  EXPECT_NEAR(end.GetX(), 1, 1e-9);
  EXPECT_NEAR(end.GetY(), 6, 1e-9);
  const FDecPoint start = up.GetEndPoint(0);
  EXPECT_EQ(start.GetX(), 1);
  // An end point is made from coordinates alone. Even at length 0, where it coincides with the
  // origin, it lacks the origin's id 7 and name.
  EXPECT_EQ(start.GetId(), 0);
  EXPECT_TRUE(start.GetName().IsEmpty());
  EXPECT_EQ(up.GetOrigin().GetName(), "origin");

  const FDecVector along(FDecLine(FDecPoint(0, 0), FDecPoint(3, 4)), -1);
  EXPECT_EQ(along.GetMagnitude(), 5);
  // Exact, not near: the line's angle is stored without normalising.
  EXPECT_EQ(along.GetAngleValue(), std::atan2(4.0, 3.0));
  EXPECT_EQ(along.GetOrigin().GetX(), 0);
  // A line from a default point gives -1 as its own length, and that becomes the magnitude.
  EXPECT_EQ(FDecVector(FDecLine(FDecPoint(), FDecPoint(3, 4)), -1).GetMagnitude(), -1);
  EXPECT_EQ(FDecVector(FDecLine(FDecPoint(0, 0), FDecPoint(3, 4)), 2).GetMagnitude(), 2);
  const FDecVector back = up.Reversed();
  // Reversing turns the direction but keeps the origin, so the end lies at 1 - 5 = -4.
  EXPECT_NEAR(back.GetEndPoint(-1).GetY(), -4, 1e-9);
}

// A buffer positioned at the start of the given bytes, for reading.
std::unique_ptr<FBuffer> ReadingBuffer(const BYTE* bytes, int count) {
  auto buffer = std::make_unique<FBuffer>(count);
  // Copying into the data directly leaves the position at the start, where a write would have
  // moved it on.
  std::memcpy(buffer->GetData(), bytes, static_cast<std::size_t>(count));
  return buffer;
}

std::unique_ptr<FBuffer> Doubles(std::initializer_list<double> values) {
  // Writing through a buffer gives the bytes the layout that ReadDouble expects; only the part
  // written is then copied for reading.
  FBuffer out(8 * static_cast<int>(values.size()));
  for (double value : values) out.WriteDouble(value);
  return ReadingBuffer(out.GetData(), out.GetPosition());
}

std::unique_ptr<FFieldList> Format(std::initializer_list<FFieldItem> fields) {
  auto format = std::make_unique<FFieldList>("vector");
  for (const FFieldItem& field : fields) format->Append(field);
  return format;
}

TEST(VectorRecord, RoundTripsAndSkipsUnknownFields) {
  StartedRun started;
  std::unique_ptr<FFieldList> standard(FVector::NewRecordFormat());
  FVector v(12.5, 1.25);
  FBuffer buffer(64);
  EXPECT_EQ(v.GetBufferLength(&buffer, standard.get()), 16);
  ASSERT_EQ(v.AssignTo(&buffer, standard.get()), 1);
  EXPECT_EQ(buffer.GetPosition(), 16);

  // A later format with an extra field before the angle still reads both values.
  const auto wider = Format({FFieldItem(3, "magnitude", kKindDouble, 0), FFieldItem(9, "extra", kKindInt, 0),
                                   FFieldItem(4, "angle", kKindDouble, 0)});
  FBuffer out(64);
  ASSERT_EQ(v.AssignTo(&out, wider.get()), 1);
  // 8 + 4 + 8: the unknown int takes its four bytes between the doubles.
  EXPECT_EQ(out.GetPosition(), 20);
  auto in = ReadingBuffer(out.GetData(), out.GetPosition());
  FVector read;
  ASSERT_EQ(read.ExtractFrom(in.get(), wider.get()), 1);
  EXPECT_EQ(in->GetPosition(), 20);
  EXPECT_EQ(read.GetMagnitude(), 12.5);
  EXPECT_EQ(read.GetAngleValue(), 1.25);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(VectorRecord, StoredAngleIsNotNormalised) {
  StartedRun started;
  std::unique_ptr<FFieldList> standard(FVector::NewRecordFormat());
  // 4.0 is beyond pi, so normalising would have turned it into about -2.283.
  auto in = Doubles({3.0, 4.0});
  FVector read;
  ASSERT_EQ(read.ExtractFrom(in.get(), standard.get()), 1);
  EXPECT_EQ(read.GetAngleValue(), 4.0);
}

TEST(VectorRecord, FailuresAreLogicErrors) {
  StartedRun started;
  FVector v(1, 1);
  FBuffer buffer(64);
  EXPECT_EQ(v.GetBufferLength(&buffer, nullptr), 0);
  EXPECT_EQ(v.AssignTo(&buffer, nullptr), 0);
  // WriteDouble refuses a field whose kind is int, which brings about the E002 report.
  const auto wrongKind = Format({FFieldItem(3, "magnitude", kKindInt, 0)});
  EXPECT_EQ(v.AssignTo(&buffer, wrongKind.get()), 0);
  EXPECT_EQ(v.ExtractFrom(&buffer, nullptr), 0);
  // Four bytes can't hold a double, so the very first field fails.
  FBuffer shortBuffer(4);
  std::unique_ptr<FFieldList> standard(FVector::NewRecordFormat());
  EXPECT_EQ(v.ExtractFrom(&shortBuffer, standard.get()), 0);
  // Eight bytes are enough for the magnitude but leave nothing for the angle, so the second field
  // fails.
  auto onlyMagnitude = Doubles({2.0});
  EXPECT_EQ(v.ExtractFrom(onlyMagnitude.get(), standard.get()), 0);
  EXPECT_EQ(v.GetMagnitude(), 2.0);  // what was read before the failure stays
  const auto texts = BoxTexts();
  // One report for each failing call above, in the order of the calls.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'Vctr:GetBufLen:E001'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'Vctr:AsgnTo:E001'");
  EXPECT_EQ(texts[2], "E0501  Logic error detected at: 'Vctr:AsgnTo:E002'");
  EXPECT_EQ(texts[3], "E0501  Logic error detected at: 'Vctr:ExtFrm:E001'");
  EXPECT_EQ(texts[4], "E0501  Logic error detected at: 'Vctr:ExtFrm:E002'");
  EXPECT_EQ(texts[5], "E0501  Logic error detected at: 'Vctr:ExtFrm:E003'");
}

}  // namespace
