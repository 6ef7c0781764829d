// Loaded into a program started by a test (LD_PRELOAD): once the window system runs, it
// answers each message box (No to a question, else OK) and then chooses File > Exit from the
// main window's menu bar as a pilot would. Each step is written to standard error, so the test
// can tell an exit through the menu from one that happened otherwise. With
// SKORVELAN_PRESS_ENTER set, a window in front that is no message box gets Enter, as a person
// going through a program's pages with their default buttons would. With SKORVELAN_MENU_CHOICE
// set to a menu path ("File>Device>EW..."), that item is chosen first, once, and File > Exit
// only after what it started has ended.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QList>
#include <QPoint>
#include <QStringList>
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

// The item at the end of the path ("File>Exit") in a shown menu bar, its menus opened on the
// way as a person opening them would (a menu sets its items' states as it is shown); null when
// none. The opened menus are listed for closing once the item is chosen.
QAction* OpenMenuItem(const QStringList& path, QList<QMenu*>& opened) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
      for (QAction* top : bar->actions()) {
        if (!top->menu() || Plain(top->text()) != path.value(0)) continue;
        QMenu* menu = top->menu();
        QPoint at = bar->mapToGlobal(bar->actionGeometry(top).bottomLeft());
        for (int i = 1; i < path.size(); ++i) {
          menu->popup(at);
          opened.prepend(menu);
          QAction* item = FindAction(menu, path[i]);
          if (item && i + 1 == path.size()) return item;
          if (!item || !item->menu()) break;
          at = menu->mapToGlobal(menu->actionGeometry(item).topRight());
          menu = item->menu();
        }
        for (QMenu* open : opened) open->hide();
        opened.clear();
      }
    }
  }
  return nullptr;
}

void CloseMenus(const QList<QMenu*>& opened) {
  for (QMenu* open : opened) open->hide();
}

bool ChooseFileExit() {
  QList<QMenu*> opened;
  QAction* exit = OpenMenuItem({"File", "Exit"}, opened);
  if (!exit) return false;
  Say("File > Exit");
  exit->trigger();
  CloseMenus(opened);
  return true;
}

enum class Choice { kNone, kWaiting, kRunning, kSettling, kDone };

// Ticks in a row with no modal window that end what the chosen item started: the item only
// posts its command, so File > Exit must wait until that command has run and its boxes and
// dialogs are gone. Counted in ticks, not time: each tick is a turn of the event loop, which
// delivers the posted command before it.
constexpr int kSettledTicks = 5;
int quietTicks = 0;

// The item chosen from the event loop, not from the timer: a box it shows is answered by the
// timer's next ticks, which Qt does not deliver while the timer's own handler runs.
Choice ChooseFirstItem() {
  static Choice choice = std::getenv("SKORVELAN_MENU_CHOICE") ? Choice::kWaiting : Choice::kNone;
  if (choice == Choice::kSettling) {
    quietTicks = QApplication::activeModalWidget() ? 0 : quietTicks + 1;
    if (quietTicks >= kSettledTicks) choice = Choice::kDone;
    return choice;
  }
  if (choice != Choice::kWaiting) return choice;
  const QStringList path = QString::fromUtf8(std::getenv("SKORVELAN_MENU_CHOICE")).split('>');
  QList<QMenu*> opened;
  QAction* item = OpenMenuItem(path, opened);
  if (!item) return choice;
  Say(path.join(" > "));
  choice = Choice::kRunning;
  QTimer::singleShot(0, item, [item, opened] {
    CloseMenus(opened);
    item->trigger();
    choice = Choice::kSettling;
  });
  return choice;
}

void Start() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [] {
    static bool chosen = false;
    if (AnswerBox()) {
      quietTicks = 0;
      return;
    }
    if (chosen) return;
    static const bool enter = std::getenv("SKORVELAN_PRESS_ENTER") != nullptr;
    if (enter && PressEnter()) return;
    const Choice first = ChooseFirstItem();
    if (first != Choice::kNone && first != Choice::kDone) return;
    chosen = ChooseFileExit();
  });
  // Each page, box and the exit waits for a tick: at a fifth of a second the setup's pages
  // alone idled for a second of every run.
  timer->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
