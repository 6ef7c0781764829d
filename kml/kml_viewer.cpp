/*
 * Reads the open program from the KML file association, matches its lower-cased path against the
 * viewer word, and only then asks and launches.
 */
#include "kml/kml_viewer.h"

#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/windows_process.h"
#include "kml/string_ids.h"
#include "messages/message.h"
#include "storage/registry_item.h"

namespace {

// Only a program whose path holds this word is offered.
constexpr const char kViewerWord[] = "google";

}  // namespace

BOOL OfferKmlViewer(const CString& subject, const CString& path) {
  const CString program = FRegistryAssocItem(kFileTypeKml).GetOpenProgram();
  CString lower = program;
  lower.MakeLower();
  if (program.IsEmpty() || lower.Find(kViewerWord) < 0) return FALSE;
  // The result tells whether the question was put: No, or a program file that is gone, still gives
  // TRUE.
  if (FMessage::WithTwoArguments(kIdsOpenExportedKml, subject, path).AskYesNo(0) && PathExists(program))
    FWindowsProcess(program).Launch({program.str(), path.str()});
  return TRUE;
}
