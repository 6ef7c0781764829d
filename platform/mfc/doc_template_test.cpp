/*
 * Tests document templates through whole windows: a command sent to the main frame leads to a
 * document, a child frame and a view, and the results are read back from the document, the
 * captions and the menu. The fixture's application holds one template, records the paths it is
 * asked to open and answers with a document chosen by the test. Resource 257 serves both the main
 * frame and the template, so the expected titles depend on its document string.
 */
#include "platform/mfc/doc_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/message_pump.h"
#include "platform/win/menu.h"

namespace {

class FlightDoc : public CDocument {
  DECLARE_DYNCREATE(FlightDoc)
 public:
  int newDocuments = 0;
  BOOL OnNewDocument() override {
    ++newDocuments;
    return CDocument::OnNewDocument();
  }
};
IMPLEMENT_DYNCREATE(FlightDoc)

struct Update {
  CView* sender;
  LPARAM hint;
  CObject* object;
};

class MapView : public CView {
  DECLARE_DYNCREATE(MapView)
 public:
  int initialUpdates = 0;
  std::vector<Update> updates;
  // CView's version is not called. In MFC it calls OnUpdate, which would put an entry in updates
  // and upset the counts checked below.
  void OnInitialUpdate() override { ++initialUpdates; }
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override { updates.push_back({sender, hint, object}); }
};
IMPLEMENT_DYNCREATE(MapView)

class GraphView : public MapView {
  DECLARE_DYNCREATE(GraphView)
};
IMPLEMENT_DYNCREATE(GraphView)

class MapChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(MapChild)
 public:
  // Static because the template creates the frame itself, leaving a test no instance to prepare.
  // The list lives on between tests, so SetUp clears it.
  static std::vector<int>& Shows() {
    static std::vector<int> shows;
    return shows;
  }
  void ActivateFrame(int show) override {
    Shows().push_back(show);
    CMDIChildWnd::ActivateFrame(show);
  }
};
IMPLEMENT_DYNCREATE(MapChild)

// The application opens recent files into its one document, as the system's does.
class FlightApp : public CWinApp {
 public:
  FlightApp() : CWinApp("Skorvelan") {}
  std::vector<std::string> opened;
  CDocument* current = nullptr;
  // Makes no document: it logs the path and hands back current, which is null until a test sets
  // it. The path must not be null, as a std::string is built from it.
  CDocument* OpenDocumentFile(LPCTSTR path) override {
    opened.push_back(path);
    return current;
  }
};

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257));
    main_.MoveWindow(0, 0, 800, 600);
    app_.AddDocTemplate(new CMultiDocTemplate(257, RUNTIME_CLASS(FlightDoc), RUNTIME_CLASS(MapChild),
                                              RUNTIME_CLASS(MapView)));
    MapChild::Shows().clear();
  }
  void TearDown() override {
    app_.m_pMainWnd = nullptr;
    main_.DestroyWindow();
    // Runs what is still queued while app_ and main_ exist, since the fixture's members are
    // destroyed only after TearDown.
    platform::testing::ProcessPendingMessages();
  }

  // Members are destroyed in reverse order, so app_ must stay declared before main_ to outlive it.
  FlightApp app_;
  CMDIFrameWnd main_;
};

TEST_F(Templates, NewFileCommandBeforeTheLoopMakesDocumentFrameAndView) {
  // Dispatched as start-up does it, before Run: the main frame passes it to the application.
  main_.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  CDocTemplate* t = app_.DocTemplates().front();
  ASSERT_EQ(t->Documents().size(), 1u);
  auto* doc = dynamic_cast<FlightDoc*>(t->Documents().front());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->newDocuments, 1);
  // The document name "Flight" from the resource string, with the template's counter gone from 0
  // to 1.
  EXPECT_EQ(doc->GetTitle(), "Flight1");
  ASSERT_EQ(doc->Views().size(), 1u);
  auto* view = dynamic_cast<MapView*>(doc->Views().front());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->initialUpdates, 1);
  EXPECT_EQ(MapChild::Shows(), std::vector<int>{-1});
  CMDIChildWnd* child = main_.MDIGetActive();
  ASSERT_NE(child, nullptr);
  // An MDI child's parent is the client window inside the main frame, not the main frame itself.
  EXPECT_EQ(::GetParent(child->m_hWnd), main_.m_hWndMDIClient);
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_EQ(view->GetParentFrame(), child);
  EXPECT_EQ(main_.GetActiveDocument(), doc);
  CString caption;
  child->GetWindowText(caption);
  EXPECT_EQ(caption, "Flight1");
  // The template sets the title once the frame and view exist, so SetTitle can reach the child's
  // caption and the outer frame's as well.
  main_.GetWindowText(caption);
  EXPECT_EQ(caption, "Skorvelan - Flight1");

  // Another template opens a frame of its own on the same document; views hear of changes
  // made by others.
  CMultiDocTemplate graphs(257, RUNTIME_CLASS(FlightDoc), RUNTIME_CLASS(MapChild), RUNTIME_CLASS(GraphView));
  // CreateNewFrame does not add the document to graphs. It stays in the list of t, which the last
  // check of this test depends on.
  CFrameWnd* frame = graphs.CreateNewFrame(doc, nullptr);
  ASSERT_NE(frame, nullptr);
  graphs.InitialUpdateFrame(frame, doc);
  ASSERT_EQ(doc->Views().size(), 2u);
  auto* graph = dynamic_cast<GraphView*>(doc->Views()[1]);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->initialUpdates, 1);
  EXPECT_EQ(main_.MDIGetActive(), frame);
  CObject hintObject;
  doc->UpdateAllViews(view, 38, &hintObject);
  EXPECT_TRUE(view->updates.empty());
  ASSERT_EQ(graph->updates.size(), 1u);
  EXPECT_EQ(graph->updates[0].sender, view);
  EXPECT_EQ(graph->updates[0].hint, 38);
  EXPECT_EQ(graph->updates[0].object, &hintObject);

  // Closing the frames takes the views and then the document with them.
  frame->DestroyWindow();
  EXPECT_EQ(doc->Views().size(), 1u);
  // The last view goes with this frame and the document is deleted with it, so doc must not be
  // used from here on; only the template is asked.
  child->DestroyWindow();
  EXPECT_TRUE(t->Documents().empty());
}

TEST_F(Templates, PathNamesFillTheRecentFileListWhoseItemsOpenThroughTheApplication) {
  app_.SetRegistryKey("Skorvelan Software");
  app_.LoadStdProfileSettings(6);
  main_.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  CDocument* doc = app_.DocTemplates().front()->Documents().front();
  app_.current = doc;
  // Seven paths go into a list of six. The newest comes first, so day7 is item 1, day2 is item 6
  // and day1 has dropped out.
  for (int i = 1; i <= 7; ++i) doc->SetPathName(("/data/Flights/day" + std::to_string(i) + ".igc").c_str());
  EXPECT_EQ(doc->GetTitle(), "day7.igc");
  ASSERT_EQ(app_.m_pRecentFileList->GetSize(), 6);

  ASSERT_TRUE(platform::OpenMenuPopup(main_.m_hWnd, 0));
  HMENU menu = ::GetMenu(main_.m_hWnd);
  EXPECT_EQ(platform::MenuItemText(menu, 57616), "&1 /data/Flights/day7.igc");
  EXPECT_EQ(platform::MenuItemText(menu, 57621), "&6 /data/Flights/day2.igc");
  // The six items have the ids 57616 to 57621. GetMenuState answers -1 for an id the menu lacks,
  // so this shows there is no seventh.
  EXPECT_EQ(GetMenuState(menu, 57622, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu, 57617, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // The second item is day6, as day7 stands first.
  ASSERT_TRUE(platform::ChooseMenuItem(main_.m_hWnd, 57617));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(app_.opened, std::vector<std::string>{"/data/Flights/day6.igc"});
  EXPECT_EQ(app_.m_pRecentFileList->GetSize(), 6);  // the application gave a document: the entry stays

  // Opening the popup again rebuilds the items, not adding them twice.
  platform::OpenMenuPopup(main_.m_hWnd, 0);
  int recent = 0;
  HMENU file = GetSubMenu(menu, 0);
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    UINT id = GetMenuItemID(file, i);
    // Both ends of the range count. A submenu reports the id -1, which as a UINT lies above the
    // range and is left out.
    recent += id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST;
  }
  EXPECT_EQ(recent, 6);
}

TEST_F(Templates, TheRecentFileItemsAreTheEntriesHeldAndOneGreyItemForNone) {
  app_.SetRegistryKey("Skorvelan Software");
  app_.LoadStdProfileSettings(6);
  // The stored settings may already hold entries. The rest move up after each removal, so index 0
  // six times empties a list of six.
  for (int i = 0; i < 6; ++i) app_.m_pRecentFileList->Remove(0);
  main_.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  HMENU menu = ::GetMenu(main_.m_hWnd);
  // Collects the recent-file items of the first popup in menu order, marking the grey ones. Call
  // it after OpenMenuPopup, since opening the popup is what brings the items up to date with the
  // list.
  const auto shown = [&] {
    std::vector<std::string> texts;
    HMENU file = GetSubMenu(menu, 0);
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
      const UINT id = GetMenuItemID(file, i);
      if (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST) continue;
      const bool grey = GetMenuState(file, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
      texts.push_back(platform::MenuItemText(menu, id) + (grey ? " (grey)" : ""));
    }
    return texts;
  };
  ASSERT_TRUE(platform::OpenMenuPopup(main_.m_hWnd, 0));
  EXPECT_EQ(shown(), std::vector<std::string>{"Recent File (grey)"});

  CDocument* doc = app_.DocTemplates().front()->Documents().front();
  // Each path is put first in the list, so day2, set last, becomes item 1 and day1 moves to item
  // 2.
  doc->SetPathName("/data/Flights/day1.igc");
  doc->SetPathName("/data/Flights/day2.igc");
  ASSERT_TRUE(platform::OpenMenuPopup(main_.m_hWnd, 0));
  EXPECT_EQ(shown(), (std::vector<std::string>{"&1 /data/Flights/day2.igc", "&2 /data/Flights/day1.igc"}));
}

TEST_F(Templates, DocumentStringPartsComeFromTheResourceString) {
  CDocTemplate* t = app_.DocTemplates().front();
  CString text;
  // The first part of this string is empty, and GetDocString answers FALSE for an empty part just
  // as for a missing one.
  EXPECT_FALSE(t->GetDocString(text, CDocTemplate::windowTitle));
  EXPECT_TRUE(t->GetDocString(text, CDocTemplate::docName));
  EXPECT_EQ(text, "Flight");
  // This is index 5, so the search passes five newlines before the part begins.
  EXPECT_TRUE(t->GetDocString(text, CDocTemplate::regFileTypeId));
  EXPECT_EQ(text, "Skorvelan.Document");
  EXPECT_TRUE(t->GetDocString(text, CDocTemplate::regFileTypeName));
  EXPECT_EQ(text, "Flight Document");
}

}  // namespace
