#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "flight/flight.h"
#include "foundation/text_file.h"
#include "import/igc_body_records.h"
#include "import/igc_import.h"
#include "import/igc_record.h"
#include "import/string_ids.h"

namespace {

// The headers every recorder writes; one missing is warned of once the header block has ended.
constexpr std::string_view kExpectedHeaders[] = {"DTE", "FXA", "PLT", "GTY", "GID", "DTM"};
// Packed at compile time, so that a header's code is compared as one integer. Entry i must stay in
// step with kExpectedHeaders, because bit i of the seen mask stands for both.
constexpr auto kExpectedCodes = [] {
  std::array<std::uint32_t, std::size(kExpectedHeaders)> codes{};
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = FIgcHeader::PackedCode(kExpectedHeaders[i]);
  return codes;
}();

}  // namespace

int FIgcImport::ReadHeaders(FTextFile* file) {
  unsigned seen = 0;
  bool extensionsRead = false;
  FIgcRecord record(this, 0);
  for (;;) {
    const int letter = record.ReadNext(file);
    if (letter == kRecordEndOfFile) return kRecordHeaderEndOfFile;
    if (letter == kRecordErrorLimit || letter == kRecordWarningLimit) return letter;
    switch (letter) {
      case 'H': {
        const std::uint32_t code = FIgcHeader::PackedCode(FIgcHeader::CodeOf(record.GetLine()));
        for (unsigned i = 0; i < kExpectedCodes.size(); ++i) {
          if (code == kExpectedCodes[i]) seen |= 1u << i;
        }
        const int status = ReadHeaderLine(record);
        // A header that merely failed to parse does not end the block. Its code is already marked
        // as seen, so it is not warned of as missing too.
        if (status == kRecordCancelled) return status;
        break;
      }
      case 'L':
        ReadLogbook(record);
        break;
      case 'I':
        // Whatever stands between the headers and the extension list (logbook lines above
        // all), the first I record declares the fixes' extensions.
        if (extensionsRead) {
          ReportWarning(record.GetItem(), kIdsRecordOutOfSequence, kRecordOutOfSequence, record.GetOwnTypeName());
        } else {
          extensionsRead = true;
          FIgcFixExtensions extensions(this);
          extensions.SetItem(record.GetItem());
          if (extensions.Parse() == kRecordOk) GetFixExtensions() = extensions.GetExtensions();
        }
        break;
      case 'J':
        break;
      case 'A':
        ReportWarning(record.GetItem(), kIdsRecordOutOfSequence, kRecordOutOfSequence, record.GetOwnTypeName());
        break;
      default:
        record.PutBack();
        for (unsigned i = 0; i < std::size(kExpectedHeaders); ++i) {
          // Bit 0 is DTE and bit 1 is FXA: a mask of binary 111101 gives one warning, for FXA.
          if (!(seen & (1u << i))) {
            ReportWarning(record.GetItem(), kIdsHeaderExpected, kRecordOk,
                          FIgcHeader::GetHeaderName(kExpectedHeaders[i]));
          }
        }
        return kRecordOk;
    }
  }
}

int FIgcImport::ReadHeaderLine(const FItem& line) {
  FIgcRecord record(this, 'H');
  record.SetItem(line);
  return ReadHeaderLine(record);
}

int FIgcImport::ReadHeaderLine(const FIgcRecord& line) {
  // Each header record sees the line where the record read lies, without a copy.
  const std::string_view code = FIgcHeader::CodeOf(line.GetLine());
  if (code == "DTE") {
    FIgcDateRecord date(this);
    date.ViewLineOf(line);
    if (date.Parse() != kRecordOk) return kRecordError;
    flight_->SetDate(date.GetDate());
    date.AddToHeaderText();
    return kRecordOk;
  }
  if (code == "FXA") {
    FIgcAccuracy accuracy(this);
    accuracy.ViewLineOf(line);
    if (accuracy.Parse() != kRecordOk) {
      return ReportWarning(line.GetItem(), kIdsHeaderNotNumeric, kRecordError, accuracy.GetOwnHeaderName());
    }
    accuracy.AddToHeaderText();
    return kRecordOk;
  }
  if (code == "DTM") {
    FIgcDatum datum(this);
    datum.ViewLineOf(line);
    if (datum.Parse() != kRecordOk) return kRecordError;
    // A datum name goes before the numeric code, which is used when the name is empty.
    if (!datum.GetDatumName().IsEmpty()) return CheckSourceDatum(datum.GetDatumName());
    return CheckSourceDatumCode(datum.GetDatumCode());
  }
  FIgcTaggedHeader header(this);
  header.ViewLineOf(line);
  header.Parse();
  header.AddToHeaderText();
  return kRecordOk;
}
