// The text, mask and memo editors driven through the input queue as a user types into them: case,
// length and password settings changed while shown, masked typing and leaving, and the memo's keys
// and line list.
#include <gtest/gtest.h>

#include <string>

#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class DxTextTypedTest : public DxEditorsTest {
 protected:
  static std::string Shown(TdxInplaceTextEdit* E) { return StringToUtf8(E->Text()); }
  static std::string Raw(TdxInplaceMaskEdit* E) { return StringToUtf8(E->GetEditText()); }
  static std::pair<int, int> Sel(TdxInplaceTextEdit* E) {
    int s = 0, e = 0;
    E->GetSelectionRange(s, e);
    return {s, e};
  }
};

TEST_F(DxTextTypedTest, UpperCaseSetWhileShownConvertsTypedAndAssignedTextKeepingModifiedAndSelection) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>();
  Type("abc");
  EXPECT_EQ(Shown(e), "abc");
  e->SetSelectionRange(1, 2);
  e->SetModified(false);
  e->SetCharCase(ecUpperCase);
  Pump();
  EXPECT_EQ(Shown(e), "ABC");
  EXPECT_FALSE(e->GetModified());
  EXPECT_EQ(Sel(e), std::make_pair(1, 2));
  Key(VK_END);
  Type("d\xc3\xa9");  // a letter beyond ASCII takes the case too
  EXPECT_EQ(Shown(e), "ABCD\xc3\x89");
  EXPECT_TRUE(e->GetModified());
  e->SetCharCase(ecLowerCase);
  Pump();
  EXPECT_EQ(Shown(e), "abcd\xc3\xa9");
}

TEST_F(DxTextTypedTest, MaxLengthNegativeIsNoLimitAndALimitSetWhileShownStopsTyping) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>();
  e->SetMaxLength(-5);
  EXPECT_EQ(e->MaxLength(), 0);
  Type("abcdef");
  EXPECT_EQ(Shown(e), "abcdef");
  e->SetEditValue(Variant(String()));
  e->SetMaxLength(3);
  Pump();
  Type("uvwxyz");
  EXPECT_EQ(Shown(e), "uvw");
}

TEST_F(DxTextTypedTest, LoadedValueCannotBeUndoneButTypingOverItCan) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>();
  Type("old");
  e->SetEditValue(Variant(String(u"loaded")));
  Pump();
  EXPECT_FALSE(e->CanUndoEdit());
  Key('Z', 2);
  EXPECT_EQ(Shown(e), "loaded");
  Key(VK_END);
  Type("X");
  EXPECT_EQ(Shown(e), "loadedX");
  Key('Z', 2);
  EXPECT_EQ(Shown(e), "loaded");
}

TEST_F(DxTextTypedTest, PasswordCharSetWhileShownRedrawsTheTextMasked) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>();
  Type("WWWW");
  const auto plain = ClientPixels(e);
  e->SetPasswordChar(u'.');
  const auto masked = ClientPixels(e);
  EXPECT_NE(plain, masked);
  EXPECT_EQ(Shown(e), "WWWW");  // the value itself is kept
  e->SetPasswordChar(0);
  EXPECT_EQ(ClientPixels(e), plain);
}

// --- Mask editor ---

TEST_F(DxTextTypedTest, MaskedDigitsGiveTheTextAndAnIncompleteTextIsRefusedUnlessBlanksAreIgnored) {
  struct Case {
    const char* typed;
    bool ignoreBlanks;
    bool refused;
    const char* text;
  };
  const Case cases[] = {
      {"123", false, false, "123"},
      {"12", false, true, "12"},
      {"12", true, false, "12"},
      {"1x2y3", false, false, "123"},  // letters are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    exceptions_.clear();
    auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit* m) {
      m->SetEditMask(u"000;0;_");
      m->SetIgnoreMaskBlank(c.ignoreBlanks);
    });
    Key(VK_HOME);
    Type(c.typed);
    EXPECT_EQ(StringToUtf8(e->Text()), c.text);
    Key(VK_RETURN);
    if (c.refused) {
      ASSERT_EQ(exceptions_.size(), 1u);
      EXPECT_EQ(exceptions_[0], "Invalid input value.  Use escape key to abandon changes");
      EXPECT_TRUE(e->Focused());
    } else {
      EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
    }
  }
}

TEST_F(DxTextTypedTest, MaskedEditorWithNothingTypedGivesAnEmptyEditingText) {
  auto* e =
      ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u"(999) 000;1;_"); });
  EXPECT_EQ(Raw(e), "(___) ___");
  String t = u"x";
  e->GetEditingText(t);
  EXPECT_TRUE(t.empty());
  Key(VK_HOME);
  Type("4");
  e->GetEditingText(t);
  EXPECT_FALSE(t.empty());
}

TEST_F(DxTextTypedTest, TypingTheDateSeparatorInsideAFieldJumpsToTheNextField) {
  LocaleScope locale("ru-RU");
  auto* e =
      ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u"!99/99/00;1;_"); });
  EXPECT_EQ(Raw(e), "__.__.__");
  Key(VK_HOME);
  const int beeps = Beeps();
  Type("1.2.34");
  EXPECT_EQ(Raw(e), "1_.2_.34");
  EXPECT_EQ(Beeps(), beeps);
}

TEST_F(DxTextTypedTest, BackspaceAtTheFirstInputPositionAndCtrlAChangeNothing) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u"(999)000;1;_"); });
  Key(VK_HOME);
  Type("12");
  Key(VK_HOME);
  Key(VK_BACK);
  EXPECT_EQ(Raw(e), "(12_)___");
  Key('A', 2);
  EXPECT_EQ(Raw(e), "(12_)___");
  EXPECT_EQ(Sel(e), std::make_pair(0, 8));
  // Typing over the whole selection blanks it and starts at the first input position.
  Type("7");
  EXPECT_EQ(Raw(e), "(7__)___");
}

// A pasted character that meets a literal position is taken by the literal, as a typed one is.
TEST_F(DxTextTypedTest, PasteIntoAMaskBlanksRefusedCharactersAndKeepsLiterals) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u"99-99;1;_"); });
  Clipboard()->SetAsText(u"1a34");
  Key(VK_HOME);
  Key('V', 2);
  EXPECT_EQ(Raw(e), "1_-4_");
  EXPECT_TRUE(e->GetModified());
  // A paste never lengthens the text past the mask.
  Clipboard()->SetAsText(u"987654");
  Key(VK_HOME);
  Key(VK_INSERT, 1);
  EXPECT_EQ(Raw(e), "98-65");
}

TEST_F(DxTextTypedTest, EmptyMaskBehavesAsThePlainTextEditor) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u"00;1;_"); });
  e->SetEditMask(String());
  Pump();
  Type("hello");
  Key(VK_BACK);
  EXPECT_EQ(Raw(e), "hell");
  EXPECT_FALSE(e->IsMasked());
  String t;
  e->GetEditingText(t);
  EXPECT_EQ(StringToUtf8(t), "hell");
}

// --- Memo editor ---

TEST_F(DxTextTypedTest, MemoLineListCountsReadsAndAppends) {
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit*) {}, RECT{10, 10, 290, 120});
  e->SetEditValue(Variant(String(u"a\r\nb\r\n")));
  Pump();
  EXPECT_EQ(e->Lines()->Count(), 2);
  e->SetEditValue(Variant(String(u"a\r\nb")));
  e->Lines()->Insert(2, u"c");
  EXPECT_EQ(e->Lines()->Count(), 3);
  EXPECT_EQ(StringToUtf8(e->Lines()->Strings(2)), "c");
  EXPECT_EQ(StringToUtf8(e->Lines()->Strings(1)), "b");
  e->Lines()->Insert(7, u"z");  // out of range: nothing
  e->Lines()->Delete(9);
  EXPECT_EQ(e->Lines()->Count(), 3);
  // A long line reads back whole, not cut to a fixed buffer (a wrapped one would be read as its pieces).
  e->SetWordWrap(false);
  e->SetEditValue(Variant(String(5000, u'q')));
  EXPECT_EQ(e->Lines()->Strings(0).size(), 5000u);
}

TEST_F(DxTextTypedTest, MemoEnterBreaksTheLineAndCtrlEnterGoesToTheHost) {
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit*) {}, RECT{10, 10, 290, 120});
  Type("ab");
  Key(VK_RETURN);
  Type("c");
  EXPECT_EQ(e->Lines()->Count(), 2);
  EXPECT_EQ(StringToUtf8(e->Lines()->Strings(1)), "c");
  EXPECT_TRUE(e->IsVisible());
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
  Key(VK_RETURN, 2);
  EXPECT_EQ(e->Lines()->Count(), 2);
  ASSERT_FALSE(shownHost_->KeysHandedOver.empty());
  EXPECT_EQ(shownHost_->KeysHandedOver.back(), VK_RETURN);
}

TEST_F(DxTextTypedTest, MemoDownMovesTheCaretInsideTheTextAndLeavesItOnlyWhenAllIsSelected) {
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit*) {}, RECT{10, 10, 290, 120});
  e->SetEditValue(Variant(String(u"one\r\ntwo\r\nthree")));
  Pump();
  e->SetSelectionRange(1, 1);
  Key(VK_DOWN);
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
  EXPECT_GT(e->GetSelectionStart(), 3);
  e->SelectAll();
  Key(VK_DOWN);
  ASSERT_FALSE(shownHost_->KeysHandedOver.empty());
  EXPECT_EQ(shownHost_->KeysHandedOver.back(), VK_DOWN);
}

TEST_F(DxTextTypedTest, MemoSameWholeTextAgainLeavesTheWindowAlone) {
  int changes = 0;
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>(
      [&](TdxInplaceMemoEdit* m) { m->OnChange = [&](TObject*) { ++changes; }; }, RECT{10, 10, 290, 120});
  e->SetWholeText(u"x\ny");
  Pump();
  EXPECT_EQ(StringToUtf8(e->Text()), "x\r\ny");
  e->SetSelectionRange(0, 1);
  const int before = changes;
  e->SetWholeText(u"x\r\ny");
  Pump();
  EXPECT_EQ(changes, before);
  EXPECT_EQ(Sel(e), std::make_pair(0, 1));  // a text set again would have moved the selection
  e->SetWholeText(u"x\ny\nz");
  EXPECT_EQ(e->Lines()->Count(), 3);
}

TEST_F(DxTextTypedTest, PasswordEditorKeysNeitherCopyNorCutTheSecret) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>([](TdxInplaceTextEdit* t) { t->SetPasswordChar(u'*'); });
  Type("secret");
  Clipboard()->SetAsText(u"before");
  for (auto [key, mods] : {std::pair<UINT, UINT>{'C', 2}, {VK_INSERT, 2}, {'X', 2}, {VK_DELETE, 1}}) {
    SCOPED_TRACE(key);
    Key(VK_HOME);
    Key(VK_END, 1);
    Key(key, mods);
    EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "before");
  }
  EXPECT_EQ(Shown(e), "secret");
}

TEST_F(DxTextTypedTest, AnEmojiIsOneCharacterForBackspaceCaseAndTheLengthLimit) {
  auto* e = ShowOnNewHost<TdxInplaceTextEdit>([](TdxInplaceTextEdit* t) { t->SetCharCase(ecUpperCase); });
  Type("a\xf0\x9f\x98\x80");
  EXPECT_EQ(Shown(e), "A\xf0\x9f\x98\x80");
  Key(VK_BACK);
  EXPECT_EQ(Shown(e), "A");
  e->SetMaxLength(2);
  Type("\xf0\x9f\x98\x80");
  const String t = e->Text();
  for (size_t i = 0; i < t.size(); ++i) {
    const bool high = t[i] >= 0xD800 && t[i] < 0xDC00;
    const bool low = t[i] >= 0xDC00 && t[i] < 0xE000;
    if (high) {
      ASSERT_LT(i + 1, t.size()) << "half an emoji left at the end";
      EXPECT_TRUE(t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000);
      ++i;
    } else {
      EXPECT_FALSE(low) << "half an emoji at " << i;
    }
  }
}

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

TEST_F(DxTextTypedTest, MaskCaseDirectivesAndEscapeOfATypedText) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* m) { m->SetEditMask(u">LL<ll;0;_"); });
  e->SetEditValue(Variant(String(u"QQqq")));
  e->SetActive(true);  // as a host does once it loaded the cell's value
  Pump();
  Key(VK_HOME);
  Type("abCD");
  EXPECT_EQ(Raw(e), "ABcd");
  Key(VK_ESCAPE);
  EXPECT_EQ(Raw(e), "QQqq");
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(DxTextTypedTest, MaskSetOnAShownTextFormatsItAndAClosingHostGetsThePreviousTextBack) {
  auto* e = ShowOnNewHost<TdxInplaceMaskEdit>();
  Type("12");
  e->SetEditMask(u"000;0;_");
  Pump();
  EXPECT_EQ(Raw(e), "12_");
  e->SetEditValue(Variant(String(u"789")));
  e->SetActive(true);
  Pump();
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(Raw(e), "_89");
  e->SetHiding(true);
  e->ValidateEdit();  // no error while the host closes the editor
  e->SetHiding(false);
  EXPECT_EQ(Raw(e), "789");
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(DxTextTypedTest, MemoTabStaysInsideOnlyWhenWantedAndReadOnlyEnterGoesToTheHost) {
  auto* e = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit* m) { m->SetWantTabs(true); },
                                              RECT{10, 10, 290, 120});
  Type("a");
  Key(VK_TAB);
  EXPECT_EQ(Shown(e), "a\t");
  e->SetWantTabs(false);
  Key(VK_TAB);
  EXPECT_EQ(Shown(e), "a\t");
  ASSERT_FALSE(shownHost_->KeysHandedOver.empty());
  EXPECT_EQ(shownHost_->KeysHandedOver.back(), VK_TAB);
  shownHost_->KeysHandedOver.clear();
  auto* r = ShowOnNewHost<TdxInplaceMemoEdit>([](TdxInplaceMemoEdit* m) { m->SetReadOnly(true); },
                                              RECT{10, 10, 290, 120});
  r->SetEditValue(Variant(String(u"fixed")));
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(Shown(r), "fixed");
  ASSERT_FALSE(shownHost_->KeysHandedOver.empty());
  EXPECT_EQ(shownHost_->KeysHandedOver.back(), VK_RETURN);
}

}  // namespace
