#pragma once
// Dialog templates as data: the files of resources/dialogs compiled into the program (format in
// docs/resources.md). Positions and sizes are dialog units; items are in template order, which
// is the order of creation, enumeration and tabbing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace platform {

struct DialogItemTemplate {
  std::string className;  // "Button", "Edit", ... as written
  int id = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;  // exactly as written; the dialog adds WS_CHILD
  DWORD exStyle = 0;
  std::string text;
};

struct DialogTemplate {
  int id = 0;
  int x = 0;  // relative to the owner's client area
  int y = 0;
  int cx = 0;  // the client area
  int cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string caption;
  int pointSize = 8;  // the dialog font
  std::string face = "MS Shell Dlg";
  std::vector<DialogItemTemplate> items;
};

// Parses one template file. Lines that cannot be read are skipped; each is described in problems
// (when given) as "line N: what".
std::vector<DialogTemplate> ParseDialogTemplates(std::string_view data, std::vector<std::string>* problems = nullptr);

// The compiled-in template of an id, or null. It lives as long as the program.
const DialogTemplate* FindDialogTemplate(int id);

// The setup program's templates (resources/dialogs/setup/) reuse ids of the main program's, as
// each program carried its own resources: while chosen, they are found before the shared ones,
// otherwise after them.
void UseSetupDialogTemplates(bool use);

// What is wrong with the compiled-in templates: unreadable lines and ids given twice, each as
// "dialogs/NN_name.txt: ...". Empty for sound templates.
std::vector<std::string> DialogTemplateProblems();

// Reads a style: names (WS_CHILD, BS_AUTOCHECKBOX, ...) and numbers (decimal or 0x hex) joined
// by '|'. False for an unknown name or a malformed number.
bool ParseStyleBits(std::string_view text, DWORD* style);

}  // namespace platform
