/*
 * Writes a KML file as declaration, head, caller's sections and tail, with progress shown around
 * the last three. Any step that fails stops the rest and makes the result 0.
 */
#include "kml/kml_document.h"

#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/whole_text_file.h"
#include "foundation/xml_text.h"
#include "kml/kml_export.h"
#include "messages/work_progress.h"

namespace {

constexpr const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
constexpr const char kKmlNamespace[] = "http://earth.google.com/kml/2.0";

}  // namespace

// Leaves kml and Document open; KmlDocumentTail closes them in reverse order, so a change to one
// needs the matching change in the other.
FStringList KmlDocumentHead() {
  FStringList lines;
  lines.Append(KmlStartTag("kml", FStringList::Of(StrXmlAttribute("xmlns", kKmlNamespace))));
  lines.Append("<Document>");
  lines.Append("<open>1</open>");
  return lines;
}

FStringList KmlDocumentTail() {
  FStringList lines;
  lines.Append("</Document>");
  lines.Append("</kml>");
  return lines;
}

// The callback writes what lies between head and tail, and returns 0 to report failure. With an
// empty path it is not called.
int WriteKmlDocument(const CString& path, FWorkProgress& progress, UINT progressCaption, LPARAM progressSteps,
                     const std::function<int(FTextFile*)>& sections) {
  if (path.IsEmpty()) return 0;
  return WriteWholeTextFile(path, [&](FTextFile& file) -> BOOL {
           // The declaration is the file's first line: no progress is shown for a file that
           // could not even start.
           if (!file.WriteLine(kXmlDeclaration, 0)) return FALSE;
           progress.Begin(progressCaption, progressSteps);
           // The result is kept in a variable so that End follows Begin on failure too.
           const BOOL written = file.WriteLines(KmlDocumentHead(), FALSE) && sections(&file) &&
                                file.WriteLines(KmlDocumentTail(), FALSE);
           progress.End();
           return written;
         })
             ? 1
             : 0;
}
