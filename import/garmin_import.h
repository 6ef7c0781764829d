#pragma once
// FGarminImport: Garmin track text ("trk"). A header of H lines with their companion I, M and U
// lines gives the software, the datum and the coordinate units; T lines are track points. One
// flight per calendar date: when the date changes the flight ends with result 3, and the next
// import resumes at the first point of the new date.
#include <memory>

#include "foundation/date.h"
#include "foundation/item.h"
#include "foundation/string_list.h"
#include "import/flight_import.h"

class FFlightFix;
class FGarminImport;
class FTextFile;

// A date from "21-JUL-99": day, three-letter month name (any case), two-digit year. An unknown
// month leaves it the zero date.
class FGarminDate : public FDate {
 public:
  explicit FGarminDate(const CString& text);
};

// The words of the line read last; the state is its type letter or a reader status.
class FGarminRecord : public FStringList {
 public:
  FGarminRecord(FGarminImport* importer, FTextFile* file) : importer_(importer), file_(file) {}

  int ReadNext();
  // Reads the next line: 1 when its type is the letter, else a warning and 0.
  int ExpectType(char letter);
  int CheckCoordinateUnits();
  // Without a flight; null for bad coordinates or time (reported).
  std::unique_ptr<FFlightFix> MakeFlightFix();
  // The date of word 3, reported when it is the zero date.
  FDate GetDate();

  int GetState() const { return state_; }
  const FItem& GetItem() const { return item_; }
  FTextFile* GetFile() const { return file_; }
  // A track point kept from an earlier import of the file.
  void Restore(const FStringList& words, const FItem& item);

 private:
  FGarminImport* importer_;
  FTextFile* file_;
  FItem item_;
  int state_ = kRecordOk;
};

class FGarminImport : public FFlightImport {
 public:
  FGarminImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
      : FFlightImport(sourcePath, reports, progress) {}

  int Import(CFlight* flight) override;
  void PostProcess(FFlightChartManager* charts, bool firstFlight) override;
  void NextFlight() override { ++flightNumber_; }

  // 'T' at the first track point, or a status.
  int ReadHeader(FGarminRecord& record);
  int ReadHeaderRecord(FGarminRecord& record);
  // 256 when a further date follows; 257, 4098 or 4099.
  int ReadTrack(FGarminRecord& record);

 private:
  int ReadFile(FTextFile& file);

  FStringList savedWords_;
  FItem savedItem_;
  // The header's datum holds for every flight of the file.
  WORD datum_ = 0;
};
