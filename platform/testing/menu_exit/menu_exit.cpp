// Loaded into a program started by a test (LD_PRELOAD): once the window system runs, it
// answers each message box (No to a question, else OK) and then chooses File > Exit from the
// main window's menu bar as a pilot would. Each step is written to standard error, so the test
// can tell an exit through the menu from one that happened otherwise. With
// SKORVELAN_PRESS_ENTER set, a window in front that is no message box gets Enter, as a person
// going through a program's pages with their default buttons would.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QString Plain(QString text) {
  text = text.section('\t', 0, 0);
  return text.remove('&');
}

void Say(const QString& line) {
  std::fprintf(stderr, "menu-exit: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
}

bool AnswerBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return false;
  QAbstractButton* answer = box->button(QMessageBox::No);
  if (!answer) answer = box->button(QMessageBox::Ok);
  if (!answer) answer = box->defaultButton();
  if (!answer) return false;
  Say("box \"" + box->text() + "\" answered " + Plain(answer->text()));
  answer->click();
  return true;
}

bool PressEnter() {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeModalWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return false;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
  return true;
}

QAction* FindAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (Plain(action->text()) == text) return action;
  return nullptr;
}

bool ChooseFileExit() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
      for (QAction* top : bar->actions()) {
        if (!top->menu() || Plain(top->text()) != "File") continue;
        QMenu* file = top->menu();
        file->popup(bar->mapToGlobal(bar->actionGeometry(top).bottomLeft()));
        QAction* exit = FindAction(file, "Exit");
        if (!exit) {
          file->hide();
          continue;
        }
        Say("File > Exit");
        exit->trigger();
        file->hide();
        return true;
      }
    }
  }
  return false;
}

void Start() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [] {
    static bool chosen = false;
    if (AnswerBox() || chosen) return;
    static const bool enter = std::getenv("SKORVELAN_PRESS_ENTER") != nullptr;
    if (enter && PressEnter()) return;
    chosen = ChooseFileExit();
  });
  // Each page, box and the exit waits for a tick: at a fifth of a second the setup's pages
  // alone idled for a second of every run.
  timer->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
