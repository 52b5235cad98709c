// How a popup editor's pop-up form ends while its loop runs: the keys a user types into the borrowed
// control (Enter on the control's default button accepts, Escape on its cancel button and Alt+F4
// close without accepting, Alt+F4 asking the close query first, Alt+Enter does nothing), the
// system's shutdown query answered by the close query, and the editor freed while the form is
// open, which must hand the borrowed control back first.
#include <functional>
#include <string>
#include <vector>

#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

struct TPopupFormKeyCase {
  const char* Name;
  UINT Key;
  UINT Modifiers;
  bool Closes;
  bool Accepts;
};

const TPopupFormKeyCase kPopupFormKeyCases[] = {
    {"EnterOnTheDefaultButton", VK_RETURN, 0, true, true},
    {"EscapeOnTheCancelButton", VK_ESCAPE, 0, true, false},
    {"AltF4", VK_F4, 4, true, false},
    {"AltEnter", VK_RETURN, 4, false, false},
};

}  // namespace

class PopupEditFormKeysTest : public DxEditorsTest, public ::testing::WithParamInterface<TPopupFormKeyCase> {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    editor = ShowOnNewHost<TdxInplacePopupEdit>([](TdxInplacePopupEdit* e) { e->SetEditValue(String(u"old")); });
    form = GetParentForm(editor);
    panel = new TPanel(form);
    panel->SetName(u"Borrowed");
    panel->SetParent(form);
    panel->SetBounds(10, 300, 200, 40);
    panel->SetVisible(false);
    field = new TEdit(form);
    field->SetParent(panel);
    field->SetBounds(4, 4, 80, 24);
    auto* ok = new TButton(form);
    ok->SetParent(panel);
    ok->SetBounds(90, 4, 50, 24);
    ok->SetCaption(u"OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(form);
    cancel->SetParent(panel);
    cancel->SetBounds(144, 4, 50, 24);
    cancel->SetCaption(u"Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    editor->SetPopupControl(panel);
    editor->OnPopupCloseUp = [this](TObject*, String& Text, bool& Accept) {
      closeUps.push_back(Accept ? "accept" : "cancel");
      Text = u"new";
    };
    // A loop left waiting is ended, so that a key that closes nothing fails the test instead of
    // hanging it.
    Application->OnIdle = [this](TObject*, bool& Done) {
      Done = false;
      if (OnOpenIdle && editor && editor->PopupOpen()) {
        auto call = std::move(OnOpenIdle);
        OnOpenIdle = nullptr;
        call();
        return;
      }
      if (++idles > 500 && editor && editor->PopupOpen()) {
        stuck = true;
        editor->PopupForm()->ClosePopup(false);
      }
    };
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    DxEditorsTest::TearDown();
  }
  // Opens the form and presses Key in the borrowed control while the form's loop runs.
  void OpenAndPress(UINT Key, UINT Modifiers) {
    // Read once the form is shown: the focus is then in the borrowed control.
    editor->OnPopup = [Key, Modifiers](TObject*, const String&) { SimulateKeyPress(Key, Modifiers); };
    idles = 0;
    stuck = false;
    SimulateKeyPress(VK_F4);
    Pump();
  }

  TCustomForm* form = nullptr;
  TPanel* panel = nullptr;
  TEdit* field = nullptr;
  TdxInplacePopupEdit* editor = nullptr;
  std::vector<std::string> closeUps;
  // Run once, from the form's loop, while the form is open.
  std::function<void()> OnOpenIdle;
  int idles = 0;
  bool stuck = false;
};

TEST_P(PopupEditFormKeysTest, TheKeyClosesTheFormAsItsButtonsOrTheSystemSay) {
  const TPopupFormKeyCase& c = GetParam();
  OpenAndPress(c.Key, c.Modifiers);
  EXPECT_FALSE(editor->PopupOpen());
  EXPECT_EQ(stuck, !c.Closes) << (c.Closes ? "the key did not close the form" : "the key closed the form");
  ASSERT_EQ(closeUps.size(), 1u);
  EXPECT_EQ(closeUps[0], c.Accepts ? "accept" : "cancel");
  EXPECT_EQ(StringToUtf8(editor->Text()), c.Accepts ? "new" : "old");
  // The borrowed control is back where it was.
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->Left(), 10);
  EXPECT_EQ(panel->Top(), 300);
}

INSTANTIATE_TEST_SUITE_P(Keys, PopupEditFormKeysTest, ::testing::ValuesIn(kPopupFormKeyCases),
                         [](const ::testing::TestParamInfo<TPopupFormKeyCase>& Info) { return std::string(Info.param.Name); });

TEST_F(PopupEditFormKeysTest, AltF4AsksTheCloseQueryAndARefusalKeepsTheFormOpen) {
  int queries = 0;
  editor->OnPopupCloseQuery = [&](TObject*, bool& CanClose) {
    ++queries;
    CanClose = false;
  };
  OpenAndPress(VK_F4, 4);
  EXPECT_GE(queries, 1);
  EXPECT_TRUE(stuck) << "a refused close query kept the form open until the test ended it";
  EXPECT_FALSE(editor->PopupOpen());
}

TEST_F(PopupEditFormKeysTest, TheSystemsShutdownQueryIsAnsweredByTheCloseQuery) {
  bool allow = false;
  editor->OnPopupCloseQuery = [&](TObject*, bool& CanClose) { CanClose = allow; };
  std::vector<LRESULT> answers;
  OnOpenIdle = [&] {
    const HWND popup = editor->PopupForm()->Handle();
    answers.push_back(SendMessage(popup, WM_QUERYENDSESSION, 0, 0));
    allow = true;
    answers.push_back(SendMessage(popup, WM_QUERYENDSESSION, 0, 0));
    editor->PopupForm()->ClosePopup(false);
  };
  OpenAndPress(VK_SHIFT, 0);
  EXPECT_EQ(answers, (std::vector<LRESULT>{0, 1}));
  EXPECT_FALSE(editor->PopupOpen());
}

TEST_F(PopupEditFormKeysTest, TheEditorFreedWhileItsFormIsOpenHandsTheBorrowedControlBack) {
  OnOpenIdle = [this] {
    delete editor;
    editor = nullptr;
  };
  OpenAndPress(VK_SHIFT, 0);
  Pump();
  EXPECT_FALSE(stuck);
  auto* borrowed = dynamic_cast<TPanel*>(form->FindComponent(u"Borrowed"));
  ASSERT_NE(borrowed, nullptr) << "the borrowed control went with the pop-up form";
  EXPECT_EQ(borrowed->Parent(), form);
  EXPECT_FALSE(borrowed->Visible());
  EXPECT_EQ(borrowed->Top(), 300);
  EXPECT_TRUE(OpenPopupEditForms().empty());
}
