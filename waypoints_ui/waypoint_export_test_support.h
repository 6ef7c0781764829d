#pragma once
// The waypoint writers' tests and the export command's (which stands in kml/, above the KML
// writer it also runs): a table in the test's program folder and three records to write.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "waypoints_ui/waypoint_test_support.h"

class WaypointExport : public WaypointTableTest {
 protected:
  void SetUp() override {
    WaypointTableTest::SetUp();
    table = NewTable();
  }

  void Insert(CWaypointRecord record) { ASSERT_EQ(table->InsertRecord(record, 0), FRecordTable::kResultInserted); }

  // Three records, in name order: Lasham (with every column), Nympsfield and "Odiham" Farm.
  void InsertThree() {
    CWaypointRecord lasham = Record("Lasham", "LAS", 51.1875, -1.0325);
    lasham.SetNumber("250");
    lasham.SetType("AT,5");
    lasham.SetSource("BGA");
    lasham.SetElevation(CString("250"));
    lasham.SetExactPoint("Hangar");
    lasham.SetDescription("Gliding, all week");
    Insert(lasham);
    CWaypointRecord nympsfield = Record("Nympsfield", "NYM", 51.7135, -2.2838);
    nympsfield.SetType("aTL");
    Insert(nympsfield);
    CWaypointRecord odiham = Record("\"Odiham\" Farm", "ODI", 51.2341, -0.9428);
    odiham.SetType("p");
    Insert(odiham);
  }

  std::string Path(const char* name) const { return programFolder.File(name); }

  std::unique_ptr<FWaypoints> table;
};
