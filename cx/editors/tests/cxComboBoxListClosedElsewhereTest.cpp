// A combo box's list, opened by the keyboard: drawn with its items and the highlighted row, and closed
// by a click elsewhere (another control, the form) or Esc without the highlighted item being taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/Colors.h"

namespace {

struct ClosingGesture {
  const char* name;
  // Closes the open list of Combo; Other is a text edit below it.
  std::function<void(TcxComboBox* Combo, TcxTextEdit* Other)> close;
};

class ComboBoxListClosed : public ShownEditForm, public testing::WithParamInterface<ClosingGesture> {};

TEST_P(ComboBoxListClosed, KeepsTheCurrentItem) {
  auto* combo = Place<TcxComboBox>(10, 10);
  for (const char16_t* item : {u"one", u"two", u"three"}) combo->ActiveProperties()->Items()->Add(item);
  auto* other = Place<TcxTextEdit>(10, 180);
  combo->SetItemIndex(0);
  int changes = 0;
  combo->ActiveProperties()->OnChange = [&](TObject*) { ++changes; };
  combo->SetFocus();
  Settle();

  Press(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  Press(VK_DOWN);
  TcxComboBoxListBox* list = combo->ComboListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemIndex(), 1) << "the list's highlight moves";
  const std::vector<COLORREF> drawn = Pixels(list);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), ColorToColorRef(clHighlight)), drawn.end()) << "no highlighted row";
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), ColorToColorRef(clWindowText)), drawn.end()) << "no item text";

  GetParam().close(combo, other);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"one");
  EXPECT_EQ(changes, 0);
  // Opened again, the list shows the current item highlighted.
  if (!combo->Focused()) combo->SetFocus();
  Settle();
  Press(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->ComboListBox()->ItemIndex(), 0);
  Press(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ComboBoxListClosed,
    testing::Values(
        ClosingGesture{"ClickOnAnotherEdit", [](TcxComboBox*, TcxTextEdit* o) { ShownEditForm::ClickAt(ShownEditForm::ScreenCentre(o)); }},
        ClosingGesture{"ClickOnTheForm",
                       [](TcxComboBox* c, TcxTextEdit*) {
                         ShownEditForm::ClickAt(c->Parent()->ClientToScreen(POINT{300, 120}));
                       }},
        ClosingGesture{"Escape", [](TcxComboBox*, TcxTextEdit*) { ShownEditForm::Press(VK_ESCAPE); }},
        ClosingGesture{"FocusTakenByCode", [](TcxComboBox*, TcxTextEdit* o) {
                         o->SetFocus();
                         ShownEditForm::Settle();
                       }}),
    [](const testing::TestParamInfo<ClosingGesture>& info) { return std::string(info.param.name); });

}  // namespace
