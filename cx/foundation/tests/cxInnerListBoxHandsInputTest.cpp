// The inner list box inside its container, driven through the screen's input: a key the container
// takes does not move the list, the focus entering and leaving the list is told to the container,
// the list asks for Tab only without Ctrl, its pop-up menu is the container's, and the pointer over
// the list makes the container hot until it leaves.
#include <algorithm>
#include <string>
#include <vector>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_inner_list_input {

class TListHost : public TcxContainer {
 public:
  explicit TListHost(TComponent* AOwner) : TcxContainer(AOwner) {
    List = new TcxInnerListBox(this);
    List->SetContainer(this);
    List->SetParent(this);
    List->SetAlign(alClient);
    SetInnerControl(List);
    OnFocusChanged = [this](TObject*) { Log.push_back(Focused() ? "focus in" : "focus out"); };
  }

  TcxInnerListBox* List;
  std::vector<std::string> Log;
  WORD SwallowKey = 0;

 protected:
  void KeyDown(WORD& Key, TShiftState Shift) override {
    Log.push_back("keydown " + std::to_string(Key));
    if (Key == SwallowKey) Key = 0;
    TcxContainer::KeyDown(Key, Shift);
  }
};

bool Has(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class CxInnerListBoxHandsInput : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm();
    other = Add<TEdit>(form, 250, 10, 100, 24);
    host = Add<TListHost>(form, 10, 10, 200, 160);
    form->Show();
    Pump();
    for (int i = 0; i < 40; ++i) host->List->Items()->Add(u"Item");
    host->List->SetFocus();
    host->List->SetItemIndex(2);
    Pump();
    host->Log.clear();
  }
  int ItemY(int index) { return (index - host->List->TopIndex()) * host->List->ItemHeight() + 2; }

  TForm* form = nullptr;
  TEdit* other = nullptr;
  TListHost* host = nullptr;
};

TEST_F(CxInnerListBoxHandsInput, AKeyTheContainerTakesDoesNotMoveTheList) {
  Key(VK_DOWN);
  EXPECT_TRUE(Has(host->Log, "keydown 40"));
  EXPECT_EQ(host->List->ItemIndex(), 3);
  host->SwallowKey = VK_DOWN;
  Key(VK_DOWN);
  EXPECT_EQ(host->List->ItemIndex(), 3);
}

TEST_F(CxInnerListBoxHandsInput, FocusEnteringAndLeavingTheListIsTheContainers) {
  other->SetFocus();
  Pump();
  EXPECT_TRUE(Has(host->Log, "focus out"));
  host->Log.clear();
  Click(host->List, 30, ItemY(4));
  EXPECT_TRUE(host->List->Focused());
  EXPECT_TRUE(Has(host->Log, "focus in"));
}

TEST_F(CxInnerListBoxHandsInput, TheListWantsCharsAndTabUnlessCtrlIsHeld) {
  const LRESULT plain = SendMessage(host->List->Handle(), WM_GETDLGCODE, 0, 0);
  EXPECT_TRUE(plain & DLGC_WANTCHARS);
  EXPECT_TRUE(plain & DLGC_WANTTAB);
  SimulateKeyDown(VK_CONTROL);
  Pump();
  const LRESULT withCtrl = SendMessage(host->List->Handle(), WM_GETDLGCODE, 0, 0);
  SimulateKeyUp(VK_CONTROL);
  Pump();
  EXPECT_TRUE(withCtrl & DLGC_WANTCHARS);
  EXPECT_FALSE(withCtrl & DLGC_WANTTAB);
}

TEST_F(CxInnerListBoxHandsInput, TheContainersPopupMenuIsTheLists) {
  auto* own = new TComponent(form);
  auto* containers = new TComponent(form);
  host->List->SetPopupMenu(own);
  host->SetPopupMenu(containers);
  EXPECT_EQ(host->List->GetPopupMenu(), containers);
  host->List->SetContainer(nullptr);
  EXPECT_EQ(host->List->GetPopupMenu(), own);
  host->List->SetContainer(host);
}

TEST_F(CxInnerListBoxHandsInput, ThePointerOverTheListMakesTheContainerHotUntilItLeaves) {
  host->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  other->SetFocus();
  Pump();
  const TColor normal = ScreenPixel(host, 1, 20);
  MoveTo(host->List, 30, 30);
  Advance(30);
  const TColor hot = ScreenPixel(host, 1, 20);
  EXPECT_NE(hot, normal);
  MoveTo(form, 380, 250);
  Advance(30);
  EXPECT_EQ(ScreenPixel(host, 1, 20), normal);
  MoveTo(host->List, 40, 40);
  Advance(30);
  EXPECT_EQ(ScreenPixel(host, 1, 20), hot);
  SetCursorPos(1020, 760);  // away without a mouse message: the tracking learns it
  Advance(30);
  EXPECT_EQ(ScreenPixel(host, 1, 20), normal);
}

}  // namespace cx_inner_list_input
