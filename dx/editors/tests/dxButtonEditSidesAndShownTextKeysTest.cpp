// The button editor's buttons moved to the other side on a shown editor, and the editing keys of a
// user on an editor whose text is shown but not editable.
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace buttonsides {

class ButtonSidesTest : public DxEditorsTest {
 protected:
  TdxInplaceButtonEdit* ShowButtons(const std::function<void(TdxInplaceButtonEdit*)>& Before = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* e) {
      if (Before) Before(e);
      e->SetEditValue(Variant(Utf8ToString("text")));
    });
    edit->OnButtonClick = [this](TObject*, int Index) { clicked_.push_back(Index); };
    return edit;
  }
  // X from the window's left edge: the buttons lie outside the client area.
  void ClickAt(TWinControl* C, int X) {
    RECT r{};
    GetWindowRect(C->Handle(), &r);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, POINT{r.left + X, (r.top + r.bottom) / 2});
    Pump();
  }
  std::vector<int> clicked_;
};

TEST_F(ButtonSidesTest, ButtonMovedLeftAfterShowIsClickedThereAndItsOldPlaceBelongsToTheOther) {
  auto* edit = ShowButtons([](TdxInplaceButtonEdit* e) { e->Buttons()->Add(); });
  const auto before = ClientPixels(edit);
  edit->Buttons()->GetItem(1)->SetLeftAlignment(true);
  EXPECT_NE(ClientPixels(edit), before);
  ClickAt(edit, 6);
  ClickAt(edit, edit->Width() - 8);
  EXPECT_EQ(clicked_, (std::vector<int>{1, 0}));
}

TEST_F(ButtonSidesTest, TextShownButNotEditableIgnoresEveryEditingKey) {
  Clipboard()->SetAsText(Utf8ToString("pasted"));
  auto* edit = ShowButtons([](TdxInplaceButtonEdit* e) { e->SetTextMode(1); });
  struct Step {
    UINT vk, modifiers;
  } steps[] = {{'V', 2}, {VK_INSERT, 1}, {VK_BACK, 0}, {VK_DELETE, 0}, {'X', 2}, {VK_DELETE, 1}, {'Z', 2}};
  for (const Step& s : steps) Key(s.vk, s.modifiers);
  Type("ab");
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "text");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_TRUE(clicked_.empty());
}

}  // namespace buttonsides
