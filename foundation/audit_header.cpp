#include "foundation/audit_header.h"

#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/time_stamp.h"
#include "foundation/xml_item.h"
#include "foundation/xml_text.h"
#include "messages/str_build.h"

void AddAuditAttributes(FStringList& attributes, const CString& title) {
  attributes.Add(StrXmlAttribute(StrLoad(kIdsTitleWord), title), FALSE, FALSE);
  attributes.Add(StrXmlAttribute(StrLoad(kIdsTimestampWord), FTimeStamp().GetText()), FALSE, FALSE);
}

CString GetAuditTitle(PXMLItem& header, FImportStatus& status) {
  return header.GetAttribute(StrLoad(kIdsTitleWord), status, FALSE);
}

CString GetAuditTimestamp(PXMLItem& header, FImportStatus& status) {
  return header.GetAttribute(StrLoad(kIdsTimestampWord), status, FALSE);
}
