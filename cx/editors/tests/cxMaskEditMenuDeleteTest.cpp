// The Delete command of a mask edit's pop-up menu removes the selection as the Delete key does:
// through the mask, so the text still fits it.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "cx/editors/cxEditConsts.h"
#include "platform/forms/Menus.h"

namespace shown_mask_edit {
namespace {

// Each deletion runs twice from the same value and selection, first with the Delete key and then
// through the pop-up menu, and both must give the expected text. Prepare sets the mask and focuses
// the edit; Show must come before each run, since the run before it has changed the text. The
// read-only test calls ClearSelection directly instead.
class MaskEditMenuDeleteTest : public ShownMaskEdit {
 protected:
  void Prepare(TcxEditMaskKind kind, const String& mask) {
    edit_->SetEditValue(Variant());
    Props()->SetMaskKind(kind);
    Props()->SetEditMask(mask);
    ShowAndFocus();
  }
  void Show(const String& value, int start, int length) {
    edit_->SetEditValue(value);
    Settle();
    Select(start, length);
  }
  void ChooseDelete() {
    auto* menu = dynamic_cast<TPopupMenu*>(edit_->GetPopupMenu());
    // A failed ASSERT leaves only this method; the calling test goes on and then fails on the text
    // that was not deleted.
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < menu->Items()->Count(); ++i) {
      TMenuItem* item = menu->Items()->Items(i);
      if (item->Caption() == cxGetResourceString(cxSEditMenuDelete)) {
        ASSERT_TRUE(item->Enabled());
        item->Click();
        Settle();
        return;
      }
    }
    FAIL() << "the menu has no Delete";
  }
};

struct DeleteCase {
  TcxEditMaskKind kind;
  const char16_t* mask;
  const char16_t* value;
  int start, length;
  std::string_view expected;
};

TEST_F(MaskEditMenuDeleteTest, DeletesTheSelectionAsTheDeleteKeyDoes) {
  // Deleting "3)4" blanks the two digits and keeps the parenthesis. Under the expressions, what no
  // longer fits goes too: b alone starts neither ab nor cd, and the closing parenthesis cannot
  // follow (1.
  const DeleteCase cases[] = {
      {emkStandard, u"(999)000", u"(123)456", 1, 3, "(___)456"},
      {emkStandard, u"(999)000", u"(123)456", 3, 3, "(12_)_56"},
      {emkRegExpr, u"ab|cd", u"ab", 0, 1, ""},
      {emkRegExpr, u"\\d+", u"1234", 1, 2, "14"},
      {emkRegExprEx, u"\\(\\d\\d\\d\\)", u"(123)", 2, 2, "(1"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " over " + U8(c.value));
    Prepare(c.kind, c.mask);
    Show(c.value, c.start, c.length);
    Press(VK_DELETE);
    const std::string byKey = Text();
    Show(c.value, c.start, c.length);
    ChooseDelete();
    EXPECT_EQ(Text(), byKey);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(MaskEditMenuDeleteTest, ReadOnlyEditKeepsItsText) {
  Prepare(emkStandard, u"(999)000");
  Show(u"(123)456", 1, 3);
  Props()->SetReadOnly(true);
  edit_->ClearSelection();
  Settle();
  EXPECT_EQ(Text(), "(123)456");
}

}  // namespace
}  // namespace shown_mask_edit
