// The memo editor's line list over its window (count with every kind of line break, add, insert,
// delete, exchange, lines given before the window exists), a whole text past the typing limit, and
// the keys of a memo inside a host's cell: Enter when read-only, the arrows and Page Down with and
// without the whole text selected, settings changed while editing.
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxMemoLinesTest : public DxEditorsTest {
 protected:
  TdxInplaceMemoEdit* ShowMemo(const String& Value, const std::function<void(TdxInplaceMemoEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceMemoEdit>(
        [&](TdxInplaceMemoEdit* e) {
          if (SetUp) SetUp(e);
          e->SetEditValue(Variant(Value));
          e->SetModified(false);
          e->SetActive(true);
        },
        RECT{10, 10, 210, 110});
  }
  static std::vector<std::string> LinesOf(TdxInplaceMemoEdit* Memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < Memo->Lines()->Count(); ++i) lines.push_back(StringToUtf8(Memo->Lines()->Strings(i)));
    return lines;
  }
  bool HandedOver(WORD Key) const {
    const auto& keys = shownHost_->KeysHandedOver;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
  bool Reported(WORD Key) const {
    const auto& keys = shownHost_->KeysReported;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
  using Lines = std::vector<std::string>;
};

TEST_F(DxMemoLinesTest, LinesCountAsTheUserSeesThem) {
  struct Case {
    const char16_t* text;
    Lines lines;
  };
  const Case cases[] = {
      {u"", {}},
      {u"a", {"a"}},
      {u"a\r\nb", {"a", "b"}},
      {u"a\r\nb\r\n", {"a", "b"}},
      {u"a\n\nb", {"a", "", "b"}},
      {u"\r\n", {""}},
      {u"a\rb\rc", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    TdxInplaceMemoEdit* memo = ShowMemo(u"");
    memo->Lines()->SetTextStr(c.text);
    EXPECT_EQ(LinesOf(memo), c.lines);
  }
}

TEST_F(DxMemoLinesTest, AddInsertPutAndDeleteWorkLineByLine) {
  struct Case {
    const char16_t* text;
    std::function<void(TStrings*)> change;
    Lines lines;
  };
  const Case cases[] = {
      {u"a\r\nb", [](TStrings* l) { l->Add(u"c"); }, {"a", "b", "c"}},
      {u"a\r\nb\r\n", [](TStrings* l) { l->Add(u"c"); }, {"a", "b", "c"}},
      {u"", [](TStrings* l) { l->Add(u"c"); }, {"c"}},
      {u"a\r\nb", [](TStrings* l) { l->Insert(0, u"z"); }, {"z", "a", "b"}},
      {u"a\r\nb", [](TStrings* l) { l->Insert(-1, u"z"); }, {"a", "b"}},
      {u"a\r\nb\r\nc", [](TStrings* l) { l->Delete(1); }, {"a", "c"}},
      {u"a\r\nb\r\nc", [](TStrings* l) { l->Delete(2); }, {"a", "b"}},
      {u"a\r\nb", [](TStrings* l) { l->Delete(7); }, {"a", "b"}},
      {u"a\r\nb\r\nc", [](TStrings* l) { l->Exchange(0, 2); }, {"c", "b", "a"}},
      {u"a\r\nb", [](TStrings* l) { l->Clear(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    TdxInplaceMemoEdit* memo = ShowMemo(c.text);
    c.change(memo->Lines());
    EXPECT_EQ(LinesOf(memo), c.lines);
  }
}

TEST_F(DxMemoLinesTest, LinesGivenBeforeTheWindowExistsAreKept) {
  TTestContainer* host = MakeHost();
  auto* memo = new TdxInplaceMemoEdit(host);
  memo->SetParent(host);
  memo->Lines()->Add(u"one");
  memo->Lines()->Add(u"two");
  memo->Lines()->Insert(0, u"zero");
  EXPECT_EQ(LinesOf(memo), (Lines{"zero", "one", "two"}));
  memo->ShowAt(RECT{10, 10, 210, 110});
  memo->SetFocus();
  Pump();
  EXPECT_EQ(LinesOf(memo), (Lines{"zero", "one", "two"}));
}

TEST_F(DxMemoLinesTest, LinesLoadedBeforeTheWindowFollowTheCase) {
  TdxInplaceMemoEdit* memo = ShowMemo(u"ab\r\ncd", [](TdxInplaceMemoEdit* e) { e->SetCharCase(ecUpperCase); });
  EXPECT_EQ(LinesOf(memo), (Lines{"AB", "CD"}));
  EXPECT_FALSE(memo->GetModified());
  Key(VK_END, 2);
  Key(VK_RETURN);
  Type("ef");
  EXPECT_EQ(LinesOf(memo), (Lines{"AB", "CD", "EF"}));
}

TEST_F(DxMemoLinesTest, EnterInAReadOnlyMemoGoesToTheHost) {
  TdxInplaceMemoEdit* memo = ShowMemo(u"ab", [](TdxInplaceMemoEdit* e) { e->SetReadOnly(true); });
  Key(VK_END);
  Key(VK_RETURN);
  EXPECT_TRUE(HandedOver(VK_RETURN));
  EXPECT_EQ(LinesOf(memo), (Lines{"ab"}));
}

TEST_F(DxMemoLinesTest, ArrowsLeaveTheCellOnlyWithTheWholeTextSelected) {
  TdxInplaceMemoEdit* memo = ShowMemo(u"one\r\ntwo\r\nthree");
  // Shown over its cell with the whole text selected: Down is the host's.
  Key(VK_DOWN);
  EXPECT_TRUE(HandedOver(VK_DOWN));
  shownHost_->KeysHandedOver.clear();
  shownHost_->KeysReported.clear();
  // With a caret inside, Down moves it a line and the host only hears of it.
  Key(VK_HOME, 2);
  Key(VK_DOWN);
  EXPECT_FALSE(HandedOver(VK_DOWN));
  EXPECT_TRUE(Reported(VK_DOWN));
  Type("X");
  EXPECT_EQ(LinesOf(memo), (Lines{"one", "Xtwo", "three"}));
  Key(VK_NEXT);
  EXPECT_FALSE(HandedOver(VK_NEXT));
  Key(VK_UP, 1);  // a modifier keeps it inside too
  EXPECT_FALSE(HandedOver(VK_UP));
}

TEST_F(DxMemoLinesTest, WholeTextIsTakenWholePastTheTypingLimitAndChangesAreHeardAfter) {
  TdxInplaceMemoEdit* memo = ShowMemo(u"ab", [](TdxInplaceMemoEdit* e) { e->SetMaxLength(5); });
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  // The limit is the user's typing: a text given is not cut by it.
  EXPECT_NO_THROW(memo->SetWholeText(u"abcdefghij"));
  EXPECT_EQ(StringToUtf8(memo->Text()), "abcdefghij");
  // The window's change notifications are on again.
  changes = 0;
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(StringToUtf8(memo->Text()), "bcdefghij");
}

TEST_F(DxMemoLinesTest, ScrollBarsAndWrapSetWhileEditingKeepTheTypedText) {
  TdxInplaceMemoEdit* memo = ShowMemo(u"one");
  Key(VK_END);
  Type(" two");
  Type(kUserEmoji);
  memo->SetScrollBars(ssVertical);
  memo->SetHideScrollBars(false);  // shown disabled while the text fits
  Pump();
  EXPECT_TRUE(GetWindowLong(memo->Handle(), GWL_STYLE) & WS_VSCROLL);
  memo->SetWordWrap(false);
  Pump();
  EXPECT_EQ(StringToUtf8(memo->Text()), std::string("one two") + kUserEmoji);
  EXPECT_TRUE(memo->GetModified());
  EXPECT_TRUE(memo->IsVisible());
  EXPECT_EQ(GetFocus(), memo->Handle());
}

}  // namespace
