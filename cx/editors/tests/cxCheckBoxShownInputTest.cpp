// A shown check box driven through the screen's input: Space and the mouse toggle once per
// gesture, a gesture cut short toggles nothing, read-only from each source keeps the state, and
// settings changed after Show change what the screen shows.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace check_box_shown_input {

// A repository item that check boxes accept.
class TCheckBoxItem : public TcxEditRepositoryItem {
  TRENVIK_CLASS(TCheckBoxItem, TcxEditRepositoryItem);

 public:
  explicit TCheckBoxItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxCheckBoxProperties::StaticClass(); }
};
TRENVIK_IMPLEMENT_CLASS(TCheckBoxItem)

class CheckBoxShownInput : public CxControlsTest {
 protected:
  TcxCheckBox* ShownBox() {
    form_ = MakeForm();
    box_ = PlacedEdit<TcxCheckBox>(form_);
    box_->Properties()->SetCaption(u"Agree");
    box_->OnClick = [this](TObject*) { ++clicks_; };
    box_->Properties()->OnChange = [this](TObject*) { ++changes_; };
    box_->Properties()->OnEditValueChanged = [this](TObject*) { ++valueChanges_; };
    ShowFocused(form_, box_);
    return box_;
  }
  RECT Check() { return static_cast<TcxCustomCheckBoxViewInfo*>(box_->EditViewInfo())->CheckRect; }
  POINT CheckMiddle() {
    const RECT r = Check();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickCheck() { Click(box_, CheckMiddle().x, CheckMiddle().y); }
  // Dark and grey pixels (ink, a grayed mark too) in a rectangle of the box as the screen shows it.
  int Ink(const RECT& R) {
    int n = 0;
    for (TColor c : ScreenPixels(box_, R))
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 400) ++n;
    return n;
  }

  TForm* form_ = nullptr;
  TcxCheckBox* box_ = nullptr;
  int clicks_ = 0, changes_ = 0, valueChanges_ = 0;
};

TEST_F(CheckBoxShownInput, SpaceHeldPressesAndItsReleaseTogglesOnce) {
  ShownBox();
  SimulateKeyDown(VK_SPACE);
  Pump();
  EXPECT_EQ(box_->State(), cbsUnchecked);
  EXPECT_TRUE(box_->IsSpacePressed());
  SimulateKeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(box_->State(), cbsChecked);
  EXPECT_FALSE(box_->IsSpacePressed());
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(valueChanges_, 1);
  EXPECT_TRUE(box_->ModifiedAfterEnter());
}

TEST_F(CheckBoxShownInput, APressReleasedOutsideTheBoxTogglesNothing) {
  ShownBox();
  const POINT m = CheckMiddle();
  Down(box_, m.x, m.y);
  MoveTo(box_, m.x, box_->Height() + 30);
  Up(box_, m.x, box_->Height() + 30);
  EXPECT_EQ(box_->State(), cbsUnchecked);
  EXPECT_EQ(clicks_, 0);
  ClickCheck();
  EXPECT_EQ(box_->State(), cbsChecked);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(CheckBoxShownInput, SpaceLetGoWhenTheFocusLeavesTogglesNothing) {
  ShownBox();
  auto* other = PlacedEdit<TcxCheckBox>(form_);
  other->SetTop(60);
  SimulateKeyDown(VK_SPACE);
  Pump();
  other->SetFocus();
  Pump();
  SimulateKeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(box_->State(), cbsUnchecked);
  EXPECT_EQ(other->State(), cbsUnchecked);
  EXPECT_FALSE(box_->IsSpacePressed());
}

TEST_F(CheckBoxShownInput, WithGrayedAllowedClicksCycleThroughTheThreeStates) {
  ShownBox();
  box_->Properties()->SetAllowGrayed(true);
  const TcxCheckBoxState expected[] = {cbsGrayed, cbsChecked, cbsUnchecked, cbsGrayed};
  for (TcxCheckBoxState s : expected) {
    ClickCheck();
    EXPECT_EQ(box_->State(), s);
  }
  EXPECT_TRUE(VarIsNull(box_->EditValue()));
  EXPECT_EQ(clicks_, 4);
}

// Read-only reached from each source, set after the box is shown and focused.
TEST_F(CheckBoxShownInput, ReadOnlyFromEachSourceKeepsTheStateAgainstKeysAndMouse) {
  const std::function<void(TcxCheckBox*)> sources[] = {
      [](TcxCheckBox* b) { b->Properties()->SetReadOnly(true); },
      [](TcxCheckBox* b) { b->OnEditing = [](TObject*, bool& CanEdit) { CanEdit = false; }; },
      [this](TcxCheckBox* b) {
        auto* item = new TCheckBoxItem(form_);
        item->Properties()->SetReadOnly(true);
        b->SetRepositoryItem(item);
      },
  };
  for (const auto& makeReadOnly : sources) {
    ShownBox();
    makeReadOnly(box_);
    Key(VK_SPACE);
    ClickCheck();
    EXPECT_EQ(box_->State(), cbsUnchecked);
    EXPECT_EQ(clicks_, 0);
    box_->SetChecked(true);  // code still may
    EXPECT_EQ(box_->State(), cbsChecked);
    delete form_;
    Forget(form_);
    clicks_ = changes_ = valueChanges_ = 0;
  }
}

TEST_F(CheckBoxShownInput, ACaptionSetAfterShowIsDrawn) {
  ShownBox();
  box_->Properties()->SetCaption(u"");
  Pump();
  const RECT text{Check().right + 3, 0, box_->Width(), box_->Height()};
  const int blank = Ink(text);
  box_->Properties()->SetCaption(u"WWWWWW");
  Pump();
  EXPECT_GT(Ink(text), blank + 20);
}

TEST_F(CheckBoxShownInput, AlignmentSetAfterShowMovesTheCheckOnScreen) {
  ShownBox();
  const int w = box_->Width();
  const RECT leftEnd{0, 0, 20, box_->Height()};
  const RECT rightEnd{w - 20, 0, w, box_->Height()};
  const int leftBefore = Ink(leftEnd);
  const int rightBefore = Ink(rightEnd);
  box_->Properties()->SetHorzAlignment(taRightJustify);
  Pump();
  EXPECT_GE(Check().right, w - 4);
  EXPECT_LT(Ink(leftEnd), leftBefore);
  EXPECT_GT(Ink(rightEnd), rightBefore);
}

TEST_F(CheckBoxShownInput, ANullStyleSetAfterShowRedrawsAGrayedBox) {
  ShownBox();
  box_->SetEditValue(5);
  EXPECT_EQ(box_->State(), cbsGrayed);
  box_->Properties()->SetNullStyle(nssGrayedChecked);
  Pump();
  const int checkedInk = Ink(Check());
  box_->Properties()->SetNullStyle(nssUnchecked);
  Pump();
  EXPECT_LT(Ink(Check()), checkedInk);
}

}  // namespace check_box_shown_input
