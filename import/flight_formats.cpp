// The flight formats and their importers, one record each. A new format is a new record here.
#include <new>

#include "foundation/file_type_ids.h"
#include "import/ewt_import.h"
#include "import/ewx_import.h"
#include "import/filser_import.h"
#include "import/flight_import.h"
#include "import/garmin_import.h"
#include "import/igc_import.h"

namespace {

template <class Importer>
FFlightImport* Make(const CString& path, FReportSink& reports, FWorkProgress& progress) {
  return new (std::nothrow) Importer(path, reports, progress);
}

}  // namespace

const std::vector<FFlightFormat>& GetFlightFormats() {
  // A Cambridge file is IGC text under another extension.
  static const std::vector<FFlightFormat> formats{
      {"igc", kFileTypeIgc, Make<FIgcImport>},          {"ewt", kFileTypeEwTrace, Make<FEWTImport>},
      {"trk", kFileTypeGarmin, Make<FGarminImport>},    {"flx", kFileTypeFilserText, Make<FFilserImport>},
      {"gps", kFileTypeCambridge, Make<FIgcImport>},    {"ewx", kFileTypeEwText, Make<FEWXImport>},
  };
  return formats;
}

FFlightImport* MakeFlightImporter(int kind, const CString& path, FReportSink& reports, FWorkProgress& progress) {
  for (const FFlightFormat& format : GetFlightFormats())
    if (format.fileTypeId == kind) return format.make(path, reports, progress);
  return nullptr;
}
