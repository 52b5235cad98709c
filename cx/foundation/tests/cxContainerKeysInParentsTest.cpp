// The keys a container hands on or acts on (Tab, Shift+Tab, the arrows for its inner list box) with
// the container placed in each kind of parent a form gives it.
#include <functional>
#include <string>
#include <vector>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

namespace {

// A container whose inner control is the family's list box, as a list editor is made.
class TListContainer : public TcxContainer {
 public:
  explicit TListContainer(TComponent* AOwner) : TcxContainer(AOwner) {
    list = new TcxInnerListBox(this);
    list->SetContainer(this);
    list->SetParent(this);
    SetInnerControl(list);
  }
  // Once the container sits in a window.
  void FillList() {
    for (const char* s : {"one", "two", "three", "four"}) list->Items()->Add(Utf8ToString(s));
  }
  TcxInnerListBox* list;
};

// A parent of 320 x 260 near the form's corner.
template <class T>
T* InForm(TForm* AForm) {
  auto* c = new T(AForm);
  c->SetParent(AForm);
  c->SetBounds(10, 10, 320, 260);
  return c;
}

struct ParentCase {
  const char* name;
  // Makes the parent the three controls sit in; forms it makes besides AForm go to AMade, to be
  // freed last first.
  std::function<TWinControl*(TForm* AForm, std::vector<TForm*>& AMade)> make;
};

}  // namespace

class CxContainerKeysInParentsTest : public CxControlsTest, public ::testing::WithParamInterface<ParentCase> {
 protected:
  void TearDown() override {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) delete *it;
    made_.clear();
    CxControlsTest::TearDown();
  }
  std::vector<TForm*> made_;
};

TEST_P(CxContainerKeysInParentsTest, TabArrowsAndShiftTabReachTheInnerControlAndLeaveIt) {
  TForm* form = MakeForm(80, 60, 600, 450);
  TWinControl* parent = GetParam().make(form, made_);
  auto* before = Add<TEdit>(parent, 8, 8, 120, 24);
  auto* box = Add<TListContainer>(parent, 8, 40, 160, 100);
  auto* after = Add<TEdit>(parent, 8, 150, 120, 24);
  box->FillList();
  TCustomForm* host = GetParentForm(box);
  host->Show();
  Pump();
  Click(before, 5, 5);
  ASSERT_EQ(GetFocus(), before->Handle()) << "a click on the edit before";

  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), box->list->Handle()) << "Tab from the edit before";
  EXPECT_TRUE(box->Focused());

  box->list->SetItemIndex(0);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(box->list->ItemIndex(), 2) << "Down inside the container";
  Key(VK_UP);
  EXPECT_EQ(box->list->ItemIndex(), 1) << "Up inside the container";

  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), after->Handle()) << "Tab out of the container";
  EXPECT_FALSE(box->Focused());

  Key(VK_TAB, 1);
  EXPECT_EQ(GetFocus(), box->list->Handle()) << "Shift+Tab back into the container";

  Key(VK_TAB, 1);
  EXPECT_EQ(GetFocus(), before->Handle()) << "Shift+Tab out of the container, backwards";

  // The container's own window handed the focus gives it to the inner control.
  box->SetFocus();
  Pump();
  EXPECT_EQ(GetFocus(), box->list->Handle()) << "focus given to the container";
  EXPECT_EQ(box->list->ItemIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, CxContainerKeysInParentsTest,
    ::testing::Values(
        ParentCase{"Form", [](TForm* f, std::vector<TForm*>&) -> TWinControl* { return f; }},
        ParentCase{"Panel", [](TForm* f, std::vector<TForm*>&) -> TWinControl* { return InForm<TPanel>(f); }},
        ParentCase{"GroupBox",
                   [](TForm* f, std::vector<TForm*>&) -> TWinControl* { return InForm<TGroupBox>(f); }},
        ParentCase{"PageControl",
                   [](TForm* f, std::vector<TForm*>&) -> TWinControl* {
                     auto* pc = InForm<TPageControl>(f);
                     auto* first = new TTabSheet(pc);
                     first->SetPageControl(pc);
                     auto* second = new TTabSheet(pc);
                     second->SetPageControl(pc);
                     pc->SetActivePage(second);
                     return second;
                   }},
        ParentCase{"MDIChild",
                   [](TForm*, std::vector<TForm*>& made) -> TWinControl* {
                     TForm* frame = nullptr;
                     Application->CreateForm(frame);
                     made.push_back(frame);
                     frame->SetBounds(40, 40, 640, 480);
                     frame->SetFormStyle(fsMDIForm);
                     frame->Show();
                     Application->ProcessMessages();
                     auto* child = new TForm(nullptr);
                     made.push_back(child);
                     child->SetFormStyle(fsMDIChild);
                     child->SetBounds(0, 0, 320, 260);
                     return child;
                   }}),
    [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });
