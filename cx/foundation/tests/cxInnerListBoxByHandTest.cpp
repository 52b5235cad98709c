// The inner list box as a user meets it inside a shown container: what the container hears of the
// keys, clicks and mouse, and what the list still does itself.
#include <gtest/gtest.h>

#include <string>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Shows a list box inside a container, keeps a running text of what the container's events report,
// and drives the list with keys, clicks and the wheel. ShowList builds and wires the pair, so each
// test calls it first. Input is aimed at the list; the tests then look for the entry in heard_ and
// for the list's own response, such as the item chosen. The wheel test uses a flag of its own
// instead.
class CxInnerListBoxByHand : public CxControlsTest {
 protected:
  void ShowList() {
    form_ = MakeForm(100, 100, 400, 300);
    container_ = Add<TcxContainer>(form_, 20, 30, 150, 120);
    container_->Style()->LookAndFeel()->SetKind(lfStandard);
    list_ = Add<TcxInnerListBox>(container_, 0, 0, 10, 10);
    list_->SetContainer(container_);
    for (const char16_t* s : {u"one", u"two", u"three"}) list_->Items()->Add(s);
    container_->SetInnerControl(list_);
    container_->OnKeyDown = [this](TObject* S, WORD& Key, TShiftState) {
      // The sender is compared so that a key passed on in the list's name leaves a mark the test
      // can search for.
      heard_ += "down " + std::to_string(Key) + (S == container_ ? "" : " (not as the container)") + "; ";
    };
    container_->OnKeyPress = [this](TObject*, Char& Key) { heard_ += "press " + std::to_string(Key) + "; "; };
    container_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
      heard_ += "mouse " + std::to_string(X) + "," + std::to_string(Y) + "; ";
    };
    container_->OnClick = [this](TObject*) { heard_ += "click; "; };
    container_->OnDblClick = [this](TObject*) { heard_ += "dblclick; "; };
    form_->Show();
    list_->SetFocus();
    list_->SetItemIndex(0);
    Pump();
    // Drops whatever showing, focusing and selecting may have logged, so heard_ holds only what
    // the test itself causes.
    heard_.clear();
  }
  TForm* form_ = nullptr;
  TcxContainer* container_ = nullptr;
  TcxInnerListBox* list_ = nullptr;
  std::string heard_;
};

TEST_F(CxInnerListBoxByHand, ArrowKeysReachTheContainerAndStillMoveTheSelection) {
  ShowList();
  Key(VK_DOWN);
  EXPECT_EQ(list_->ItemIndex(), 1);
  EXPECT_NE(heard_.find("down 40; "), std::string::npos) << heard_;
  EXPECT_EQ(heard_.find("not as the container"), std::string::npos) << heard_;

  heard_.clear();
  // 116 is the character code of a lower-case t, where a key code would be that of the capital,
  // 84.
  SimulateText(u"t");
  Pump();
  EXPECT_NE(heard_.find("press 116; "), std::string::npos) << heard_;
}

TEST_F(CxInnerListBoxByHand, ClicksAndPressesReachTheContainerInItsCoordinates) {
  ShowList();
  const RECT r = list_->BoundsRect();
  const int itemHeight = list_->ItemHeight();
  // One and a half item heights down is the middle of the second item. With 16-pixel items that is
  // y 24, and a list lying 2 pixels below the container's top makes the container hear 26.
  Click(list_, 10, itemHeight + itemHeight / 2);
  EXPECT_EQ(list_->ItemIndex(), 1);
  const std::string at = "mouse " + std::to_string(10 + r.left) + "," + std::to_string(itemHeight + itemHeight / 2 + r.top);
  EXPECT_NE(heard_.find(at), std::string::npos) << heard_;
  EXPECT_NE(heard_.find("click; "), std::string::npos) << heard_;

  heard_.clear();
  // Keeps the earlier click out of the count, so the next two, with no time between them, make one
  // double click.
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(list_, 10, 5));
  SimulateClick(TSimButton::Left, At(list_, 10, 5));
  Pump();
  EXPECT_NE(heard_.find("dblclick; "), std::string::npos) << heard_;
  EXPECT_TRUE(list_->Focused());
  EXPECT_FALSE(container_->InnerMouseDown) << "set only while the container hears the press";
}

TEST_F(CxInnerListBoxByHand, TheWheelGoesToTheContainerFirst) {
  ShowList();
  // With the first three this makes 33 items, more than fit, so TopIndex has room to grow.
  for (int i = 0; i < 30; ++i) list_->Items()->Add(u"more");
  Pump();
  bool asked = false;
  container_->OnMouseWheel = [&](TObject*, TShiftState, int, POINT, bool& Handled) {
    asked = true;
    Handled = true;
  };
  SimulateWheel(-120, At(list_, 20, 20));
  Pump();
  EXPECT_TRUE(asked);
  EXPECT_EQ(list_->TopIndex(), 0) << "the container handled it, the list does not scroll";

  container_->OnMouseWheel = nullptr;
  // The same notch as before, now with no handler to claim it.
  SimulateWheel(-120, At(list_, 20, 20));
  Pump();
  EXPECT_GT(list_->TopIndex(), 0) << "unhandled by the container, the list scrolls itself";
  EXPECT_EQ(list_->VScrollBar()->Position(), list_->TopIndex()) << "and its bar follows";
}

}  // namespace
