/*
 * Turns file and folder requests into a configured QFileDialog, waits for it and translates the
 * outcome back. The public Run functions first look for a hook, which then answers alone;
 * otherwise they move to the user-interface thread, where the Show functions fill in the dialog
 * and RunQtDialog drives it. A DialogHolder owns the dialog for the whole call. The two hooks are
 * shared between threads under one mutex.
 */
#include "platform/win/file_dialog.h"

#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <mutex>

#include "platform/sys/paths.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/gui_thread.h"
#include "platform/win/modal_loop.h"
#include "platform/win/window.h"

namespace platform {

namespace {

std::mutex hook_mutex;
FileDialogHook file_hook;
FolderBrowserHook folder_hook;

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// Qt takes the patterns from the last bracket of the entry's text, so the entry is its text
// without a bracket of its own, then the patterns in one.
QString QtFilter(const FileFilter& filter) {
  // For example, "Logs (*.igc)" with the patterns "*.igc;*.txt" becomes "Logs (*.igc *.txt)".
  QString text = Q(filter.description).trimmed();
  if (text.endsWith(')')) {
    int open = text.lastIndexOf('(');
    if (open >= 0) text = text.left(open).trimmed();
  }
  QString patterns = Q(filter.patterns);
  patterns.replace(';', ' ');
  return text + " (" + patterns.simplified() + ")";
}

// Gives the top-level window around the owner, so a dialog asked for by a control belongs to the
// whole window. Without a widget the dialog has no parent.
QWidget* OwnerWidget(HWND owner) {
  QWidget* widget = owner ? WidgetOf(owner) : nullptr;
  return widget ? widget->window() : nullptr;
}

// The dialog lives on the heap: an owner destroyed while it runs takes it along, and the
// pointer then reads null rather than freeing it twice.
class DialogHolder {
 public:
  explicit DialogHolder(HWND owner) : dialog_(new QFileDialog(OwnerWidget(owner))) {}
  ~DialogHolder() { delete dialog_.data(); }
  DialogHolder(const DialogHolder&) = delete;
  DialogHolder& operator=(const DialogHolder&) = delete;
  QFileDialog* get() const { return dialog_.data(); }

 private:
  QPointer<QFileDialog> dialog_;
};

// Runs a configured Qt file dialog in a modal loop: true when accepted.
bool RunQtDialog(const DialogHolder& holder) {
  QFileDialog* dialog = holder.get();
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setWindowModality(Qt::ApplicationModal);
  ModalLoop loop;
  // Both signals are connected before the dialog opens, so no ending is missed. An owner that
  // takes the dialog along gives no result, so its destruction has to end the loop as a rejection.
  QMetaObject::Connection finished =
      QObject::connect(dialog, &QDialog::finished, [&](int result) { loop.End(result); });
  QMetaObject::Connection destroyed =
      QObject::connect(dialog, &QObject::destroyed, [&] { loop.End(QDialog::Rejected); });
  dialog->open();
  int result = loop.Run();
  // The lambdas refer to the local loop. The holder deletes the dialog after this function has
  // returned, and a connection still in place would then call into a loop that is gone.
  QObject::disconnect(finished);
  QObject::disconnect(destroyed);
  // The raw pointer may be dangling after the loop; it can be used again only once the holder
  // shows that the dialog still exists.
  if (!holder.get()) return false;
  if (dialog->isVisible()) dialog->hide();
  // A loop ended by a quit counts as cancelled, whatever result it gave.
  return !loop.EndedByQuit() && result == QDialog::Accepted;
}

FileDialogChoice ShowFileDialog(const FileDialogRequest& request) {
  DialogHolder holder(request.owner);
  QFileDialog& dialog = *holder.get();
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
  } else if (request.multiple) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  // Qt's option is the reverse of the flag: without OFN_OVERWRITEPROMPT the question is switched
  // off.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setWindowTitle(request.title.empty() ? QString(request.save ? "Save As" : "Open") : Q(request.title));
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(Q(request.defaultExtension));

  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << QtFilter(filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index outside the list falls back to the first entry: with three filters, 0 and 4 both
    // give 1.
    int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
    dialog.selectNameFilter(filters[index - 1]);
  }

  std::string folder = request.folder;
  std::string name = NormalizePath(request.fileName.c_str()).str();
  if (!name.empty() && name.find('/') != std::string::npos) {
    // The folder in the name counts only when the request names none, but it is cut from the name
    // either way. With "maps/a.txt" and the folder "out", the dialog opens in "out" and proposes
    // "a.txt".
    if (folder.empty()) folder = PathFolderPart(name.c_str()).str();
    name = PathNamePart(name.c_str()).str();
  }
  if (folder.empty()) folder = GetCurrentFolder().str();
  dialog.setDirectory(Q(NormalizePath(folder.c_str()).str()));
  if (!name.empty()) dialog.selectFile(Q(name));

  FileDialogChoice choice;
  if (!RunQtDialog(holder)) return choice;
  choice.chosen = true;
  for (const QString& path : dialog.selectedFiles()) choice.paths.push_back(S(path));
  // Without a matching filter indexOf gives -1, which becomes 0; otherwise the position is made
  // 1-based again.
  int selected = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  choice.filterIndex = selected >= 0 ? selected + 1 : 0;
  return choice;
}

std::optional<std::string> ShowFolderBrowser(const FolderBrowserRequest& request) {
  DialogHolder holder(request.owner);
  QFileDialog& dialog = *holder.get();
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setWindowTitle(request.title.empty() ? QString("Browse For Folder") : Q(request.title));
  dialog.setDirectory(Q(GetCurrentFolder().str()));
  if (!RunQtDialog(holder) || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().front());
}

}  // namespace

FileDialogChoice RunFileDialog(const FileDialogRequest& request) {
  // The hook is copied under the lock and called after its release, so it may itself set a hook
  // without a deadlock, and replacing it meanwhile does not destroy the running copy.
  FileDialogHook hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = file_hook;
  }
  if (hook) return hook(request);
  FileDialogChoice choice;
  // Capturing locals by reference works because the call returns only after the function has run,
  // or without running it at all.
  if (!RunOnGuiThread([&] { choice = ShowFileDialog(request); })) choice.error = CDERR_INITIALIZATION;
  return choice;
}

void SetFileDialogHook(FileDialogHook hook) {
  std::lock_guard lock(hook_mutex);
  file_hook = std::move(hook);
}

std::optional<std::string> RunFolderBrowser(const FolderBrowserRequest& request) {
  FolderBrowserHook hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = folder_hook;
  }
  if (hook) return hook(request);
  std::optional<std::string> folder;
  // A failure to run leaves the result empty, which callers can't tell from a cancelled dialog.
  RunOnGuiThread([&] { folder = ShowFolderBrowser(request); });
  return folder;
}

void SetFolderBrowserHook(FolderBrowserHook hook) {
  std::lock_guard lock(hook_mutex);
  folder_hook = std::move(hook);
}

}  // namespace platform
