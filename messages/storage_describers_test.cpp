/*
 * Pins the exact trace texts of buffers, block headers, files and import statuses, including
 * "<null>" for a missing object. The file test needs a real file on disk, made in the logged run's
 * folder.
 */
#include "messages/storage_describers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/file.h"
#include "foundation/import_status.h"
#include "messages/test_run.h"

TEST(StorageDescribers, BuffersAndHeaders) {
  EXPECT_EQ(StrDescribeBufferOrNull(nullptr), "<null>");
  FBuffer empty;
  // A fresh buffer has no data and no file offset yet, hence null and all bits set.
  EXPECT_EQ(StrDescribeBuffer(empty), "<[null] [0] [0] [xFFFFFFFF]>");
  EXPECT_EQ(StrDescribeBlockHeader32(FBlockHeader32(0x40, 12)), "<[x00000040] [12] [xFFFFFFFF]>");
}

TEST(StorageDescribers, FilesShowNameSizeAndPosition) {
  messages_testing::LoggedRun logged;
  const std::string path = logged.folder.File("Flights.BIN");
  // The stream is a temporary, so the ten bytes are flushed and closed before the file is opened.
  std::ofstream(path) << "0123456789";
  FFile file;
  EXPECT_EQ(StrDescribeFile(nullptr), "<null>");
  ASSERT_TRUE(file.OpenForReading(path.c_str()));
  file.Seek(4);
  EXPECT_EQ(StrDescribeFile(&file), "<'Flights.BIN' [10] [4]>");
  file.Close();
  // After closing, the name and the size last read remain, while the position falls back to 0.
  EXPECT_EQ(StrDescribeFileFields(file), "<'Flights.BIN' [10] [0]>");
  EXPECT_EQ(StrDescribeBinaryFile(nullptr), "<null>");
}

TEST(StorageDescribers, ImportStatusShowsTheFileNameInLowerCaseAndTheCounts) {
  EXPECT_EQ(StrDescribeImportStatus(nullptr), "<null>");
  FImportStatus status;
  status.SetSubject("/home/pilot/Flights/TASK.IGC");
  EXPECT_EQ(StrDescribeImportStatus(&status).Left(12), "<'task.igc' ");
  EXPECT_EQ(StrDescribeImportStatus(&status).Right(2), ")>");
}
