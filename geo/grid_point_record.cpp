// FGridPoint in record buffers, after the dictionary's format of the given name: the easting
// in field 3, the northing in field 4. Other fields keep their place (empty on writing,
// skipped on reading), so a record written with a wider format still reads back.
#include "foundation/block_buffer.h"
#include "foundation/dictionary.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "geo/grid_point.h"
#include "messages/run_log.h"

namespace {

// Writes (or reads) the easting and the northing where the format has their fields, each
// failure at its own site.
int TransferCoordinates(FBuffer* buffer, const FFieldList& format, bool writing, double& east, double& north,
                        const char* eastSite, const char* northSite) {
  for (int i = 0; i < format.GetFieldCount(); ++i) {
    const FFieldItem* field = format.GetField(i);
    const LONG number = field->GetId();
    if (number == kGridPointFieldEast || number == kGridPointFieldNorth) {
      double& value = number == kGridPointFieldEast ? east : north;
      const BOOL done = writing ? buffer->WriteDouble(value, field->GetKind()) : buffer->ReadDouble(value, field->GetKind());
      if (!done) {
        ReportLogic(number == kGridPointFieldEast ? eastSite : northSite, CString());
        return 0;
      }
    } else if (writing) {
      buffer->IncludeEmpty(field->GetKind());
    } else {
      buffer->Skip(field->GetKind());
    }
  }
  return 1;
}

}  // namespace

int FGridPoint::Assign(FBuffer* buffer, const CString& formatName) const {
  const FFieldList* format = FindDictionaryFormat(formatName, "GrdPnt:Assgn:E001");
  double east = x_;
  double north = y_;
  return format ? TransferCoordinates(buffer, *format, true, east, north, "GrdPnt:Assgn:E002", "GrdPnt:Assgn:E003") : 0;
}

int FGridPoint::Extract(FBuffer* buffer, const CString& formatName) {
  const FFieldList* format = FindDictionaryFormat(formatName, "GrdPnt:Extr:E001");
  return format ? TransferCoordinates(buffer, *format, false, x_, y_, "GrdPnt:Extr:E002", "GrdPnt:Extr:E003") : 0;
}
