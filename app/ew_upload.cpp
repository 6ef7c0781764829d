/*
 * Runs the external uploader program and offers the IGC files it leaves behind to the current
 * document. RunEwUploader settles the program, port and folder in turn, ending with a message if
 * one of them is not given. It notes the time, runs the uploader with the list from
 * EwUploaderArguments, then lets IgcFilesWrittenSince pick out the new files by their stamps. The
 * folder is the only channel back: the uploader's own result is not looked at.
 */
#include "app/ew_upload.h"

#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/string_option.h"
#include "foundation/windows_process.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "platform/sys/file_times.h"
#include "platform/sys/paths.h"
#include "storage/file_lists.h"
#include "ui/folder_selection_dialog.h"
#include "ui/path_prompts.h"
#include "ui/port_selection_dialog.h"
#include "ui/program_colours.h"

namespace {

void ShowCancelled() { FMessage::WithArgument(kIdsCommandCancelled, "EW").ShowWarning(); }

}  // namespace

std::vector<std::string> EwUploaderArguments(const CString& program, LONG port, const CString& folder) {
  std::vector<std::string> arguments{program.str()};
  if (port != FSerialPorts::kAllPorts) arguments.push_back("-p" + std::to_string(port));
  arguments.push_back("-d" + folder.str());
  arguments.push_back("-q");
  return arguments;
}

FStringList IgcFilesWrittenSince(const CString& folder, std::int64_t start) {
  FStringList written;
  const FPathsList paths(folder, kFileTypeIgc);
  // GetNext returns the current path and moves the position on, so the loop ends when the position
  // turns null; an empty folder gives an empty list.
  for (POSITION at = paths.GetHeadPosition(); at;) {
    const CString& path = paths.GetNext(at);
    // Full precision: a file the uploader wrote within the start's own second counts, and a
    // stamp equal to the start can only come after it.
    if (platform::ModifiedTimeNanoseconds(path) >= start) written.AddTail(path);
  }
  return written;
}

CString TransferredPhrase(int count) {
  return StrCountPhraseFromId(count, kIdsFlightNoun, 0, false) + " " + StrLoad(count == 1 ? kIdsWasWord : kIdsWereWord);
}

void FSkorvelanMain::RunEwUploader() {
  if (!IsReady()) return;
  const FStringOption pathOption("PATHS", "EWUploader", CString());
  CString program = pathOption.GetValue();
  if (!PathExists(program)) program = PathCombine(platform::GetProgramFolder(), kEwUploaderName);
  // The last of three places tried, after the stored path and the program folder. An empty path
  // from the prompt means none was chosen.
  if (!PathExists(program)) program = FInputPathPrompt(kFileTypeExecutable, kIdsSelectEwUploader, CString()).GetPath();
  if (program.IsEmpty()) {
    FMessage::WithArgument(kIdsApplicationNotFound, kEwUploaderName).ShowWarning();
    return;
  }
  // Stored only once a path is settled, so a cancelled prompt leaves the earlier setting as it
  // was.
  pathOption.SetValue(program);

  LONG port;
  {
    FPortSelectionDialog ports("DEVICE", "EWPort");
    port = ports.SelectPort(TRUE);
  }
  // This value and kNoPort must be turned away before the arguments are built: EwUploaderArguments
  // leaves out only kAllPorts and would pass either of them on as a "-p" number.
  if (port == FSerialPorts::kCancelled) {
    ShowCancelled();
    return;
  }
  if (port == FSerialPorts::kNoPort) {
    FMessage::FromId(kIdsNoSerialPorts).ShowWarning();
    return;
  }
  CString folder;
  {
    FFolderSelectionDialog folders(StrLoad(kIdsIgcFiles), "EWSave");
    folder = folders.SelectFolder();
  }
  if (folder.IsEmpty()) {
    ShowCancelled();
    return;
  }

  const std::vector<std::string> arguments = EwUploaderArguments(program, port, folder);
  // Taken after the prompts and just before the run, so files that change while a dialog is open
  // are not counted as transferred.
  const std::int64_t start = platform::FileSystemTimeNow();
  FSkorvelanApp* app = GetSkorvelanApp();
  FSkorvelanColours* colours = app ? app->GetColours() : nullptr;
  // The uploader's windows show in the desktop's colours, not the program's; the program's come
  // back only if they were set, so the desktop's are never saved over.
  const bool programColours = colours && colours->IsApplied();
  if (programColours) colours->Restore();
  FWindowsProcess(program).Complete(arguments);
  if (programColours) colours->Apply();

  // An uploader that could not be started also ends here, with no new files and the message that
  // nothing was transferred.
  FStringList files = IgcFilesWrittenSince(folder, start);
  if (files.IsEmpty()) {
    FMessage::FromId(kIdsNoFlightsTransferred).ShowInformation();
    return;
  }
  if (!FMessage::WithArgument(kIdsFlightsTransferred, TransferredPhrase(files.GetCount())).AskYesNo()) return;
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->AddPendingFlights(files);
}
