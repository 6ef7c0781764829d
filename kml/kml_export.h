#pragma once
// FKMLExport: the writer of a KML document, one tag or element per line into an open text file,
// no indentation. Every writer takes the open file first and returns 1 when all its lines were
// written, 0 without a file or at the first line that failed (what was written stays).
//
// Data texts (names, hrefs, labels, values, titles) are escaped for XML as they are written, and
// keep their letters as UTF-8; markup the callers build into title-table rows passes unchanged.
// A start tag with attributes ends with a blank before ">": <Style id="TaskStyle" >.
// Warnings go to the report sink and progress to the work progress the writer is given.
#include "foundation/item.h"

class FColour;
class FReportSink;
class FWorkProgress;
class FStringList;
class FTextFile;

class FKMLExport : public FItem {
 public:
  // The name is the output file's path.
  FKMLExport(const CString& name, FReportSink& reports, FWorkProgress& progress)
      : FItem(0, name), reports_(reports), progress_(progress) {}
  ~FKMLExport() override = default;

  // A Style with its three sub-styles; an href adds the icon and the balloon style; a scale or
  // width of -1 or less is left out, as is an empty colour.
  int WriteStyle(FTextFile* file, const CString& id, const CString& href, const CString& colour, double iconScale,
                 double labelScale, double width);
  // tessellate only for exactly "clampedToGround"; the coordinates follow.
  int BeginLineString(FTextFile* file, const CString& altitudeMode);
  int EndLineString(FTextFile* file);
  int BeginFolder(FTextFile* file, const CString& name, BOOL open);
  int EndFolder(FTextFile* file);
  // No styleUrl for an empty style id.
  int BeginPlacemark(FTextFile* file, const CString& name, BOOL visible, const CString& styleId);
  int EndPlacemark(FTextFile* file);
  // Balloon tables, centred, as wide as their texts measure in their fonts up to a share of the
  // screen width; lines of a row or value after the first alternate plain and <br>LINE</br>.
  int WriteTitleTable(FTextFile* file, const FStringList& rows, const CString& title);
  int WriteValueTable(FTextFile* file, const FStringList& labels, const FStringList& values, const CString& title);
  // Ends the progress display and closes the file (when given); 0, for a writer to return.
  int Finish(FTextFile* file);

 protected:
  // The lines in order, stopping at the first failure.
  static int WriteLines(FTextFile* file, const FStringList& lines);

  FReportSink& reports_;
  FWorkProgress& progress_;
};

// Eight upper-case hexadecimal digits: the alpha given, then blue, green and red.
CString KmlColourText(const FColour& colour, BYTE alpha);
// "<name", each non-empty attribute text after a blank, one more blank when the list has any
// entry (an empty text counts: "<Style >"), ">".
CString KmlStartTag(const CString& name, const FStringList& attributes);
// The start tag without attributes, the content escaped, the end tag.
CString KmlElement(const CString& name, const CString& content);
