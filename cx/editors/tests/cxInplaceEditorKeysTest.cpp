// The keys each core editor keeps and those it gives to the container that hosts it in place, with
// an edit field (text, mask, spin, memo, combo box) and without one (check box).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"

namespace cx_inplace_editor_keys_test {

// Opens text, mask, spin, memo, check box and combo editors in place and checks whether a pressed
// key stays in the editor or reaches its container. The first test is driven by a table: for each
// row it builds a new form and host, opens the editor with the row's value, presses one key, then
// compares the keys the host recorded and the editor's value. The second test types an emoji and
// checks that the caret and Backspace treat it as one character.
constexpr UINT kShift = 1, kCtrl = 2, kAlt = 4;

struct KeyCase {
  const char* editor;
  // A factory rather than an object, so that each row gets fresh properties. The factories ignore
  // their argument and create without an owner, which leaves the test's unique_ptr to free the
  // result.
  std::function<TcxCustomEditProperties*(TComponent*)> properties;
  Variant value;
  UINT vk;
  UINT modifiers;
  bool toContainer;
  Variant valueAfter;  // Null: the value stays
};

template <class T>
std::function<TcxCustomEditProperties*(TComponent*)> Plain() {
  return [](TComponent*) { return new T(nullptr); };
}

// With this setting the same arrow key is routed by its modifier: plain Up goes to the container
// and the value stays 5, while Ctrl+Down is kept and steps 5 to 4.
TcxCustomEditProperties* CtrlStepped(TComponent*) {
  auto* p = new TcxSpinEditProperties(nullptr);
  p->SetUseCtrlIncrement(true);
  return p;
}

TcxCustomEditProperties* Masked(TComponent*) {
  auto* p = new TcxMaskEditProperties(nullptr);
  p->SetEditMask(u"!(999)000;1;_");
  return p;
}

class InplaceEditorKeys : public CxControlsTest {};

TEST_F(InplaceEditorKeys, EachEditorKeepsItsOwnKeysAndGivesTheRestToItsContainer) {
  const KeyCase cases[] = {
      {"text Up", Plain<TcxTextEditProperties>(), u"abc", VK_UP, 0, true, Null()},
      {"text Down", Plain<TcxTextEditProperties>(), u"abc", VK_DOWN, 0, true, Null()},
      {"text PgUp", Plain<TcxTextEditProperties>(), u"abc", VK_PRIOR, 0, true, Null()},
      {"text PgDn", Plain<TcxTextEditProperties>(), u"abc", VK_NEXT, 0, true, Null()},
      {"text Left", Plain<TcxTextEditProperties>(), u"abc", VK_LEFT, 0, false, Null()},
      {"text Home", Plain<TcxTextEditProperties>(), u"abc", VK_HOME, 0, false, Null()},
      // A key that changes neither the text nor the selection is of no use to the edit.
      {"text Insert", Plain<TcxTextEditProperties>(), u"abc", VK_INSERT, 0, true, Null()},
      {"mask Up", Masked, u"(123)456", VK_UP, 0, true, Null()},
      {"mask Down", Masked, u"(123)456", VK_DOWN, 0, true, Null()},
      {"spin Up", Plain<TcxSpinEditProperties>(), 5, VK_UP, 0, false, 6},
      {"spin Down", Plain<TcxSpinEditProperties>(), 5, VK_DOWN, 0, false, 4},
      {"Ctrl-stepped spin Up", CtrlStepped, 5, VK_UP, 0, true, Null()},
      {"Ctrl-stepped spin Ctrl+Down", CtrlStepped, 5, VK_DOWN, kCtrl, false, 4},
      {"memo Up", Plain<TcxMemoProperties>(), u"a\r\nb", VK_UP, 0, false, Null()},
      {"memo Insert", Plain<TcxMemoProperties>(), u"a\r\nb", VK_INSERT, 0, true, Null()},
      {"check Up", Plain<TcxCheckBoxProperties>(), false, VK_UP, 0, true, Null()},
      {"check Left", Plain<TcxCheckBoxProperties>(), false, VK_LEFT, 0, true, Null()},
      {"check Space", Plain<TcxCheckBoxProperties>(), false, VK_SPACE, 0, false, true},
      {"combo Alt+Down", Plain<TcxComboBoxProperties>(), u"one", VK_DOWN, kAlt, false, Null()},
      {"text Tab", Plain<TcxTextEditProperties>(), u"abc", VK_TAB, 0, true, Null()},
      {"text Shift+Tab", Plain<TcxTextEditProperties>(), u"abc", VK_TAB, kShift, true, Null()},
      {"mask Tab", Masked, u"(123)456", VK_TAB, 0, true, Null()},
      {"memo Tab", Plain<TcxMemoProperties>(), u"a\r\nb", VK_TAB, 0, true, Null()},
      {"check Tab", Plain<TcxCheckBoxProperties>(), false, VK_TAB, 0, true, Null()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    auto* form = MakeForm();
    form->Show();
    Pump();
    {
      std::unique_ptr<TcxCustomEditProperties> props(c.properties(nullptr));
      // The open list needs entries for the navigation keys pressed further down, and "one"
      // matches the row's starting value.
      if (auto* combo = dynamic_cast<TcxComboBoxProperties*>(props.get())) {
        combo->Items()->Add(u"one");
        combo->Items()->Add(u"two");
      }
      // Declared after props so that it is destroyed first, and inside the block so that its
      // editor list is gone before the form, which owns the host panel, is deleted.
      TInplaceHost host(form);
      TcxCustomEdit* edit = host.Open(props.get(), c.value);
      ASSERT_TRUE(edit->IsInplace());
      ASSERT_TRUE(edit->Focused());
      Key(c.vk, c.modifiers);
      // Looks for the pressed key alone, so other keys the host may have recorded, such as a
      // modifier, do not affect the result.
      const bool given = std::count(host.containerKeys.begin(), host.containerKeys.end(), c.vk) > 0;
      EXPECT_EQ(given, c.toContainer);
      // Spin Up expects 6 from 5; a row with Null must still hold its starting value, whether the
      // key was kept or given away.
      EXPECT_EQ(edit->EditValue(), VarIsNull(c.valueAfter) ? c.value : c.valueAfter);
      if (auto* dd = dynamic_cast<TcxCustomDropDownEdit*>(edit)) {
        EXPECT_TRUE(dd->DroppedDown());
        // Keys in the open list stay in the list.
        host.containerKeys.clear();
        Key(VK_DOWN);
        Key(VK_UP);
        Key(VK_NEXT);
        EXPECT_TRUE(host.containerKeys.empty());
        // Pressed after the emptiness check, so this step tests that Escape closes the list, not
        // where the key goes.
        Key(VK_ESCAPE);
        EXPECT_FALSE(dd->DroppedDown());
      }
    }
    delete form;
    Forget(form);
    Pump();
  }
}

TEST_F(InplaceEditorKeys, EditorsInPlaceTakeEmojiTypedAsOneCharacter) {
  auto* form = MakeForm();
  form->Show();
  Pump();
  TcxTextEditProperties props(nullptr);
  TInplaceHost host(form);
  auto* edit = static_cast<TcxCustomTextEdit*>(host.Open(&props, u"ab"));
  Key(VK_END);
  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(edit->Text(), u"ab\U0001F600");
  // The emoji takes two UTF-16 units, at indexes 2 and 3. Left from the end must therefore go from
  // 4 to 2, since 3 would lie between the halves, and one Backspace must remove both.
  Key(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 2);
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"ab");
  // End, Left and Backspace are the edit's own keys here, and the typed character must not show up
  // at the container as a key either.
  EXPECT_TRUE(host.containerKeys.empty());
}

}  // namespace cx_inplace_editor_keys_test
