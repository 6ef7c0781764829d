/*
 * Checks the text of a structure array for null, for an array without rows and for one with a
 * block.
 */
#include "analysis/analysis_describers.h"

#include <gtest/gtest.h>

#include "analysis/structure_array.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "messages/trace_format.h"

TEST(AnalysisDescribers, StructureArraysShowTheirNameBlockAndRowSize) {
  StartedApplication started;
  EXPECT_EQ(StrDescribeStructureArray(nullptr), "<null>");
  // The name twice: the array's own, then the block's.
  FStructureArray array("Calculation", 12);
  EXPECT_EQ(StrDescribeStructureArray(&array), "<'Calculation' 'Calculation' [null] [0] [x00000000] [12]>");
  // Ten rows of 12 bytes make 120, or x78. The block's address differs from run to run, so the
  // expected text asks the array for it.
  ASSERT_TRUE(array.SetRowCount(10));
  EXPECT_EQ(StrDescribeStructureArrayFields(array),
            "<'Calculation' 'Calculation' " + StrTracePointer(array.GetBlock()) + " [120] [x00000078] [12]>");
}
