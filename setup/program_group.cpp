// The product's program group. Program Manager's execute commands are built as the shell
// expects them and handed to the platform, which carries them out as desktop menu entries.
#include <initializer_list>
#include <utility>

#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/trace_format.h"
#include "platform/sys/program_group.h"
#include "setup/setup_app.h"
#include "setup/setup_main.h"
#include "setup/string_ids.h"

namespace {

// The name serves twice, for the group in CreateGroup and ShowGroup and for the first item in it.
constexpr const char* kGroupName = "Skorvelan";
// Not an error code of the exchange layer: a command the shell could not carry out.
constexpr UINT kCommandNotCarriedOut = 103;

const std::pair<UINT, const char*> kErrorNames[] = {
    {0, "DMLERR_NO_ERROR"},           {0x4000, "DMLERR_ADVACKTIMEOUT"},       {0x4001, "DMLERR_BUSY"},
    {0x4002, "DMLERR_DATAACKTIMEOUT"}, {0x4003, "DMLERR_DLL_NOT_INITIALIZED"}, {0x4005, "DMLERR_EXECACKTIMEOUT"},
    {0x4006, "DMLERR_INVALIDPARAMETER"}, {0x4008, "DMLERR_MEMORY_ERROR"},     {0x4009, "DMLERR_NOTPROCESSED"},
    {0x400A, "DMLERR_NO_CONV_ESTABLISHED"}, {0x400B, "DMLERR_POKEACKTIMEOUT"}, {0x400C, "DMLERR_POSTMSG_FAILED"},
    {0x400D, "DMLERR_REENTRANCY"},    {0x400E, "DMLERR_SERVER_DIED"},        {0x4010, "DMLERR_UNADVACKTIMEOUT"},
};

CString ShowGroupCommand(int how) { return "[ShowGroup(" + CString(kGroupName) + "," + StrFromInt(how) + ")]"; }

}  // namespace

CString FSetupMain::GetDdeErrorName(UINT error) {
  for (const auto& [code, name] : kErrorNames)
    if (code == error) return name;
  return "UNKNOWN";
}

// Shows the failed command and the error's name in a warning. Code 103, passed for the failures
// found here, has no row in kErrorNames, so the box says UNKNOWN.
void FSetupMain::DdeErrorName(const CString& command, UINT error) {
  FMessage::WithTwoArguments(kIdsProgramGroupError, command, GetDdeErrorName(error)).ShowWarning();
}

BOOL FSetupMain::CreateProgramGroup() {
  const CString create = "[CreateGroup(" + CString(kGroupName) + ")]";
  // Without the group there is nowhere to put the items, so one warning is shown and none is
  // tried.
  if (!platform::ExecuteProgramGroupCommands(create)) {
    DdeErrorName(create, kCommandNotCarriedOut);
    return FALSE;
  }
  const FSetupApp* app = GetSetupApp();
  const CString folder = app ? app->GetInstallFolder() : CString();
  AddProgramItem(PathCombine(folder, kProgramFiles[0]), kGroupName, "0,6,6");
  AddProgramItem(PathCombine(folder, kProgramFiles[2]), "Help", "0,144,6");
  AddProgramItem(PathCombine(folder, kProgramFiles[3]), "Readme", "0,190,6");
  return TRUE;
}

// DeleteItem runs first so that a second installation replaces the entry and does not double it.
// Its result is ignored, as a first installation has nothing to delete.
void FSetupMain::AddProgramItem(const CString& commandLine, const CString& itemName, const CString& position) {
  platform::ExecuteProgramGroupCommands(ShowGroupCommand(6) + "[DeleteItem(" + itemName + ")]");
  // ShowGroup leads the string because AddItem works on the active group. The quotes keep a path
  // with spaces in one piece. The blank field is the icon path, and position supplies the next
  // three, icon index, x and y: "0,144,6" means icon 0 at 144, 6.
  const CString add = ShowGroupCommand(6) + "[AddItem(\"" + commandLine + "\"," + itemName + ",," + position + ")]";
  if (!platform::ExecuteProgramGroupCommands(add)) DdeErrorName(add, kCommandNotCarriedOut);
}

void FSetupMain::ShowProgramGroup() { platform::ExecuteProgramGroupCommands(ShowGroupCommand(1)); }
