// The clipboard on a combo box of each list style: a paste by the keys must give an item where the
// text must be one, and a program's copy from a fixed list takes its whole text.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxComboBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace editors_outside_combo_clipboard_test {

// Checks what clipboard traffic does to a combo box whose text may or may not have to be an item.
// A table of key presses runs first, each case on its own form: the clipboard is filled, the paste
// key sent, then text, clipboard and item index are compared. A second test calls the copy from
// code with different selections on a fixed list.
constexpr UINT kPasteWithCtrl = 2, kPasteWithShift = 1;

class EditorsComboClipboard : public CxControlsTest {};

TEST_F(EditorsComboClipboard, ClipboardKeysKeepTheTextAnItemWhereItMustBeOne) {
  struct {
    const char* name;
    TcxEditDropDownListStyle style;
    UINT vk, modifiers;
    bool selectAll;
    const char16_t* clipboardBefore;
    const char16_t* text;
    const char16_t* clipboardAfter;
    int itemIndex;  // -2: not checked
  } cases[] = {
      {"match: paste an item", lsEditFixedList, 'V', kPasteWithCtrl, true, u"item 2", u"item 2", u"item 2", 2},
      {"match: paste no item", lsEditFixedList, 'V', kPasteWithCtrl, true, u"zzz", u"item 0", u"zzz", 0},
      {"match: Shift+Ins an item", lsEditFixedList, VK_INSERT, kPasteWithShift, true, u"item 1", u"item 1", u"item 1", 1},
      {"free: paste any text", lsEditList, 'V', kPasteWithCtrl, true, u"zzz", u"zzz", u"zzz", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = MakeForm();
    auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
    combo->ActiveProperties()->SetDropDownListStyle(c.style);
    for (int i = 0; i < 3; ++i) combo->ActiveProperties()->Items()->Add(u"item " + IntToStr(i));
    // Every case starts on "item 0", so a refused paste of "zzz" shows as that text and index 0
    // still being there.
    combo->SetItemIndex(0);
    form->Show();
    combo->SetFocus();
    Pump();
    if (c.selectAll)
      combo->SelectAll();
    else
      combo->SetSelLength(0);
    // Filled just before the key, and compared again afterwards, since a paste must leave the
    // clipboard as it was.
    Clipboard()->SetAsText(c.clipboardBefore);
    Key(c.vk, c.modifiers);
    EXPECT_EQ(combo->Text(), String(c.text));
    EXPECT_EQ(Clipboard()->AsText(), String(c.clipboardAfter));
    if (c.itemIndex != -2) {
      EXPECT_EQ(combo->ItemIndex(), c.itemIndex);
    }
    delete form;
    Forget(form);
  }
}

TEST_F(EditorsComboClipboard, ProgramsCopyFromAFixedListTakesTheWholeText) {
  TForm* form = MakeForm();
  auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
  combo->ActiveProperties()->SetDropDownListStyle(lsFixedList);
  for (int i = 0; i < 3; ++i) combo->ActiveProperties()->Items()->Add(u"item " + IntToStr(i));
  combo->SetItemIndex(1);
  form->Show();
  combo->SetFocus();
  Pump();
  // The first pair selects nothing and the second selects "em " inside "item 1"; both must copy
  // the whole text.
  for (auto [start, length] : {std::pair{0, 0}, std::pair{2, 3}}) {
    SCOPED_TRACE(testing::Message() << start << "," << length);
    combo->SetSelStart(start);
    combo->SetSelLength(length);
    // The "x" replaces the result of the previous pass, so a copy that did nothing would fail the
    // comparison.
    Clipboard()->SetAsText(u"x");
    combo->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), String(u"item 1"));
    EXPECT_EQ(combo->Text(), String(u"item 1"));
  }
}

}  // namespace editors_outside_combo_clipboard_test
