// The button editor's own buttons: one default at most, the click key reaching only a visible
// default button, and every button setting copied by Assign and put back by RestoreDefaults.
#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxButtonEditDefaultKeyAssign : public DxEditorsTest {
 protected:
  // An editor with Count buttons of 20 pixels each, shown over a cell 150 wide; clicks and
  // opening events logged in order.
  TdxInplaceButtonEdit* ShowWith(int Count, const std::function<void(TdxInplaceButtonEdit*)>& More = nullptr) {
    return ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* e) {
      while (e->Buttons()->Count() < Count) e->Buttons()->Add();
      for (int i = 0; i < Count; ++i) e->Buttons()->GetItem(i)->SetWidth(20);
      e->OnButtonClick = [this](TObject*, int Index) { log_.push_back("click " + std::to_string(Index)); };
      e->OnEditButtonClick = [this](TObject*) { log_.push_back("edit button"); };
      if (More) More(e);
    });
  }
  std::vector<std::string> log_;
};

TEST_F(DxButtonEditDefaultKeyAssign, OnlyOneDefaultButtonAndALoneButtonIsTheDefault) {
  TdxInplaceButtonEdit edit(nullptr);
  TdxEditButtons* buttons = edit.Buttons();
  buttons->Add();
  buttons->Add();
  buttons->GetItem(1)->SetDefault(true);
  buttons->GetItem(2)->SetDefault(true);
  EXPECT_FALSE(buttons->GetItem(0)->Default());
  EXPECT_FALSE(buttons->GetItem(1)->Default());
  EXPECT_TRUE(buttons->GetItem(2)->Default());

  delete buttons->GetItem(2);
  delete buttons->GetItem(1);
  ASSERT_EQ(buttons->Count(), 1);
  EXPECT_TRUE(buttons->GetItem(0)->Default());
}

TEST_F(DxButtonEditDefaultKeyAssign, CtrlEnterClicksTheDefaultButtonOnly) {
  TdxInplaceButtonEdit* edit = ShowWith(3);
  // The editor's first button was its only one when made, and so the default.
  EXPECT_TRUE(edit->Buttons()->GetItem(0)->Default());
  edit->Buttons()->GetItem(0)->SetDefault(false);
  Key(VK_RETURN, 2);
  EXPECT_TRUE(log_.empty());  // no default among three

  edit->Buttons()->GetItem(1)->SetDefault(true);
  Key(VK_RETURN, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"click 1", "edit button"}));
  EXPECT_EQ(StringToUtf8(edit->Text()), "");  // no line break or character reached the text

  // A hidden default button is not clicked by the key.
  log_.clear();
  edit->Buttons()->GetItem(1)->SetVisible(false);
  Key(VK_RETURN, 2);
  EXPECT_TRUE(log_.empty());

  // Another shortcut.
  log_.clear();
  edit->Buttons()->GetItem(1)->SetVisible(true);
  edit->ClickKey = 0x4000 | 'K';
  Key(VK_RETURN, 2);
  Key('K', 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"click 1", "edit button"}));
}

TEST_F(DxButtonEditDefaultKeyAssign, AssignCopiesEveryButtonSetting) {
  TdxInplaceButtonEdit source(nullptr);
  TdxEditButton* b = source.Buttons()->GetItem(0);
  b->SetKind(bkGlyph);
  b->SetLeftAlignment(true);
  b->SetVisible(false);
  b->SetWidth(33);
  b->Glyph()->SetSize(4, 4);
  source.Buttons()->Add()->SetDefault(true);

  TdxInplaceButtonEdit target(nullptr);
  target.SetButtons(source.Buttons());
  ASSERT_EQ(target.Buttons()->Count(), 2);
  TdxEditButton* t = target.Buttons()->GetItem(0);
  EXPECT_EQ(t->Kind(), bkGlyph);
  EXPECT_TRUE(t->LeftAlignment());
  EXPECT_FALSE(t->Visible());
  EXPECT_EQ(t->Width(), 33);
  EXPECT_TRUE(t->HasGlyph());
  EXPECT_EQ(t->Glyph()->Width(), 4);
  EXPECT_FALSE(t->Default());
  EXPECT_TRUE(target.Buttons()->GetItem(1)->Default());
  EXPECT_EQ(target.Buttons()->VisibleCount(), 1);
  EXPECT_EQ(target.Buttons()->VisibleIndexToIndex(0), 1);
  EXPECT_EQ(target.Buttons()->VisibleIndexToIndex(1), -1);
  EXPECT_EQ(target.Buttons()->GetVisibleItem(1), nullptr);

  // Back to the defaults: the glyph goes, Default stays.
  target.Buttons()->RestoreDefaults();
  EXPECT_EQ(t->Kind(), bkEllipsis);
  EXPECT_FALSE(t->LeftAlignment());
  EXPECT_TRUE(t->Visible());
  EXPECT_EQ(t->Width(), 0);
  EXPECT_FALSE(t->HasGlyph());
  EXPECT_TRUE(target.Buttons()->GetItem(1)->Default());
}

}  // namespace
