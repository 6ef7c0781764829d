#pragma once
// What every KML document of the program shares: its head and tail lines, and writing it whole
// through a temporary file beside the target.
#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FStringList;
class FTextFile;
class FWorkProgress;

// The XML declaration (UTF-8), the kml element with its namespace, Document and open.
FStringList KmlDocumentHead();
// Document and kml closed.
FStringList KmlDocumentTail();

// The head, the sections, the tail, into a temporary file renamed over the path only when every
// line and the close succeeded (the old file stays otherwise). The progress begun with the
// caption and steps is always ended. 1 when the path holds the document.
int WriteKmlDocument(const CString& path, FWorkProgress& progress, UINT progressCaption, LPARAM progressSteps,
                     const std::function<int(FTextFile*)>& sections);
