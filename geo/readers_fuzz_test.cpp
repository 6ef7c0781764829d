// The readers of packed polylines, grid polyline fields and coordinate texts, fed mutated
// inputs by the fuzz driver: each is read or refused with a coded report, within its budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/test_block_files.h"
#include "foundation/test_lists.h"
#include "foundation/value_kinds.h"
#include "geo/dec_polyline.h"
#include "geo/geo_coordinate.h"
#include "geo/grid_polyline.h"
#include "messages/test_fuzz.h"
#include "messages/test_run.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

using foundation_testing::LoadBytes;
using foundation_testing::WrittenBytes;

// The steps between the points run from a few units to more than a signed 32-bit int can hold:
// from 40001 to -2147483646 is a change of -2147523647. The seeds therefore cover both ends of the
// coordinate range.
FGridPolyline Track() {
  FGridPolyline track;
  for (auto [x, y] : {std::pair{0, 0}, {5, -7}, {40000, 3}, {40001, -32768}, {-2147483646, 12}})
    track.AddPoint(FDecPoint(x, y), FALSE);
  return track;
}

class GeoReadersFuzz : public ::testing::Test {
 protected:
  StartedRun started;
};

TEST_F(GeoReadersFuzz, PackedPolylines) {
  const FGridPolyline track = Track();
  FBuffer written(track.GetPackedLength());
  ASSERT_EQ(track.WritePacked(&written), 1);
  const auto result = FuzzReader({WrittenBytes(written)}, [](const std::string& input) {
    FBuffer buffer;
    LoadBytes(buffer, input);
    FDecPolyline read;
    // The result decides only the verdict. The input counts as refused when the read returned 0
    // and a box was raised; a 0 without a box still counts as read. The points are checked either
    // way, so those kept from a failed read must be defined too.
    const int done = read.ReadPacked(&buffer);
    for (int i = 0; i < read.GetCount(); ++i) EXPECT_TRUE(read.GetAt(i).IsDefined());
    // A short read is the caller's to report; an undefined point is reported here.
    return done || messages_testing::RunBoxes().empty() ? FuzzVerdict::kRead : FuzzVerdict::kRefused;
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(GeoReadersFuzz, GridPolylineFields) {
  const FGridPolyline track = Track();
  FBuffer written(track.GetBufferLength(kKindGridPolyline));
  // An assertion, because the seed is taken from this buffer: fuzzing a field that was never
  // written would prove nothing.
  ASSERT_EQ(track.AssignTo(&written, kKindGridPolyline), 1);
  const auto result = FuzzReader({WrittenBytes(written)}, [](const std::string& input) {
    FBuffer buffer;
    LoadBytes(buffer, input);
    FGridPolyline read;
    return Verdict(read.ExtractFrom(&buffer, kKindGridPolyline));
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Keeps the test from passing emptily: a reader that accepted nearly every mutated field would
  // stay at or below 100 refusals.
  EXPECT_GT(result.refused, 100);
}

TEST_F(GeoReadersFuzz, CoordinateTextsInEveryFormat) {
  // The format number, a blank, then the text.
  const std::vector<std::string> seeds = {"5 523015N", "25 N52 30.5", "2 0.5", "3 -1.25", "1 N523015", "17 N5230.25",
                                          "21 5230.250N", "29 001 15.500 W", "3 1e300"};
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    // Without a blank this is npos, the largest size_t, so the loop below is held by its other
    // conditions; in a shorter input the null character at input[size()] is no digit and ends it.
    const std::size_t blank = input.find(' ');
    int format = 0;
    // At most three digits are taken, so the format stays within 0 to 999 and cannot overflow. "17
    // N5230.25" gives 1, then 17; a text without a leading digit gives 0.
    for (std::size_t i = 0; i < blank && i < 3 && input[i] >= '0' && input[i] <= '9'; ++i)
      format = format * 10 + (input[i] - '0');
    // With the blank as the last character the pointer stands on the terminator, which gives an
    // empty text.
    const CString text = blank == std::string::npos ? CString() : CString(input.c_str() + blank + 1);
    for (const FGeoCoordinate& coordinate :
         {FGeoCoordinate::ParseLatitude(text, format), FGeoCoordinate::ParseLongitude(text, format)}) {
      EXPECT_TRUE(std::isfinite(coordinate.GetValue())) << input;
      coordinate.Format();
    }
    // Refused texts are not counted here; the finite-value check and the driver's own failures
    // decide the test.
    return FuzzVerdict::kRead;
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
