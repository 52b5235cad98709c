// A drop-down's popup shown after the request returns, closed unaccepted when its owner form goes
// away, placed by a setting given after Show, sized by the user and remembered, and in place:
// opened on activation and closed on deactivation, with the size kept in the cell's edit data.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace drop_down_popup_lifecycle {

// Opens a combo box's popup and follows it through to closing: when OnPopup comes, what hiding the
// owner form does to the selection, where the popup lands and where a user's size is kept.
// ShownCombo builds and focuses a stand-alone combo and hooks both counters, so the tests that use
// it call it before Popup() or any key. A stand-alone combo keeps the size in its properties, an
// in-place one in the edit data; the last test builds the in-place one by hand.
class DropDownPopupLifecycle : public CxControlsTest {
 protected:
  TcxComboBox* ShownCombo() {
    form_ = MakeForm();
    combo_ = PlacedEdit<TcxComboBox>(form_);
    for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma", u"Delta"})
      combo_->ActiveProperties()->Items()->Add(item);
    combo_->ActiveProperties()->OnPopup = [this](TObject*) { ++popups_; };
    combo_->ActiveProperties()->OnCloseUp = [this](TObject*) { ++closeUps_; };
    ShowFocused(form_, combo_);
    return combo_;
  }
  TcxCustomEditPopupWindow* Popup() { return combo_->PopupWindow(); }

  TForm* form_ = nullptr;
  TcxComboBox* combo_ = nullptr;
  int popups_ = 0, closeUps_ = 0;
};

TEST_F(DropDownPopupLifecycle, OnPopupFiresOnlyOnceTheRequestHasReturned) {
  ShownCombo();
  combo_->SetDroppedDown(true);
  EXPECT_EQ(popups_, 0);
  Pump();
  EXPECT_EQ(popups_, 1);
  EXPECT_TRUE(combo_->DroppedDown());
  combo_->SetDroppedDown(true);  // already open: nothing more
  Pump();
  EXPECT_EQ(popups_, 1);
}

TEST_F(DropDownPopupLifecycle, HidingTheOwnerFormClosesThePopupUnaccepted) {
  ShownCombo();
  combo_->SetItemIndex(0);
  Key(VK_F4);
  // Moves the list's selection from Alpha to Beta without taking it, so an ItemIndex of 1 at the
  // end would mean that hiding the form had accepted it.
  Key(VK_DOWN);
  ASSERT_TRUE(combo_->DroppedDown());
  form_->Hide();
  Pump();
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(combo_->ItemIndex(), 0);
  EXPECT_EQ(closeUps_, 1);
}

TEST_F(DropDownPopupLifecycle, ARightAlignmentSetAfterShowPutsTheWiderPopupsRightEdgeUnderTheEdits) {
  ShownCombo();
  // Widens the popup past the edit; at equal widths a left and a right alignment would give the
  // same position and the check would prove nothing.
  combo_->ActiveProperties()->Items()->Add(u"WWWWWWWWWWWWWWWWWWWWWW");
  combo_->ActiveProperties()->SetPopupAlignment(taRightJustify);
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  const RECT owner = combo_->GetPopupOwnerBounds();
  const POINT editRight = form_->ClientToScreen(POINT{owner.right, owner.top});
  EXPECT_GT(Popup()->Width(), combo_->Width());
  ASSERT_GT(Popup()->Left(), 0) << "room enough on the left for the whole popup";
  EXPECT_EQ(Popup()->Left() + Popup()->Width(), editRight.x);
}

TEST_F(DropDownPopupLifecycle, AUserResizedPopupIsRememberedForTheNextOpening) {
  ShownCombo();
  combo_->ActiveProperties()->SetDropDownSizeable(true);
  combo_->ActiveProperties()->SetDropDownRows(3);  // room to grow by whole rows
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  const int w = Popup()->Width(), h = Popup()->Height();
  // The height may settle on whole rows, so the checks below ask only for growth, and the size
  // actually reached is what the next opening is compared with.
  DragPopupGrip(Popup(), 40, 30);
  const int resizedW = Popup()->Width(), resizedH = Popup()->Height();
  EXPECT_GT(resizedW, w);
  EXPECT_GT(resizedH, h);
  Key(VK_ESCAPE);
  ASSERT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->ActiveProperties()->PopupWidth(), resizedW);
  EXPECT_EQ(combo_->ActiveProperties()->PopupHeight(), resizedH);
  Key(VK_F4);
  EXPECT_EQ(Popup()->Width(), resizedW);
  EXPECT_EQ(Popup()->Height(), resizedH);
}

TEST_F(DropDownPopupLifecycle, InPlaceTheSizeTravelsInTheEditDataBetweenActivations) {
  form_ = MakeForm();
  form_->Show();
  // Declared before the edit that uses them, so they are destroyed after it.
  TcxComboBoxProperties properties(nullptr);
  for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"}) properties.Items()->Add(item);
  properties.SetDropDownSizeable(true);
  properties.SetImmediatePopup(true);
  std::unique_ptr<TcxCustomEdit> edit(TcxCustomEdit::CreateInplace(TcxComboBox::StaticClass(), form_));
  auto* combo = static_cast<TcxComboBox*>(edit.get());
  combo->SetProperties(&properties);
  combo->SetParent(form_);
  combo->SetBounds(10, 40, 160, 22);
  // Starts empty. The same pointer goes to both activations, and that is what carries the size
  // from the first to the second.
  std::unique_ptr<TcxCustomEditData> data;
  combo->SetEditValue(u"Beta");
  combo->Activate(data);
  Pump();
  ASSERT_TRUE(combo->DroppedDown()) << "ImmediatePopup opens an in-place editor's list";
  Key(VK_DOWN);
  DragPopupGrip(combo->PopupWindow(), 30, 20);
  const int w = combo->PopupWindow()->Width(), h = combo->PopupWindow()->Height();
  EXPECT_TRUE(combo->Deactivate());
  EXPECT_FALSE(combo->DroppedDown());
  // Down had moved the list's selection from Beta to Gamma; deactivating closes the list without
  // taking Gamma.
  EXPECT_EQ(VarToStr(combo->EditValue()), u"Beta");
  EXPECT_EQ(properties.PopupWidth(), 0);  // the cell's size is the cell's own
  combo->SetVisible(false);

  combo->Activate(data);
  Pump();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->PopupWindow()->Width(), w);
  EXPECT_EQ(combo->PopupWindow()->Height(), h);
  combo->Deactivate();
}

}  // namespace drop_down_popup_lifecycle
