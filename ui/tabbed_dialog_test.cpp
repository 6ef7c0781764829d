// Tabbed dialogs from templates written here, run modally through the harness: the first page
// after initialisation, switching pages with the tabs, the pages' buttons ending the owner,
// changes enabling OK on every page, pages placed on the page area as the owner grows, the
// template checks, and each page deleting itself once when the owner goes.
#include "ui/tabbed_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// The two 4 by 4 statics have style 0 and so stay hidden. The tests reach the tab control by its
// id 1299; one test replaces the first "1299" in this text to make an owner without it, so that
// number must not turn up earlier in the template.
const char* const kOwnerTemplate =
    "dialog\t3000\t0\t0\t220\t150\tWS_POPUP|WS_CAPTION\tFlight Summary\n"
    "control\tSysTabControl32\t1299\t0\t0\t100\t20\tWS_VISIBLE|WS_TABSTOP\n"
    "control\tStatic\t1198\t4\t18\t4\t4\t0\n"
    "control\tStatic\t1199\t212\t142\t4\t4\t0\n";

// A page with an edit, and OK, Cancel and Close; OK starts disabled.
const char* const kFullPage =
    "dialog\t2001\t0\t0\t200\t110\tWS_CHILD\n"
    "control\tStatic\t-1\t5\t7\t40\t10\tWS_VISIBLE\tPilot\n"
    "control\tEdit\t10310\t50\t5\t100\t12\tWS_VISIBLE|WS_TABSTOP|WS_BORDER\n"
    "control\tButton\t1\t5\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|WS_DISABLED|BS_PUSHBUTTON\tOK\n"
    "control\tButton\t2\t50\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tCancel\n"
    "control\tButton\t9001\t95\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tClose\n";

// A page with an OK button but no edit 10310.
const char* const kOkPage =
    "dialog\t2002\t0\t0\t200\t110\tWS_CHILD\n"
    "control\tListBox\t20\t5\t5\t150\t60\tWS_VISIBLE|WS_TABSTOP|WS_BORDER\n"
    "control\tButton\t1\t5\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|WS_DISABLED|BS_PUSHBUTTON\tOK\n"
    "control\tButton\t9001\t95\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tClose\n";

// A page without OK.
const char* const kPlainPage =
    "dialog\t2003\t0\t0\t200\t110\tWS_CHILD\n"
    "control\tEdit\t30\t5\t5\t100\t12\tWS_VISIBLE|WS_TABSTOP|WS_BORDER\n"
    "control\tButton\t9001\t95\t90\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tClose\n";

// What happened to the pages, kept by the test since the pages delete themselves.
struct PageLog {
  // A page that was not deleted has no entry, so comparing the whole map also catches a page left
  // over; a page deleted twice would show as 2.
  std::map<int, int> deleted;  // page id: deletions
  std::vector<std::pair<WPARAM, LPARAM>> clicks;  // WM_BUTTON_CLICKED the pages received, in order
  std::vector<int> clickedPages;
  std::vector<std::string> events;  // of the owner: "init", "first page", "close"
};

// A page that builds its window in its own constructor, from template text. It is made with new
// and deletes itself when its window goes; its destructor writes to the log, which must therefore
// outlive it.
class TestPage : public FTabModeless {
 public:
  TestPage(const char* text, UINT id, CWnd* owner, const CString& title, PageLog* log)
      : FTabModeless(id, owner, title), template_(platform::testing::TemplateFromText(text)), log_(log) {
    // InitModalIndirect gets the address of the member, so the template stays in place for as long
    // as the page exists. It must come before CreatePage, which makes the window.
    InitModalIndirect(&template_);
    CreatePage(owner);
  }
  TestPage(const char* text, UINT id, CWnd* owner, UINT titleId, PageLog* log)
      : FTabModeless(id, owner, titleId), template_(platform::testing::TemplateFromText(text)), log_(log) {
    InitModalIndirect(&template_);
    CreatePage(owner);
  }
  // Runs before the base destructor, while the page id can still be asked for.
  ~TestPage() override { ++log_->deleted[GetPageId()]; }
  // Logs the message before passing it on, so the entries stand in the order in which the pages
  // were told. Entry i of both vectors belongs to the same message.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_BUTTON_CLICKED) {
      log_->clicks.emplace_back(wParam, lParam);
      log_->clickedPages.push_back(GetPageId());
    }
    return FTabModeless::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  platform::DialogTemplate template_;
  PageLog* log_;
};

// An owner that makes its pages while it initialises and logs its initialisation, first page and
// closing. The order of those entries is what several tests check.
class TestOwner : public FTabOwnerDialog {
 public:
  // The owner's text is parsed here and not needed afterwards, but the page texts are kept as bare
  // pointers and must last until OnInitDialog has run.
  TestOwner(std::vector<const char*> pages, PageLog* log, const char* ownerText = kOwnerTemplate)
      : FTabOwnerDialog(0, nullptr), template_(platform::testing::TemplateFromText(ownerText)),
        pageTexts_(std::move(pages)), log_(log) {
    InitModalIndirect(&template_);
  }
  // The pages are added before the base runs, so that it finds them in its list. "init" is logged
  // after the base returns: an owner closed during initialisation therefore logs "close" first and
  // "init" second.
  BOOL OnInitDialog() override {
    const char* titles[] = {"Fixes", "Header", "Engine"};
    for (std::size_t i = 0; i < pageTexts_.size(); ++i) {
      // The id is read from the page's own template, so kFullPage becomes page 2001 and the two
      // cannot drift apart.
      const UINT id = static_cast<UINT>(platform::testing::TemplateFromText(pageTexts_[i]).id);
      AddPage(new TestPage(pageTexts_[i], id, this, CString(titles[i % 3]), log_));
    }
    const BOOL result = FTabOwnerDialog::OnInitDialog();
    log_->events.push_back("init");
    return result;
  }
  // Called from OnWndMsg below, which catches WM_SHOW_FIRST_PAGE before the base dispatches it.
  LRESULT OnShowFirstPage(WPARAM wParam, LPARAM lParam) {
    log_->events.push_back("first page");
    return FTabOwnerDialog::OnShowFirstPage(wParam, lParam);
  }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_SHOW_FIRST_PAGE) {
      *result = OnShowFirstPage(wParam, lParam);
      return TRUE;
    }
    return FTabOwnerDialog::OnWndMsg(message, wParam, lParam, result);
  }
  int CloseDialog() override {
    log_->events.push_back("close");
    return FTabOwnerDialog::CloseDialog();
  }
  // The window of the page at a position in the list, counted from 0, or null past its end. Of use
  // while the dialog is open; the list is empty once DoModal has returned.
  HWND Page(int index) const {
    POSITION pos = pages_.FindIndex(index);
    return pos ? FWndList::WindowOf(pages_.GetAt(pos))->m_hWnd : nullptr;
  }
  FRect PageArea() {
    FRect area;
    SendMessage(WM_GET_PAGE_AREA, reinterpret_cast<WPARAM>(&area), 0);
    return area;
  }

 private:
  platform::DialogTemplate template_;
  std::vector<const char*> pageTexts_;
  PageLog* log_;
};

// The log belongs to the fixture and the owners are local to the test bodies, so pages that go
// with their owner still find it.
class TabbedDialogs : public ::testing::Test {
 protected:
  void SetUp() override { AnswerErrorBoxes(); }

  static bool Visible(HWND page) { return ::IsWindowVisible(page) != FALSE; }
  static bool HoldsFocus(HWND page) {
    HWND focus = ::GetFocus();
    return focus && (focus == page || ::IsChild(page, focus));
  }
  // Sends the dialog the WM_COMMAND a button would send. The button itself is bypassed, so this
  // works on an OK that is still disabled, and the handler has finished when the call returns.
  static void Click(HWND dialog, int id) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  }
  // Selects a tab with a mouse press 5 pixels inside the corner of the rectangle the control
  // reports for it, so the control itself sends the change notification. The messages are sent,
  // not posted: the page has been switched on return.
  static void ClickTab(HWND owner, int index) {
    HWND tabs = ::GetDlgItem(owner, FTabOwnerDialog::kTabsId);
    RECT r{};
    ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ::SendMessage(tabs, WM_LBUTTONDOWN, 1, MAKELONG(r.left + 5, r.top + 5));
    ::SendMessage(tabs, WM_LBUTTONUP, 0, MAKELONG(r.left + 5, r.top + 5));
  }
  // Reduces each shown box text to the error site between its quotes. The last character is taken
  // to be the closing quote: in a text of 12 characters with the opening quote at 2, the site
  // starts at 3 and has 12 - 2 - 2 = 8 characters. A text without a quote is kept whole, so an
  // unexpected box still fails the comparison.
  static std::vector<std::string> Sites() {
    std::vector<std::string> sites;
    for (const std::string& text : ShownBoxTexts()) {
      const std::size_t open = text.find('\'');
      sites.push_back(open == std::string::npos ? text : text.substr(open + 1, text.size() - open - 2));
    }
    return sites;
  }

  FApplication app;
  PageLog log;
};

// One page is too few: the base reports it and closes the dialog from within its initialisation,
// hence "close" before "init". The page that was already added is deleted all the same.
TEST_F(TabbedDialogs, AnOwnerWithOnePageReportsAndCloses) {
  TestOwner owner({kFullPage}, &log);
  EXPECT_EQ(owner.DoModal(), IDCANCEL);
  EXPECT_EQ(Sites(), (std::vector<std::string>{"TabOwnrDlg:nIniDlg:E001"}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"close", "init"}));
  EXPECT_EQ(log.deleted, (std::map<int, int>{{2001, 1}}));
  EXPECT_EQ(owner.GetPages().GetCount(), 0);
}

TEST_F(TabbedDialogs, AnOwnerWithoutItsTabControlCloses) {
  // Turns the tab control's id into 1298, so the owner finds no control 1299.
  const std::string text = std::string(kOwnerTemplate).replace(std::string(kOwnerTemplate).find("1299"), 4, "1298");
  TestOwner owner({kFullPage, kOkPage}, &log, text.c_str());
  EXPECT_EQ(owner.DoModal(), IDCANCEL);
  EXPECT_EQ(log.events, (std::vector<std::string>{"close", "init"}));
  EXPECT_EQ(log.deleted, (std::map<int, int>{{2001, 1}, {2002, 1}}));
}

// The pages are put on a plain dialog, not on an owner. A bad style is reported but the window is
// still created, so every case goes on to destroy its page.
TEST_F(TabbedDialogs, PageTemplatesMustBePlainChildWindows) {
  struct Case {
    const char* style;
    const char* site;  // "" for none
  };
  const Case cases[] = {
      {"WS_CHILD", ""},
      {"WS_POPUP", "TabMdlss:nIniDlg:E001"},
      {"WS_CHILD|WS_CAPTION", "TabMdlss:nIniDlg:E002"},
      {"WS_CHILD|WS_THICKFRAME", "TabMdlss:nIniDlg:E002"},
  };
  const platform::DialogTemplate parentTemplate = platform::testing::TemplateFromText(kOwnerTemplate);
  CDialog parent;
  ASSERT_TRUE(parent.CreateIndirect(&parentTemplate));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    app.ClearLastErrorSite();
    // The last two cases expect the same site; without this, a case would also see the boxes of
    // the cases before it.
    platform::testing::ForgetShownMessageBoxes();
    const std::string text = std::string("dialog\t2005\t0\t0\t100\t50\t") + c.style + "\n";
    auto* page = new TestPage(text.c_str(), 2005, &parent, CString("Page"), &log);
    ASSERT_NE(page->m_hWnd, nullptr);
    if (::GetWindowLong(page->m_hWnd, GWL_STYLE) & WS_CHILD) {
      EXPECT_EQ(::GetDlgCtrlID(page->m_hWnd), 2005);
    }
    EXPECT_EQ(Sites(), *c.site ? std::vector<std::string>{c.site} : std::vector<std::string>{});
    page->DestroyWindow();  // deletes the page
  }
  EXPECT_EQ(log.deleted[2005], 4);
  parent.DestroyWindow();
}

TEST_F(TabbedDialogs, TitlesComeFromTextsOrStringIds) {
  const platform::DialogTemplate parentTemplate = platform::testing::TemplateFromText(kOwnerTemplate);
  CDialog parent;
  ASSERT_TRUE(parent.CreateIndirect(&parentTemplate));
  // The unsigned literal picks the constructor that takes a title id, not the one that takes a
  // text.
  auto* page = new TestPage(kPlainPage, 2003, &parent, 21100u, &log);  // "pointer map"
  EXPECT_EQ(page->GetTitle(), "Pointer Map");
  EXPECT_NE(page->GetFieldEdits(), nullptr);
  // A page answers its owner by asking its parent; a parent that is no owner answers null.
  EXPECT_EQ(page->GetOwner(), nullptr);
  // Destroying the parent destroys its child windows, and the page deletes itself with its window;
  // the page pointer is dead after this line.
  parent.DestroyWindow();
  EXPECT_EQ(log.deleted[2003], 1);
}

TEST_F(TabbedDialogs, TheFirstPageShowsAndTabsSwitchPages) {
  TestOwner owner({kFullPage, kOkPage, kPlainPage}, &log);
  // The callback runs inside DoModal, once the dialog is up, and the value it returns ends the
  // dialog.
  WhenNextDialogStarts([&](HWND dialog) {
    // The first page came after the initialisation, by the posted message.
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "first page"}));
    const HWND fixes = owner.Page(0);
    const HWND header = owner.Page(1);
    const HWND engine = owner.Page(2);
    EXPECT_TRUE(Visible(fixes));
    EXPECT_FALSE(Visible(header));
    EXPECT_FALSE(Visible(engine));
    EXPECT_TRUE(HoldsFocus(fixes));
    const FRect area = owner.PageArea();
    EXPECT_EQ(GetWindowRectRelativeTo(fixes, dialog), area);
    EXPECT_EQ(reinterpret_cast<CWnd*>(::SendMessage(dialog, WM_GET_PAGE_OWNER, 0, 0)), &owner);
    EXPECT_EQ(reinterpret_cast<CWnd*>(::SendMessage(::GetDlgItem(dialog, 1299), WM_GET_TAB_OWNER, 0, 0)), &owner);
    // A hidden page ignores the alignment message.
    ::MoveWindow(engine, 1, 2, 30, 40, FALSE);
    ::SendMessage(engine, WM_APPLY_ALIGNMENT, 0, 0);
    // Position 1, 2 with size 30 by 40 gives the corner 31, 42: the rectangle is still the one set
    // by hand.
    EXPECT_EQ(GetWindowRectRelativeTo(engine, dialog), FRect(1, 2, 31, 42));
    // The third tab shows the page of its data, placed on the page area.
    ClickTab(dialog, 2);
    EXPECT_FALSE(Visible(fixes));
    EXPECT_FALSE(Visible(header));
    EXPECT_TRUE(Visible(engine));
    EXPECT_TRUE(HoldsFocus(engine));
    EXPECT_EQ(GetWindowRectRelativeTo(engine, dialog), area);
    // A tab whose data matches no page hides them all.
    TCITEM item;
    // With this mask the control changes the item's data and leaves its text. The pages have the
    // ids 2001 to 2003, so 4711 matches none.
    item.mask = TCIF_PARAM;
    item.lParam = 4711;
    ::SendMessage(::GetDlgItem(dialog, 1299), TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&item));
    ClickTab(dialog, 1);
    EXPECT_FALSE(Visible(fixes));
    EXPECT_FALSE(Visible(header));
    EXPECT_FALSE(Visible(engine));
    return IDCANCEL;
  });
  EXPECT_EQ(owner.DoModal(), IDCANCEL);
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(TabbedDialogs, UnderTheMainFrameOnlyTheOwnerIsModalAndPagesStillLieOnTheArea) {
  FrameStandIn frame;
  TestOwner owner({kFullPage, kOkPage}, &log);
  // Kept for comparing after the dialog has closed; by then it names no window.
  HWND shown = nullptr;
  WhenNextDialogStarts([&](HWND dialog) {
    shown = dialog;
    EXPECT_TRUE(Visible(owner.Page(0)));
    EXPECT_EQ(GetWindowRectRelativeTo(owner.Page(0), dialog), owner.PageArea());
    ClickTab(dialog, 1);
    EXPECT_EQ(GetWindowRectRelativeTo(owner.Page(1), dialog), owner.PageArea());
    return IDCANCEL;
  });
  EXPECT_EQ(owner.DoModal(), IDCANCEL);
  // One push for three dialogs: the owner is announced to the frame, its two pages are not.
  const auto pushes = frame.Messages(WM_PUSH_MODAL_DIALOG);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].wParam, reinterpret_cast<WPARAM>(shown));
  EXPECT_EQ(log.deleted, (std::map<int, int>{{2001, 1}, {2002, 1}}));
}

TEST_F(TabbedDialogs, TheTabsOfThePagesCarryTheirTitlesAndIds) {
  TestOwner owner({kFullPage, kOkPage, kPlainPage}, &log);
  WhenNextDialogStarts([&](HWND dialog) {
    // Each entry is the tab's text and its item data. The data is the page id, by which a tab
    // finds its page.
    EXPECT_EQ(TabTexts(::GetDlgItem(dialog, 1299)),
              (std::vector<std::string>{"Fixes=2001", "Header=2002", "Engine=2003"}));
    return IDCANCEL;
  });
  owner.DoModal();
}

TEST_F(TabbedDialogs, APageTabThatCannotBeReadLeavesThePageShown) {
  TestOwner owner({kFullPage, kOkPage}, &log);
  WhenNextDialogStarts([&](HWND dialog) {
    HWND tabs = ::GetDlgItem(dialog, 1299);
    ::SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0);
    // The notification is made by hand: with its items gone the control has no tab left to click.
    NMHDR header;
    header.hwndFrom = tabs;
    header.idFrom = 1299;
    header.code = TCN_SELCHANGE;
    ::SendMessage(dialog, WM_NOTIFY, 1299, reinterpret_cast<LPARAM>(&header));
    EXPECT_TRUE(Visible(owner.Page(0)));
    return IDCANCEL;
  });
  owner.DoModal();
  EXPECT_EQ(Sites(), (std::vector<std::string>{"TabOwnrDlg:nTab:E001"}));
}

// Cancel goes through CloseDialog and tells no page. OK and Close tell all the pages and end the
// dialog with the button's id as the result.
TEST_F(TabbedDialogs, ThePagesButtonsEndTheOwner) {
  struct Case {
    int page;
    int button;
    INT_PTR result;
    bool pagesTold;
    bool closed;  // through CloseDialog
  };
  const Case cases[] = {
      {1, IDCANCEL, IDCANCEL, false, true},
      {0, IDOK, IDOK, true, false},
      {2, FTabModeless::kCloseId, FTabModeless::kCloseId, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh log for each case, declared before the owner so that it outlives the pages.
    PageLog pageLog;
    TestOwner owner({kFullPage, kOkPage, kPlainPage}, &pageLog);
    WhenNextDialogStarts([&](HWND) {
      Click(owner.Page(c.page), c.button);
      return -5;  // not used: the dialog has ended
    });
    EXPECT_EQ(owner.DoModal(), c.result);
    // The lParam names the page whose button was clicked: for index 2 that is 2003, and pages 2001
    // and 2002 receive 2003 as well.
    const LPARAM pageId = 2001 + c.page;
    if (c.pagesTold) {
      EXPECT_EQ(pageLog.clickedPages, (std::vector<int>{2001, 2002, 2003}));  // in list order
      for (const auto& click : pageLog.clicks) EXPECT_EQ(click, std::make_pair(static_cast<WPARAM>(c.button), pageId));
    } else {
      EXPECT_TRUE(pageLog.clicks.empty());
    }
    // Without CloseDialog the last entry is still "first page".
    EXPECT_EQ(pageLog.events.back() == "close", c.closed);
    EXPECT_EQ(pageLog.deleted, (std::map<int, int>{{2001, 1}, {2002, 1}, {2003, 1}}));
    EXPECT_EQ(owner.GetPages().GetCount(), 0);
  }
}

TEST_F(TabbedDialogs, AnEditChangeEnablesOkOnEveryPageThatHasOne) {
  TestOwner owner({kFullPage, kOkPage, kPlainPage}, &log);
  WhenNextDialogStarts([&](HWND) {
    HWND fixes = owner.Page(0);
    HWND header = owner.Page(1);
    HWND edit = ::GetDlgItem(fixes, FTabModeless::kChangeEditId);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(fixes, IDOK)));
    ::SetFocus(edit);
    ::SendMessage(edit, WM_CHAR, 'K', 0);
    // Posted to the owner, then by the owner to every page.
    platform::testing::ProcessPendingMessages();
    // The third page has no OK and is left out; the check for shown boxes at the end proves that
    // telling it about the change reports no error.
    for (HWND page : {fixes, header}) {
      HWND ok = ::GetDlgItem(page, IDOK);
      EXPECT_TRUE(::IsWindowEnabled(ok));
      // The low word of the answer holds the default button's id; the high word is a flag.
      EXPECT_EQ(LOWORD(::SendMessage(page, DM_GETDEFID, 0, 0)), IDOK);
      EXPECT_NE(::GetWindowLong(ok, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    }
    auto* fixesPage = dynamic_cast<FTabModeless*>(CWnd::FromHandlePermanent(fixes));
    EXPECT_TRUE(fixesPage && fixesPage->IsChanged());
    return IDCANCEL;
  });
  owner.DoModal();
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(TabbedDialogs, EnterOnAChangedPageEndsTheOwnerWithOk) {
  TestOwner owner({kFullPage, kOkPage}, &log);
  WhenNextDialogStarts([&](HWND) {
    HWND edit = ::GetDlgItem(owner.Page(0), FTabModeless::kChangeEditId);
    ::SetFocus(edit);
    ::SendMessage(edit, WM_CHAR, 'K', 0);
    // The change must have enabled OK and made it the default button before Enter arrives. The
    // keys below are posted, not sent, because a dialog's loop turns Enter into the default button
    // only for messages it takes from the queue.
    platform::testing::ProcessPendingMessages();
    ::PostMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessage(edit, WM_KEYUP, VK_RETURN, 0);
    return -5;  // not used: Enter ends the dialog
  });
  EXPECT_EQ(owner.DoModal(), IDOK);
  EXPECT_EQ(log.clickedPages, (std::vector<int>{2001, 2002}));
  ASSERT_FALSE(log.clicks.empty());
  EXPECT_EQ(log.clicks.front(), std::make_pair(static_cast<WPARAM>(IDOK), static_cast<LPARAM>(2001)));
}

TEST_F(TabbedDialogs, ThePageAreaFollowsTheOwnersSize) {
  TestOwner owner({kFullPage, kOkPage}, &log);
  WhenNextDialogStarts([&](HWND dialog) {
    const FRect before = owner.PageArea();
    RECT window;
    ::GetWindowRect(dialog, &window);
    ::MoveWindow(dialog, window.left, window.top, window.right - window.left + 40, window.bottom - window.top + 30,
                 FALSE);
    // What the owner's resizing sends its children, markers first.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      ::SendMessage(child, WM_APPLY_ALIGNMENT, 0, 0);
    const FRect after = owner.PageArea();
    // The left and top edges stay and the others move by the growth: 10, 20, 300, 200 would become
    // 10, 20, 340, 230.
    EXPECT_EQ(after, FRect(before.left, before.top, before.right + 40, before.bottom + 30));
    EXPECT_EQ(GetWindowRectRelativeTo(owner.Page(0), dialog), after);
    return IDCANCEL;
  });
  owner.DoModal();
}

// The owner is deleted while its window is open: its pages go with the window, each deleting
// itself once, and the owner frees only its list.
TEST_F(TabbedDialogs, DeletingAnOpenOwnerDeletesEachPageOnce) {
  // Held by pointer and opened with Create, not DoModal, so that the test can delete it while its
  // window is open.
  auto owner = std::make_unique<TestOwner>(std::vector<const char*>{kFullPage, kOkPage, kPlainPage}, &log);
  ASSERT_TRUE(owner->Create());
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(log.deleted.empty());
  owner.reset();
  platform::testing::ProcessPendingMessages();
  // A page freed both by its window and by the owner's list would count 2 here; one freed by
  // neither would be missing.
  EXPECT_EQ(log.deleted, (std::map<int, int>{{2001, 1}, {2002, 1}, {2003, 1}}));
}

TEST_F(TabbedDialogs, ShowsTheSelectedPageInsideTheTabs) {
  TestOwner owner({kFullPage, kOkPage}, &log);
  WhenNextDialogStarts([&](HWND dialog) {
    ::SetWindowText(::GetDlgItem(owner.Page(0), FTabModeless::kChangeEditId), "Lasham");
    platform::testing::ProcessPendingMessages();
    // Pictures are written only when the variable names a folder; getenv answers null when it is
    // not set.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/tabbed_dialog.png");
    // The edit of the first page shows through the tabs' body.
    const FRect edit = GetWindowRectRelativeTo(::GetDlgItem(owner.Page(0), FTabModeless::kChangeEditId), dialog);
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    // Four pixels inside the right edge, at half height, the short text leaves the edit blank, so
    // the pixel is the edit's white background. Were the tabs drawn over the page, their body
    // would show here.
    EXPECT_EQ(shot.At(edit.right - 4, (edit.top + edit.bottom) / 2), RGB(255, 255, 255));
    ClickTab(dialog, 1);
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/tabbed_dialog_second.png");
    return IDCANCEL;
  });
  owner.DoModal();
}

}  // namespace
