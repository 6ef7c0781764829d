// Drawing-command records: exact layouts, rounding, read-back, and what readers do with short,
// lying or damaged records (run under the sanitizers in CI).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "shapes/command_record.h"
#include "graphics/alpha_image.h"
#include "map/test_drawing_document.h"
#include "graphics/test_application.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"

namespace {

// Writes drawing commands as byte records, checks the bytes at fixed offsets and reads the records
// back, whether sound, cut short, altered or built by hand. A record starts with a type code and
// its length; the code picks the command to build, and the length tells where the next record
// starts. A test looks at the command read, the position left in the buffer and the message boxes
// shown, since a refused record may leave the position unmoved. The value here marks an undefined
// coordinate inside a record.
constexpr LONG kUndefinedInt = -2147483647;

TEST(CommandRecords, FixedRecordsHaveTheirLengthsAndReadBackEqual) {
  DrawingApplication started;
  const FGridPoint a(1000, -2000), b(-30000, 45000), c(700, 800);
  struct Case {
    std::unique_ptr<FCommand> command;
    int length;
  };
  // Code and length take 8 bytes, each point 8 and the radius 8: a line-to has 8 + 8 = 16, an arc
  // 8 + 3 * 8 = 32, the circle 24. The direction of an arc has no field; it is told by the type
  // code, 103 or 104 and 105 or 106.
  Case cases[] = {
      {std::make_unique<FLinetoCommand>(a, 0), 16},
      {std::make_unique<FLineCommand>(a, b, 0), 24},
      {std::make_unique<FArctoCommand>(b, c, TRUE, 0), 24},
      {std::make_unique<FArctoCommand>(b, c, FALSE, 0), 24},
      {std::make_unique<FArcCommand>(c, FGridPoint(710, 800), FGridPoint(700, 810), TRUE, 0), 32},
      {std::make_unique<FArcCommand>(c, FGridPoint(710, 800), FGridPoint(700, 810), FALSE, 0), 32},
      {std::make_unique<FCircleCommand>(c, 1234.56), 24},
      {std::make_unique<FLabelCommand>(a, "old"), 16},
  };
  for (const Case& k : cases) {
    const std::vector<BYTE> bytes = RecordOf(*k.command);
    ASSERT_EQ(static_cast<int>(bytes.size()), k.length) << k.command->GetType();
    EXPECT_EQ(IntAt(bytes, 0), k.command->GetType());
    EXPECT_EQ(IntAt(bytes, 4), k.length);
    auto buffer = BufferOf(bytes);
    const auto read = ReadCommand(buffer.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(buffer->GetPosition(), k.length);
    EXPECT_EQ(read->GetType(), k.command->GetType());
    EXPECT_EQ(RecordOf(*read), bytes);
    EXPECT_TRUE(read->GetStartPoint() == k.command->GetStartPoint() || k.command->GetStartPoint().IsUndefined());
    EXPECT_TRUE(read->GetEndPoint() == k.command->GetEndPoint() || k.command->GetEndPoint().IsUndefined());
    EXPECT_TRUE(read->GetCentre() == k.command->GetCentre() || k.command->GetCentre().IsUndefined());
  }
  // The label's text is not stored: the reader's is used.
  auto buffer = BufferOf(RecordOf(FLabelCommand(a, "old")));
  EXPECT_EQ(ReadCommand(buffer.get())->GetLabel().GetText(), "reader");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(CommandRecords, CoordinatesRoundHalfAwayFromZeroAndTheRadiusIsKept) {
  StartedApplication started;
  const struct {
    double value;
    LONG stored;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.4, 0}, {0, 0}, {-2147483647.0, kUndefinedInt}};
  for (const auto& c : cases) {
    // y gets the negative of x, so each case tries both signs: 2.5 must give 3 at offset 8 and -3
    // at offset 12.
    const std::vector<BYTE> bytes = RecordOf(FLinetoCommand(FGridPoint(c.value, -c.value), 0));
    EXPECT_EQ(IntAt(bytes, 8), c.stored) << c.value;
    // The negative of the undefined marker is not a marker, so y is left out for that case.
    if (c.stored != kUndefinedInt) {
      EXPECT_EQ(IntAt(bytes, 12), -c.stored) << c.value;
    }
  }
  // The undefined point reads back undefined.
  auto undefined = BufferOf(RecordOf(FLinetoCommand(FGridPoint(), 0)));
  EXPECT_EQ(IntAt(RecordOf(FLinetoCommand(FGridPoint(), 0)), 12), kUndefinedInt);
  EXPECT_TRUE(FLinetoCommand(undefined.get()).GetEndPoint().IsUndefined());

  // The centre passes through whole numbers and comes back as 11 and -11; the radius is stored as
  // a double and comes back exact.
  auto circle = BufferOf(RecordOf(FCircleCommand(FGridPoint(10.5, -10.5), 1234.56)));
  const FCircleCommand read(circle.get());
  EXPECT_EQ(read.GetRadius(), 1234.56);
  EXPECT_EQ(read.GetCentre().GetX(), 11);
  EXPECT_EQ(read.GetCentre().GetY(), -11);
}

TEST(CommandRecords, PolyRecordsPackTheirPointsAndKeepTheirWords) {
  DrawingApplication started;
  FGridPolyline points;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 50.0}, {40100.0, 50.0}}) points.AddPoint(FGridPoint(x, y), FALSE);
  FPolylineCommand polyline(points, 0x00070003);
  const std::vector<BYTE> bytes = RecordOf(polyline);
  // Code, length, two words, bounds and count take 36 bytes. The first run takes 16: its count, a
  // full point and a 4-byte step to (100, 50). The next step, 40000, does not fit a signed 16-bit
  // half, so a second run of 12 bytes starts: 36 + 16 + 12 = 64.
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(IntAt(bytes, 4), 64);
  EXPECT_EQ(IntAt(bytes, 32), 3);  // point count
  EXPECT_EQ(IntAt(bytes, 36), 2);  // first run: 2 points
  EXPECT_EQ(IntAt(bytes, 52), 1);  // second run: 1 point at 40100, 50
  EXPECT_EQ(IntAt(bytes, 56), 40100);
  // Left, top, right, bottom: y grows upwards, so the larger value 50 comes first.
  EXPECT_EQ((std::vector<LONG>{IntAt(bytes, 16), IntAt(bytes, 20), IntAt(bytes, 24), IntAt(bytes, 28)}),
            (std::vector<LONG>{0, 50, 40100, 0}));

  // The first word and the end-values word come back unchanged, the bounds as stored.
  std::vector<BYTE> stored = bytes;
  // The lowest byte of a word comes first, so these two changes make the first word 0x2A and the
  // left bound 9.
  stored[8] = 0x2A;
  stored[16] = 0x09;  // bounds that the points do not give
  auto buffer = BufferOf(stored);
  const FPolylineCommand read(buffer.get());
  EXPECT_EQ(read.GetFirstWord(), 0x2A);
  EXPECT_EQ(read.GetEndValues(), 0x00070003u);
  EXPECT_EQ(read.GetBounds(FGridPoint()).GetFirst().GetX(), 9);
  EXPECT_EQ(read.GetPointCount(), 3);
  EXPECT_EQ(read.GetEndPoint().GetX(), 40100);

  const std::vector<BYTE> empty = RecordOf(FPolygonCommand(FGridPolyline(), 0));
  ASSERT_EQ(empty.size(), 36u);
  EXPECT_EQ(IntAt(empty, 0), 201);
  for (std::size_t at : {16u, 20u, 24u, 28u}) EXPECT_EQ(IntAt(empty, at), kUndefinedInt);
  EXPECT_EQ(IntAt(empty, 32), 0);
  auto emptyBuffer = BufferOf(empty);
  const FPolygonCommand emptyRead(emptyBuffer.get());
  EXPECT_EQ(emptyRead.GetPointCount(), 0);
  EXPECT_TRUE(emptyRead.GetBounds(FGridPoint()).IsUndefined());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(CommandRecords, WritingNeedsRoomForTheWholeRecord) {
  StartedApplication started;
  FGridPolyline points;
  for (int k = 0; k < 5; ++k) points.AddPoint(FGridPoint(k, k), FALSE);
  const FPolygonCommand polygon(points, 0);
  const FArcCommand arc(FGridPoint(0, 0), FGridPoint(5, 0), FGridPoint(0, 5), TRUE, 0);
  for (const FCommand* command : {static_cast<const FCommand*>(&polygon), static_cast<const FCommand*>(&arc)}) {
    // One missing byte refuses the whole record: 0 is returned and the position does not move, so
    // no half record is left. The polygon stands for varying lengths, the arc for fixed ones.
    FBuffer buffer(command->RecordLength() - 1);
    EXPECT_EQ(command->WriteRecord(&buffer), 0);
    EXPECT_EQ(buffer.GetPosition(), 0);
  }
}

// Every record cut short where its parts lie: the part's site, nothing consumed for a cut
// in the fixed part, and undefined geometry.
TEST(CommandRecords, RecordsCutShortReportTheirSites) {
  DrawingApplication started;
  FGridPolyline points;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 50.0}}) points.AddPoint(FGridPoint(x, y), FALSE);
  const std::vector<BYTE> text = TextRecord({{5, 6}, {7, 8}}, {"EGLL", "ATZ"}, {}, 0);
  const struct {
    std::vector<BYTE> record;
    // The number of bytes kept. The two-point poly records have 52: 31 cuts the fixed part, 40
    // falls just before the first point and 51 is one byte short.
    std::size_t cut;
    const char* site;
  } cases[] = {
      {RecordOf(FLinetoCommand(FGridPoint(1, 2), 0)), 15, "LnetoCmd:Cstr2:E001"},
      {RecordOf(FLineCommand(FGridPoint(1, 2), FGridPoint(3, 4), 0)), 20, "LneCmd:Cstr2:E001"},
      {RecordOf(FArctoCommand(FGridPoint(1, 2), FGridPoint(3, 4), TRUE, 0)), 4, "ArctoCmd:Cstr2:E001"},
      {RecordOf(FArcCommand(FGridPoint(0, 0), FGridPoint(5, 0), FGridPoint(0, 5), FALSE, 0)), 31, "ArcCmd:Cstr2:E001"},
      {RecordOf(FCircleCommand(FGridPoint(1, 2), 3)), 16, "CrclCmd:Cstr2:E001"},
      {RecordOf(FPolylineCommand(points, 0)), 31, "PolylnCmd:Cstr3:E001"},
      {RecordOf(FPolylineCommand(points, 0)), 40, "PolylnCmd:Cstr3:E002"},
      {RecordOf(FPolygonCommand(points, 0)), 51, "PolylnCmd:Cstr3:E002"},
      {RecordOf(FLabelCommand(FGridPoint(1, 2), "x")), 8, "LblCmd:Cstr2:E001"},
      {text, 23, "TxtCmd:Cstr2:E001"},
      {text, 30, "TxtCmd:Cstr2:E002"},
      {text, text.size() - 3, "TxtCmd:Cstr2:E003"},
  };
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    // Two neighbouring cases expect the same site, and an immediate repeat would not be shown, so
    // the remembered site is cleared each time.
    started.app.ClearLastErrorSite();
    auto buffer = BufferOf(std::vector<BYTE>(c.record.begin(), c.record.begin() + static_cast<long>(c.cut)));
    auto read = ReadCommand(buffer.get());
    bool reported = false;
    for (const std::string& box : BoxTexts()) {
      reported = reported || (box.find("E0507") != std::string::npos && box.find(c.site) != std::string::npos);
    }
    EXPECT_TRUE(reported) << c.site;
    if (c.cut < FPolyCommand::kHeadLength && std::string(c.site).find("E001") != std::string::npos) {
      EXPECT_EQ(buffer->GetPosition(), 0) << c.site;
      if (read) {
        EXPECT_TRUE(read->GetEndPoint().IsUndefined()) << c.site;
        EXPECT_TRUE(read->GetCentre().IsUndefined()) << c.site;
        EXPECT_EQ(read->GetPointCount() > 2 ? 1 : 0, 0);
      }
    } else {
      // A cut behind the fixed part is noticed only after reading has begun, and the position ends
      // at the last byte there is.
      EXPECT_EQ(buffer->GetPosition(), static_cast<int>(c.cut)) << c.site;
    }
  }
}

TEST(CommandRecords, LengthFieldsAreCheckedAndTheNextRecordStartsAfterTheLength) {
  DrawingApplication started;
  auto withLength = [](std::vector<BYTE> record, LONG length) {
    // Overwrites bytes 4 to 7, lowest byte first, and nothing else, so the field can contradict
    // the contents.
    for (int k = 0; k < 4; ++k) record[4 + static_cast<std::size_t>(k)] = static_cast<BYTE>(length >> (8 * k));
    return record;
  };
  const std::vector<BYTE> lineto = RecordOf(FLinetoCommand(FGridPoint(1, 2), 0));
  // Below the fixed part, or beyond the bytes left: refused, nothing consumed.
  for (LONG length : {0, 15, -16, 17, 0x7FFFFFFF}) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    auto buffer = BufferOf(withLength(lineto, length));
    const FLinetoCommand read(buffer.get());
    EXPECT_EQ(buffer->GetPosition(), 0) << length;
    EXPECT_TRUE(read.GetEndPoint().IsUndefined()) << length;
    ASSERT_FALSE(BoxTexts().empty()) << length;
    EXPECT_NE(BoxTexts()[0].find("LnetoCmd:Cstr2:E001"), std::string::npos);
  }
  // A longer record is stepped over to its end, so the next one is read where it starts.
  std::vector<BYTE> two = withLength(lineto, 20);
  two.insert(two.end(), {0xEE, 0xEE, 0xEE, 0xEE});
  const std::vector<BYTE> second = RecordOf(FCircleCommand(FGridPoint(9, 9), 2));
  two.insert(two.end(), second.begin(), second.end());
  auto buffer = BufferOf(two);
  EXPECT_EQ(ReadCommand(buffer.get())->GetEndPoint().GetX(), 1);
  EXPECT_EQ(buffer->GetPosition(), 20);
  EXPECT_EQ(ReadCommand(buffer.get())->GetRadius(), 2);

  // A polygon whose length ends inside its points: read within the length only.
  FGridPolyline points;
  for (int k = 0; k < 4; ++k) points.AddPoint(FGridPoint(k * 10, 0), FALSE);
  // The full record has 60 bytes, and the buffer keeps them. Length 44 ends between x and y of the
  // first point, so only the length field, not the buffer, can stop the reader there.
  std::vector<BYTE> polygon = withLength(RecordOf(FPolygonCommand(points, 0)), 44);
  platform::testing::ResetHarness();
  auto polygonBuffer = BufferOf(polygon);
  const FPolygonCommand shortened(polygonBuffer.get());
  EXPECT_EQ(polygonBuffer->GetPosition(), 44);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts()[0].find("PolylnCmd:Cstr3:E002"), std::string::npos);
}

TEST(CommandRecords, PackedRunsThatLieAboutTheirCountsAreRefused) {
  DrawingApplication started;
  const struct {
    // The point count comes first, then each run with its own count. The third case gives (5, 5),
    // (5, 5) and (6, 6): the repeat uses up one of the three points due but is not added, so two
    // remain and no box is shown.
    std::vector<LONG> words;  // after the 32-byte head
    int points;
  } cases[] = {
      {{2, 0, 5, 5}, 0},                 // a run of no points
      {{2, 3, 5, 5, 0x00010001, 0x00010001}, 0},  // more points than are due
      {{3, 1, 5, 5, 1, 5, 5, 1, 6, 6}, 2},  // a repeated first point still counts: ends at 3
  };
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    FBuffer record(32 + 4 * static_cast<int>(c.words.size()));
    record.WriteInt(kDrawPolyline);
    record.WriteInt(record.GetSize());
    // Zeroes for the first word, the end values and the bounds; they bring the position from 8 to
    // 32.
    record.WriteFill(0, 24);
    for (LONG word : c.words) record.WriteInt(word);
    auto buffer = BufferOf(BytesOf(record));
    const FPolylineCommand read(buffer.get());
    EXPECT_EQ(read.GetPointCount(), c.points);
    EXPECT_EQ(buffer->GetPosition(), record.GetSize());
    EXPECT_EQ(BoxTexts().empty(), c.points == 2);
  }
}

// Coordinates 0 and 1 are kept out of the first points of runs: one flipped top bit would
// make them undefined, which the packed reader does not take yet.
std::vector<BYTE> EveryRecord() {
  FGridPolyline points;
  for (auto [x, y] : {std::pair{10.0, 20.0}, {100.0, 50.0}, {40100.0, 50.0}}) points.AddPoint(FGridPoint(x, y), FALSE);
  std::vector<BYTE> all;
  auto add = [&all](const std::vector<BYTE>& bytes) { all.insert(all.end(), bytes.begin(), bytes.end()); };
  add(RecordOf(FLinetoCommand(FGridPoint(2.5, -2.5), 0)));
  add(RecordOf(FLineCommand(FGridPoint(1, 2), FGridPoint(3, 4), 0)));
  add(RecordOf(FArctoCommand(FGridPoint(10, 0), FGridPoint(0, 0), TRUE, 0)));
  add(RecordOf(FArctoCommand(FGridPoint(10, 0), FGridPoint(0, 0), FALSE, 0)));
  add(RecordOf(FArcCommand(FGridPoint(0, 0), FGridPoint(-10, 0), FGridPoint(10, 0), TRUE, 0)));
  add(RecordOf(FArcCommand(FGridPoint(0, 0), FGridPoint(-10, 0), FGridPoint(10, 0), FALSE, 0)));
  add(RecordOf(FCircleCommand(FGridPoint(7, 8), 1234.56)));
  add(RecordOf(FPolygonCommand(points, 0x00020001)));
  add(RecordOf(FPolylineCommand(points, 0)));
  add(RecordOf(FLabelCommand(FGridPoint(-4, 4), "x")));
  FAlphaImage image(4, 2);
  image.SetOpacity(3, 1, 255);
  FBuffer compact(64);
  image.CompressTo(&compact);
  add(TextRecord({{5, 6}}, {"EGLL"}, {}, 0));
  add(TextRecord({{5, 6}, {7, 8}}, {"ATZ", "2000 ft"}, BytesOf(compact), 0));
  return all;
}

TEST(CommandRecords, AReaderWrittenFromTheLayoutReadsWhatTheProgramWrote) {
  DrawingApplication started;
  const std::vector<BYTE> all = EveryRecord();
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("records.bin");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  std::fwrite(all.data(), 1, all.size(), file);
  std::fclose(file);
  // The script's error output is merged into the compared text, so a failing script explains
  // itself in the mismatch.
  const std::string command = "python3 " SKORVELAN_SOURCE_DIR "/drawing/command_records_reader.py '" + path + "' 2>&1";
  const std::string output = platform::testing::RunTool(command);
  // 3,-3 is 2.5 and -2.5 rounded, and 131073 is the end-values word 0x00020001. Arcs print start,
  // end and centre; poly records print their bounds before the points.
  EXPECT_EQ(output,
            "101 16 3,-3\n"
            "102 24 1,2 3,4\n"
            "103 24 10,0 0,0\n"
            "104 24 10,0 0,0\n"
            "105 32 -10,0 10,0 0,0\n"
            "106 32 -10,0 10,0 0,0\n"
            "107 24 7,8 1234.56\n"
            "201 64 0 131073 10,50 40100,20 | 10,20 100,50 40100,50\n"
            "203 64 0 0 10,50 40100,20 | 10,20 100,50 40100,50\n"
            "301 16 -4,4\n"
            "302 56 1 5 196607 7 | 5,6 | EGLL\n"
            "302 84 1 5 196607 7 | 5,6 7,8 | ATZ/2000 ft | image runs 4 2 16\n");
}

TEST(CommandRecords, DamagedRecordsAreReadOrRefusedWithoutACrash) {
  DrawingApplication started;
  const std::vector<BYTE> sound = EveryRecord();
  // The fixed seed gives the same 400 damaged buffers on each run, so a failure can be repeated.
  std::mt19937 random(3307);
  for (int round = 0; round < 400; ++round) {
    std::vector<BYTE> bytes = sound;
    // Every fourth round also loses its tail. The new size can be 0, so the flips below test for
    // an empty vector before dividing by its size.
    if (round % 4 == 0) bytes.resize(random() % bytes.size());
    const int flips = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < flips && !bytes.empty(); ++k) bytes[random() % bytes.size()] ^= static_cast<BYTE>(1u << (random() % 8));
    platform::testing::ResetHarness();
    auto buffer = BufferOf(bytes);
    for (int records = 0; records < 64 && buffer->GetRemaining() > 0; ++records) {
      const int before = buffer->GetPosition();
      const auto read = ReadCommand(buffer.get());
      // A refused record leaves the position unmoved, and reading on would meet the same bytes
      // again. A damaged length that still fits merely shifts where the next record is looked for.
      if (!read || buffer->GetPosition() == before) break;  // unknown code, or refused
      ASSERT_LE(buffer->GetPosition(), buffer->GetSize());
    }
  }
}

}  // namespace
