#pragma once
// The audit attributes that stored definition tables and maps open with: a title and the
// time the file was written.
#include "platform/core/cstring.h"

class FStringList;
class PXMLItem;
class FImportStatus;

// Appends title="…" and timestamp="…" (now) to a tag's attributes.
void AddAuditAttributes(FStringList& attributes, const CString& title);
CString GetAuditTitle(PXMLItem& header, FImportStatus& status);
CString GetAuditTimestamp(PXMLItem& header, FImportStatus& status);
