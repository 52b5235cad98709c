// The text, mask and memo editors driven as a user does: long values loaded whole, settings that
// recreate the window while text is typed, and a mask against a maximum length.
#include <gtest/gtest.h>

#include <string>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxTextTypedTest : public DxEditorsTest {
 protected:
  static std::string Shown(TdxInplaceTextEdit* E) { return StringToUtf8(E->Text()); }
  static std::string Raw(TdxInplaceMaskEdit* E) { return StringToUtf8(E->GetEditText()); }
};

TEST_F(DxTextTypedTest, ALongValueLoadsWholeIntoTheTextAndMemoEditors) {
  const String longText(100000, u'k');
  auto* t = ShowOnNewHost<TdxInplaceTextEdit>();
  t->SetEditValue(Variant(longText));
  String got;
  t->GetEditingText(got);
  EXPECT_EQ(got.size(), longText.size());
  auto* m = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit*) {}, RECT{10, 10, 290, 120});
  m->SetEditValue(Variant(longText));
  m->GetEditingText(got);
  EXPECT_EQ(got.size(), longText.size());
  // The line list takes it whole too, or refuses it leaving the text as it was.
  m->SetEditValue(Variant(String(u"short")));
  try {
    m->Lines()->SetTextStr(String(200000, u'z'));
    EXPECT_EQ(m->Text().size(), 200000u);
  } catch (const EInvalidOperation& ex) {
    EXPECT_EQ(StringToUtf8(ex.Message()), "Text exceeds memo capacity");
    EXPECT_EQ(Shown(m), "short");
  }
}

// Both settings recreate the window: what the user typed and the modified state must survive it.
TEST_F(DxTextTypedTest, SelectionBarOrOemConversionSetWhileShownKeepTheTypedText) {
  for (bool selectionBar : {true, false}) {
    SCOPED_TRACE(selectionBar ? "selection bar" : "OEM conversion");
    auto* e = ShowOnNewHost<TdxInplaceTextEdit>();
    Type("typed");
    const auto before = ClientPixels(e);
    if (selectionBar)
      e->SetSelectionBar(true);
    else
      e->SetOEMConvert(true);
    Pump();
    EXPECT_EQ(Shown(e), "typed");
    EXPECT_TRUE(e->GetModified());
    if (selectionBar) {
      EXPECT_NE(ClientPixels(e), before);  // the text moved right of the bar
    }
    Key(VK_END);
    Type("!");
    EXPECT_EQ(Shown(e), "typed!");
  }
}

TEST_F(DxTextTypedTest, AMaskKeepsItsLengthWhateverMaxLengthSays) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) {
    m->SetMaxLength(2);
    m->SetEditMask(u"0000;0;_");
  });
  e->SetMaxLength(2);
  Pump();
  EXPECT_EQ(e->MaxLength(), 4);
  Key(VK_HOME);
  Type("1234");
  EXPECT_EQ(Raw(e), "1234");
  Key(VK_RETURN);
  EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
}

// An empty memo has all of its text selected: Down and Up leave the cell for the next or previous row.
TEST_F(DxTextTypedTest, UpAndDownLeaveAnEmptyMemoForTheHost) {
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit*) {}, RECT{10, 10, 290, 120});
  for (UINT key : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_NEXT)}) {
    SCOPED_TRACE(key);
    shownHost_->KeysHandedOver.clear();
    Key(key);
    ASSERT_FALSE(shownHost_->KeysHandedOver.empty());
    EXPECT_EQ(shownHost_->KeysHandedOver.back(), key);
  }
  // Typed into, the caret moves inside the text again.
  Type("a");
  Key(VK_RETURN);
  Type("b");
  shownHost_->KeysHandedOver.clear();
  Key(VK_UP);
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
  EXPECT_EQ(Shown(e), "a\r\nb");
}

}  // namespace
