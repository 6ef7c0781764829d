// FGeoPoint in record buffers: the latitude and longitude fields of a format of the
// application's dictionary ("geopoint" for waypoint records). Identifier, name and error code
// are not stored.
#include "foundation/block_buffer.h"
#include "foundation/dictionary.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "geo/geo_point.h"
#include "messages/run_log.h"

namespace {

// Fields are matched by these ids and not by place, so a format may hold them in any order.
constexpr LONG kFieldLatitude = 3;
constexpr LONG kFieldLongitude = 4;

// Returns 0 so that a caller can report and leave in one statement; the site tells which field
// failed.
int Fail(const char* site) {
  ReportLogic(site, CString());
  return 0;
}

}  // namespace

// The format decides the order and the stored kind of the fields; a field with another id writes
// nothing and does not move the buffer. When the longitude fails, the latitude has already been
// written.
int FGeoPoint::Assign(FBuffer* buffer, const CString& formatName) const {
  const FFieldList* format = FindDictionaryFormat(formatName, "GeoPnt:Assgn:E001");
  if (!format) return 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    if (field->GetId() == kFieldLatitude) {
      if (!buffer->WriteDouble(y_, field->GetKind())) return Fail("GeoPnt:Assgn:E002");
    } else if (field->GetId() == kFieldLongitude) {
      if (!buffer->WriteDouble(x_, field->GetKind())) return Fail("GeoPnt:Assgn:E003");
    }
  }
  return 1;
}

// The mirror of Assign, reading straight into y_ and x_: when the longitude fails, the latitude
// already holds the new value.
int FGeoPoint::Extract(FBuffer* buffer, const CString& formatName) {
  const FFieldList* format = FindDictionaryFormat(formatName, "GeoPnt:Extr:E001");
  if (!format) return 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    if (field->GetId() == kFieldLatitude) {
      if (!buffer->ReadDouble(y_, field->GetKind())) return Fail("GeoPnt:Extr:E002");
    } else if (field->GetId() == kFieldLongitude) {
      if (!buffer->ReadDouble(x_, field->GetKind())) return Fail("GeoPnt:Extr:E003");
    }
  }
  return 1;
}
