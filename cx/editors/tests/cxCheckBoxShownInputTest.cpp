// A shown check box whose Space press is cut short by the focus moving toggles nothing, and one
// made read-only from each source (properties, OnEditing, a repository item) after Show keeps its
// state against Space and the mouse while code still sets it.
#include <gtest/gtest.h>

#include <functional>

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
  void ShowBox() {
    form_ = MakeForm();
    box_ = PlacedEdit<TcxCheckBox>(form_);
    box_->Properties()->SetCaption(u"Agree");
    box_->OnClick = [this](TObject*) { ++clicks_; };
    ShowFocused(form_, box_);
  }
  void ClickCheck() {
    const RECT r = static_cast<TcxCustomCheckBoxViewInfo*>(box_->EditViewInfo())->CheckRect;
    Click(box_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  TForm* form_ = nullptr;
  TcxCheckBox* box_ = nullptr;
  int clicks_ = 0;
};

TEST_F(CheckBoxShownInput, SpaceLetGoAfterTheFocusLeftTogglesNothing) {
  ShowBox();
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
  EXPECT_EQ(clicks_, 0);
}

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
    ShowBox();
    makeReadOnly(box_);
    Key(VK_SPACE);
    ClickCheck();
    EXPECT_EQ(box_->State(), cbsUnchecked);
    EXPECT_EQ(clicks_, 0);
    box_->SetChecked(true);  // code still may
    EXPECT_EQ(box_->State(), cbsChecked);
    delete form_;
    Forget(form_);
    clicks_ = 0;
  }
}

}  // namespace check_box_shown_input
