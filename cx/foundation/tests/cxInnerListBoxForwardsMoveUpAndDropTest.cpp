// What the container of an inner list box hears, in its own coordinates, of the pointer moving and
// released over the list and of a drag from elsewhere passing over the list and dropped on it; and
// Tab reaching it as nothing.
#include <gtest/gtest.h>

#include <string>

#include "cx/foundation/cxListBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"

namespace innerlistboxforwards {

class CxInnerListBoxForwards : public CxControlsTest {
 protected:
  void ShowList() {
    form_ = MakeForm(100, 100, 400, 300);
    container_ = Add<TcxContainer>(form_, 20, 30, 150, 120);
    list_ = Add<TcxInnerListBox>(container_, 0, 0, 10, 10);
    list_->SetContainer(container_);
    for (const char16_t* s : {u"one", u"two", u"three"}) list_->Items()->Add(s);
    container_->SetInnerControl(list_);
    source_ = Add<TPanel>(form_, 250, 30, 60, 40);
    source_->SetDragMode(dmAutomatic);
    form_->Show();
    Pump();
  }
  // A point of the list in the container's client coordinates.
  std::string InContainer(int X, int Y) const {
    return std::to_string(X + list_->Left()) + "," + std::to_string(Y + list_->Top());
  }
  TForm* form_ = nullptr;
  TcxContainer* container_ = nullptr;
  TcxInnerListBox* list_ = nullptr;
  TPanel* source_ = nullptr;
  std::string heard_;
};

TEST_F(CxInnerListBoxForwards, MovesAndReleasesReachTheContainerInItsCoordinates) {
  ShowList();
  container_->OnMouseMove = [this](TObject* S, TShiftState, int X, int Y) {
    if (S == container_) heard_ += "move " + std::to_string(X) + "," + std::to_string(Y) + "; ";
  };
  container_->OnMouseUp = [this](TObject* S, TMouseButton, TShiftState, int X, int Y) {
    if (S == container_) heard_ += "up " + std::to_string(X) + "," + std::to_string(Y) + "; ";
  };
  MoveTo(list_, 12, 7);
  EXPECT_NE(heard_.find("move " + InContainer(12, 7)), std::string::npos) << heard_;
  Down(list_, 14, 8);
  Up(list_, 14, 8);
  EXPECT_NE(heard_.find("up " + InContainer(14, 8)), std::string::npos) << heard_;
}

TEST_F(CxInnerListBoxForwards, ADragFromElsewhereIsOfferedToAndDroppedOnTheContainer) {
  ShowList();
  container_->OnDragOver = [this](TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
    heard_ += std::string("over ") + (Source == source_ ? "panel " : "other ") + std::to_string(X) + "," +
              std::to_string(Y) + "; ";
    Accept = true;
  };
  container_->OnDragDrop = [this](TObject*, TObject* Source, int X, int Y) {
    heard_ += std::string("drop ") + (Source == source_ ? "panel " : "other ") + std::to_string(X) + "," +
              std::to_string(Y) + "; ";
  };
  const int selected = list_->ItemIndex();
  Down(source_, 10, 10);
  MoveTo(source_, 30, 20);
  MoveTo(list_, 20, 12);
  MoveTo(list_, 22, 14);
  EXPECT_NE(heard_.find("over panel " + InContainer(22, 14)), std::string::npos) << heard_;
  Up(list_, 22, 14);
  EXPECT_NE(heard_.find("drop panel " + InContainer(22, 14)), std::string::npos) << heard_;
  EXPECT_EQ(list_->ItemIndex(), selected) << "a drop does not choose an item";
}

TEST_F(CxInnerListBoxForwards, TheContainerHearsTabAndEnterAsNothingForTheList) {
  ShowList();
  list_->SetFocus();
  list_->SetItemIndex(1);
  Pump();
  container_->OnKeyUp = [this](TObject*, WORD& Key, TShiftState) {
    heard_ += "up " + std::to_string(Key) + "; ";
  };
  container_->OnKeyPress = [this](TObject*, Char& Key) { heard_ += "press " + std::to_string(Key) + "; "; };
  Key(VK_TAB);
  Key(VK_RETURN);
  // Tab is taken from the list before the container hears it; Enter after.
  EXPECT_EQ(heard_, "press 0; up 0; press 13; up 13; ");
  EXPECT_EQ(list_->ItemIndex(), 1);
  EXPECT_TRUE(list_->Focused());
}

}  // namespace innerlistboxforwards
