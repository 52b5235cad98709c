// The close command (Alt+F4, the caption's close button, the system menu) reaches a form as the
// window system sends it: through WM_CLOSE, and only while the system menu allows closing.
#include "platform/forms/tests/FormsTestSupport.h"

namespace {
// A form that answers WM_CLOSE itself, as a pop-up that asks its owner first would.
class TOwnCloseForm : public TForm {
  TRENVIK_CLASS(TOwnCloseForm, TForm);
  TRENVIK_MESSAGES(TOwnCloseForm);

 public:
  explicit TOwnCloseForm(TComponent* AOwner) : TForm(AOwner) {}
  int CloseMessages = 0;

 private:
  void WMClose(TMessage&) { ++CloseMessages; }
};
}  // namespace

TRENVIK_IMPLEMENT_CLASS(TOwnCloseForm)
TRENVIK_MESSAGE_MAP(TOwnCloseForm) { M.On(WM_CLOSE, &TOwnCloseForm::WMClose); }

using FormCloseCommandTest = FormsTest;

constexpr UINT kAlt = 4;

TEST_F(FormCloseCommandTest, AltF4ClosesThroughTheQueryOfAPlainForm) {
  auto* f = MakeForm();
  int asked = 0;
  f->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++asked > 1; };
  f->Show();
  Pump();
  Key(VK_F4, kAlt);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f->Visible()) << "a refused query keeps the form";
  Key(VK_F4, kAlt);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(f->Visible());
}

TEST_F(FormCloseCommandTest, EveryCloseCommandReachesAFormsOwnCloseHandler) {
  auto* f = new TOwnCloseForm(nullptr);  // no form resource of its own
  forms_.push_back(f);
  f->SetBounds(100, 100, 400, 300);
  f->Show();
  Pump();
  Key(VK_F4, kAlt);
  EXPECT_EQ(f->CloseMessages, 1) << "Alt+F4";
  SendMessage(f->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(f->CloseMessages, 2) << "the system menu's Close";
  EXPECT_TRUE(f->Visible()) << "the handler did not close it";
}

TEST_F(FormCloseCommandTest, AGreyedCloseInTheSystemMenuKeepsTheFormOpen) {
  auto* f = MakeForm();
  int asked = 0;
  f->OnCloseQuery = [&](TObject*, bool&) { ++asked; };
  f->Show();
  Pump();
  EnableMenuItem(GetSystemMenu(f->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  Key(VK_F4, kAlt);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(f->Visible());
  EnableMenuItem(GetSystemMenu(f->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  Key(VK_F4, kAlt);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(f->Visible());
}
