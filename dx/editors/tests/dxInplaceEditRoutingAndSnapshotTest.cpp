// The in-place editor base as its host and its user meet it: a refusing validation and Escape after
// it, the editing keys once changes are refused (by the host or the editor, in text, masked and memo
// editors), a late second click, the host's focus notices, keys while its cell changes, and a
// hidden editor leaving nothing behind.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"

namespace {

class DxInplaceRoutingTest : public DxEditorsTest {
 protected:
  // Loaded and activated as a host sets its editor up for a cell, then shown over it.
  TdxInplaceTextEdit* ShowText(const char* Value) {
    return ShowOnNewHost<TdxInplaceTextEdit>([Value](TdxInplaceTextEdit* e) {
      e->SetEditValue(Variant(Utf8ToString(Value)));
      e->SetModified(false);
      e->SetActive(true);
    });
  }
  // Looks through what the host has recorded since the list was last cleared. A test that sends
  // the same key twice has to clear KeysHandedOver in between, or the first key answers for the
  // second.
  bool HandedOver(WORD Key) const {
    const auto& keys = shownHost_->KeysHandedOver;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
};

TEST_F(DxInplaceRoutingTest, RefusedValueStopsTheKeyBeepsOnceAndKeepsTheTextForEscape) {
  int validations = 0;
  TdxInplaceTextEdit* edit = ShowOnNewHost<TdxInplaceTextEdit>([&](TdxInplaceTextEdit* e) {
    e->SetEditValue(Variant(String(u"abc")));
    e->SetActive(true);
    // Refuses just the text "bad", so the same handler would accept the restored "abc". The
    // counter shows whether validation was asked at all.
    e->OnValidate = [&validations, e](TObject*, String& ErrorText, bool& Accept) {
      ++validations;
      if (e->Text() == u"bad") {
        ErrorText = u"Not that one";
        Accept = false;
      }
    };
  });
  // Not modified: nothing to validate, the key goes on.
  Key(VK_DOWN);
  EXPECT_EQ(validations, 0);
  EXPECT_TRUE(HandedOver(VK_DOWN));
  shownHost_->KeysHandedOver.clear();

  // The typed text replaces the loaded "abc". That makes the editor modified, so this time Down
  // goes through validation before the host may have it.
  Type("bad");
  Key(VK_DOWN);
  // A refusal has to show in several places at once: one exception with the handler's text, one
  // beep, no key for the host, and the editor still focused with the refused text for the user to
  // correct.
  EXPECT_EQ(validations, 1);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Not that one");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(HandedOver(VK_DOWN));
  EXPECT_EQ(StringToUtf8(edit->Text()), "bad");
  EXPECT_TRUE(edit->GetModified());
  EXPECT_TRUE(edit->Focused());

  // Escape abandons the change before it would validate, and then reaches the host.
  Key(VK_ESCAPE);
  EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
  EXPECT_TRUE(HandedOver(VK_ESCAPE));
  // Still the one exception from Down. Had Escape validated "bad" before restoring "abc", there
  // would be a second.
  EXPECT_EQ(exceptions_.size(), 1u);
}

TEST_F(DxInplaceRoutingTest, NoEditingKeyChangesTheTextOnceTheHostRefusesChanges) {
  struct Case {
    const char* name;
    UINT vk;
    UINT modifiers;
  };
  // The modifiers are bits that add up: 1 is Shift, 2 is Ctrl and 4 is Alt, so Ctrl+Shift+Z is 3.
  const Case cases[] = {
      {"Ctrl+Z", 'Z', 2},           {"Alt+Backspace", VK_BACK, 4}, {"Ctrl+Y", 'Y', 2},
      {"Ctrl+Backspace", VK_BACK, 2}, {"Ctrl+Delete", VK_DELETE, 2}, {"Ctrl+Shift+Z", 'Z', 3},
  };
  for (const Case& c : cases) {
    for (bool readOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (readOnly ? ", editor read-only" : ", host refusing"));
      // Each pass gets a new host and editor, so neither AllowModify nor the read-only setting
      // carries over from the pass before.
      TdxInplaceTextEdit* edit = ShowText("one two");
      Key(VK_END);
      Type(" three");
      Key('Z', 2);
      Key(VK_END);
      Type(" four");  // something to undo, and with Ctrl+Z done once, something to redo
      // Taken from the editor and not written as a literal, because how much one Ctrl+Z takes back
      // is the edit window's matter. The test needs no more than that the key leaves this text
      // alone.
      const std::string typed = StringToUtf8(edit->Text());
      if (readOnly)
        edit->SetReadOnly(true);
      else
        shownHost_->AllowModify = false;
      Key(c.vk, c.modifiers);
      EXPECT_EQ(StringToUtf8(edit->Text()), typed);
    }
  }
}

TEST_F(DxInplaceRoutingTest, MaskedAndMemoEditorsKeepTheirTextOnceTheHostRefusesChanges) {
  struct Key2 {
    UINT vk, modifiers;
  };
  // Enter and Tab are listed because a memo can take them as text, unlike a single-line editor.
  // The memo below is given tabs for that reason, and a taller cell for its two lines.
  const Key2 keys[] = {{'Z', 2}, {VK_BACK, 4}, {'Y', 2}, {VK_BACK, 2}, {VK_DELETE, 2}, {VK_RETURN, 0},
                       {VK_TAB, 0}, {VK_BACK, 0}, {VK_DELETE, 0}, {'V', 2}, {'X', 2}};
  for (bool memo : {false, true}) {
    for (const Key2& k : keys) {
      SCOPED_TRACE(testing::Message() << (memo ? "memo" : "masked") << " key " << k.vk << " mod " << k.modifiers);
      TdxInplaceTextEdit* edit = nullptr;
      if (memo) {
        edit = ShowOnNewHost<TdxInplaceMemoEdit>(
            [](TdxInplaceMemoEdit* e) {
              e->SetWantTabs(true);
              e->SetEditValue(Variant(String(u"one\r\ntwo")));
            },
            RECT{10, 10, 210, 110});
      } else {
        edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) {
          e->SetEditMask(u"cccccc;0;_");
          e->SetEditValue(Variant(String(u"abc")));
        });
      }
      // Each key needs something to act on, or its pass would prove nothing. The clipboard has
      // text for Ctrl+V, the typed "q" gives undo a step, and Shift+Right makes a selection for
      // Delete and Ctrl+X.
      Clipboard()->SetAsText(u"zz");
      Key(VK_HOME, 2);
      Type("q");
      Key(VK_RIGHT, 1);
      const std::string typed = StringToUtf8(edit->Text());
      // Refused only after the text has been prepared, since the "q" above would otherwise be
      // refused too.
      shownHost_->AllowModify = false;
      Key(k.vk, k.modifiers);
      EXPECT_EQ(StringToUtf8(edit->Text()), typed);
    }
  }
}

TEST_F(DxInplaceRoutingTest, CharactersTheHostRefusesAreDroppedWithABeepWholeCharactersKept) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  shownHost_->AllowChars = false;
  Key(VK_END);
  Type(kUserEmoji);
  Type("d");
  EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
  // A lower bound, as the emoji is two UTF-16 units and the count of beeps for it is left open.
  // What matters is that both the emoji and the "d" are heard as refused.
  EXPECT_GE(Beeps(), 2);
  shownHost_->AllowChars = true;
  // The same emoji is typed again once allowed. A half kept back from the refused one would show
  // up here as a lone surrogate or a different text.
  Type(kUserEmoji);
  EXPECT_EQ(StringToUtf8(edit->Text()), std::string("abc") + kUserEmoji);
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
}

TEST_F(DxInplaceRoutingTest, ReadOnlySetWhileEditingDropsTypingSilently) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  Key(VK_END);
  Type("d");
  ASSERT_EQ(StringToUtf8(edit->Text()), "abcd");
  // Read-only is the editor's own state and drops input without a sound, unlike the host's refusal
  // of characters, which beeps. Typing, Backspace, Delete and Ctrl+X are all tried, then "e" shows
  // that the editor recovers.
  edit->SetReadOnly(true);
  Type(std::string("e").append(kUserEmoji).append(kUserCombined).c_str());
  Key(VK_BACK);
  Key(VK_DELETE, 0);
  Key('X', 2);
  EXPECT_EQ(StringToUtf8(edit->Text()), "abcd");
  EXPECT_EQ(Beeps(), 0);
  edit->SetReadOnly(false);
  Type("e");
  EXPECT_EQ(StringToUtf8(edit->Text()), "abcde");
}

TEST_F(DxInplaceRoutingTest, ClickLongAfterTheOpeningClickIsNoDoubleClick) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  shownHost_->TracksDblClick = true;
  // Stands for the click that opened the editor. The clock then moves on by twice the double-click
  // time, so the click below is too late to pair with it even though the host tracks double
  // clicks.
  edit->SetClickTime(GetTickCount());
  clock_->Advance(GetDoubleClickTime() * 2);
  SimulateClick(TSimButton::Left, At(edit, 5, 5));
  Pump();
  EXPECT_EQ(shownHost_->DblClicks, 0);
}

TEST_F(DxInplaceRoutingTest, HiddenEditorLeavesNothingOfItselfOnTheHost) {
  TTestContainer* host = MakeHost();
  host->SetColor(static_cast<TColor>(RGB(200, 220, 255)));
  // The picture of the empty host has to be taken before the editor exists, as the later checks
  // compare every pixel with it.
  const std::vector<COLORREF> bare = ClientPixels(host);
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetEditValue(Variant(String(u"some text")));
  edit->SetParent(host);
  edit->ShowAt(RECT{20, 20, 180, 40});
  edit->SetFocus();
  Pump();
  // Shows that the editor did paint something on the host. Without this the comparisons after
  // hiding would pass for an editor that never appeared.
  ASSERT_NE(ClientPixels(host), bare);
  edit->HideEdit();
  // Compared straight after HideEdit, with no Pump between, so the host's picture must already be
  // right when the call returns.
  EXPECT_EQ(ClientPixels(host), bare);
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
  // Shown again over another cell, hidden again: still nothing left.
  edit->ShowAt(RECT{40, 60, 240, 90});
  Pump();
  edit->HideEdit();
  EXPECT_EQ(ClientPixels(host), bare);
}

TEST_F(DxInplaceRoutingTest, HostHearsOfTheFocusComingAndLeavingForAnotherWindowOnly) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  EXPECT_GE(shownHost_->FocusChanges, 1);  // gained when shown
  // The checks use differences from this count, because showing the editor may report more than
  // one change.
  int before = shownHost_->FocusChanges;
  shownHost_->SetFocus();  // to the host itself: nothing to hear
  Pump();
  ASSERT_FALSE(edit->Focused());
  EXPECT_EQ(shownHost_->FocusChanges, before);
  // Coming back from the host is reported although leaving for the host was not, so one trip to
  // the host and back adds exactly 1.
  edit->SetFocus();
  Pump();
  EXPECT_EQ(shownHost_->FocusChanges, before + 1);
  before = shownHost_->FocusChanges;
  TForm* other = MakeForm(500, 400, 200, 150);
  // Showing another form takes the focus out of the host altogether, and that loss is reported.
  other->Show();
  Pump();
  EXPECT_EQ(shownHost_->FocusChanges, before + 1);
}

// A host whose cell is changing: its editor takes no key meanwhile.
class TDxRoutingChangingHost : public TTestContainer {
 public:
  using TTestContainer::TTestContainer;
  bool Changing = false;
  int KeyUps = 0;
  // The editor asks this before it handles a key. While it answers true, the key is neither
  // processed nor passed on.
  bool IsEditCellChanged() override { return Changing; }

 protected:
  void KeyUp(WORD&, TShiftState) override { ++KeyUps; }
};

TEST_F(DxInplaceRoutingTest, KeysAreDroppedWhileTheHostsCellChangesAndKeyUpsAreTheHosts) {
  auto* host = MakeHostOf<TDxRoutingChangingHost>();
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetEditValue(Variant(String(u"abc")));
  edit->SetParent(host);
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  Pump();
  Key(VK_END);
  host->Changing = true;
  // A character, an editing key and a navigation key are tried, since they would end up in
  // different places: the text, the text again and the host's KeysHandedOver.
  Type("x");
  Key(VK_BACK);
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
  EXPECT_TRUE(host->KeysHandedOver.empty());
  EXPECT_TRUE(host->CharsSeen.empty());
  host->Changing = false;
  // Counted after the change is over, so the growth below comes from the "y" alone. The release of
  // a key typed into the editor arrives at the host's own KeyUp.
  const int keyUps = host->KeyUps;
  Type("y");
  EXPECT_EQ(StringToUtf8(edit->Text()), "abcy");
  EXPECT_GT(host->KeyUps, keyUps);
}

}  // namespace
