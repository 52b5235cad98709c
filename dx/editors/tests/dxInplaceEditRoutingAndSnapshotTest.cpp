// The in-place editor base as its host and its user meet it: which keys go to the host, the
// validation that stops them, the snapshot Escape returns to, the double click the host tracks and
// the placing of the editor over its cell.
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
  bool HandedOver(WORD Key) const {
    const auto& keys = shownHost_->KeysHandedOver;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
};

TEST_F(DxInplaceRoutingTest, NavigationKeysGoToTheHostAndOnlyThose) {
  struct Case {
    UINT vk;
    UINT modifiers;
    bool handedOver;
  };
  const Case cases[] = {
      {VK_TAB, 0, true},     {VK_RETURN, 0, true}, {VK_ESCAPE, 0, true}, {VK_PRIOR, 0, true},
      {VK_NEXT, 0, true},    {VK_UP, 0, true},     {VK_DOWN, 0, true},   {VK_INSERT, 0, true},
      {VK_TAB, 4, false},    {VK_INSERT, 2, false}, {VK_LEFT, 0, false}, {VK_HOME, 0, false},
      {VK_F2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << c.vk << " modifiers " << c.modifiers);
    TdxInplaceTextEdit* edit = ShowText("abc");
    Key(c.vk, c.modifiers);
    EXPECT_EQ(HandedOver(static_cast<WORD>(c.vk)), c.handedOver);
    // Whatever went where, no character of the key reached the text.
    EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
    EXPECT_FALSE(edit->GetModified());
  }
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(DxInplaceRoutingTest, EscapeRestoresTheTextAndFlagOfEnteringThenGoesToTheHost) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  Type("xy");
  ASSERT_EQ(StringToUtf8(edit->Text()), "xy");
  ASSERT_TRUE(edit->GetModified());
  Key(VK_ESCAPE);
  EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_TRUE(HandedOver(VK_ESCAPE));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(DxInplaceRoutingTest, RefusedValueStopsTheKeyBeepsOnceAndKeepsTheTextForEscape) {
  int validations = 0;
  TdxInplaceTextEdit* edit = ShowOnNewHost<TdxInplaceTextEdit>([&](TdxInplaceTextEdit* e) {
    e->SetEditValue(Variant(String(u"abc")));
    e->SetActive(true);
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

  Type("bad");
  Key(VK_DOWN);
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
  EXPECT_EQ(exceptions_.size(), 1u);
}

TEST_F(DxInplaceRoutingTest, ValidationLockSilencesValidateEdit) {
  int validations = 0;
  TdxInplaceTextEdit* edit = ShowText("abc");
  edit->OnValidate = [&](TObject*, String&, bool& Accept) {
    ++validations;
    Accept = false;
  };
  Type("q");
  edit->LockValidation();
  EXPECT_NO_THROW(edit->ValidateEdit());
  edit->UnlockValidation();
  EXPECT_EQ(validations, 0);
  EXPECT_THROW(edit->ValidateEdit(), EdxEditInvalidInput);
  EXPECT_EQ(validations, 1);
}

TEST_F(DxInplaceRoutingTest, DeleteAndShiftInsertChangeTheTextOnlyWhenTheHostAllowsIt) {
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "host allows changes" : "host refuses changes");
    TdxInplaceTextEdit* edit = ShowText("abc");
    shownHost_->AllowModify = allow;
    Clipboard()->SetAsText(u"zz");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(StringToUtf8(edit->Text()), allow ? "bc" : "abc");
    Key(VK_INSERT, 1);
    EXPECT_EQ(StringToUtf8(edit->Text()), allow ? "zzbc" : "abc");
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(DxInplaceRoutingTest, NoEditingKeyChangesTheTextOnceTheHostRefusesChanges) {
  struct Case {
    const char* name;
    UINT vk;
    UINT modifiers;
  };
  const Case cases[] = {
      {"Ctrl+Z", 'Z', 2},           {"Alt+Backspace", VK_BACK, 4}, {"Ctrl+Y", 'Y', 2},
      {"Ctrl+Backspace", VK_BACK, 2}, {"Ctrl+Delete", VK_DELETE, 2}, {"Ctrl+Shift+Z", 'Z', 3},
  };
  for (const Case& c : cases) {
    for (bool readOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (readOnly ? ", editor read-only" : ", host refusing"));
      TdxInplaceTextEdit* edit = ShowText("one two");
      Key(VK_END);
      Type(" three");
      Key('Z', 2);
      Key(VK_END);
      Type(" four");  // something to undo, and with Ctrl+Z done once, something to redo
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
      Clipboard()->SetAsText(u"zz");
      Key(VK_HOME, 2);
      Type("q");
      Key(VK_RIGHT, 1);
      const std::string typed = StringToUtf8(edit->Text());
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
  EXPECT_GE(Beeps(), 2);
  shownHost_->AllowChars = true;
  Type(kUserEmoji);
  EXPECT_EQ(StringToUtf8(edit->Text()), std::string("abc") + kUserEmoji);
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
}

TEST_F(DxInplaceRoutingTest, ReadOnlySetWhileEditingDropsTypingSilently) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  Key(VK_END);
  Type("d");
  ASSERT_EQ(StringToUtf8(edit->Text()), "abcd");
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

TEST_F(DxInplaceRoutingTest, ClickSoonAfterTheOpeningClickIsTheHostsDoubleClickOnce) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  shownHost_->TracksDblClick = true;
  edit->SetClickTime(GetTickCount());
  clock_->Advance(GetDoubleClickTime() / 4);
  SimulateClick(TSimButton::Left, At(edit, 5, 5));
  Pump();
  EXPECT_EQ(shownHost_->DblClicks, 1);
  EXPECT_EQ(edit->ClickTime(), 0u);
  // The click time was used up: a later single click is a click.
  clock_->Advance(GetDoubleClickTime() * 3);
  SimulateClick(TSimButton::Left, At(edit, 9, 5));
  Pump();
  EXPECT_EQ(shownHost_->DblClicks, 1);
}

TEST_F(DxInplaceRoutingTest, ClickLongAfterTheOpeningClickIsNoDoubleClick) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  shownHost_->TracksDblClick = true;
  edit->SetClickTime(GetTickCount());
  clock_->Advance(GetDoubleClickTime() * 2);
  SimulateClick(TSimButton::Left, At(edit, 5, 5));
  Pump();
  EXPECT_EQ(shownHost_->DblClicks, 0);
}

TEST_F(DxInplaceRoutingTest, ShowAtLaysTheBorderOutsideTheCellAndIgnoresAnEmptyCell) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  EXPECT_EQ(edit->Left(), 8);
  EXPECT_EQ(edit->Top(), 8);
  EXPECT_EQ(edit->Width(), 154);
  EXPECT_EQ(edit->Height(), 24);
  edit->ShowAt(RECT{50, 50, 50, 70});
  Pump();
  EXPECT_EQ(edit->Left(), 8);
  EXPECT_EQ(edit->Width(), 154);
  EXPECT_TRUE(edit->IsVisible());
  edit->HideEdit();
  Pump();
  EXPECT_FALSE(edit->IsVisible());
  edit->ShowAt(RECT{0, 0, 0, 0});
  EXPECT_FALSE(edit->IsVisible());
}

TEST_F(DxInplaceRoutingTest, HiddenEditorLeavesNothingOfItselfOnTheHost) {
  TTestContainer* host = MakeHost();
  host->SetColor(static_cast<TColor>(RGB(200, 220, 255)));
  const std::vector<COLORREF> bare = ClientPixels(host);
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetEditValue(Variant(String(u"some text")));
  edit->SetParent(host);
  edit->ShowAt(RECT{20, 20, 180, 40});
  edit->SetFocus();
  Pump();
  ASSERT_NE(ClientPixels(host), bare);
  edit->HideEdit();
  EXPECT_EQ(ClientPixels(host), bare);
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
  // Shown again over another cell, hidden again: still nothing left.
  edit->ShowAt(RECT{40, 60, 240, 90});
  Pump();
  edit->HideEdit();
  EXPECT_EQ(ClientPixels(host), bare);
}

TEST_F(DxInplaceRoutingTest, SettingAValueAgainStillMarksItStoredUntilRestoreDefaults) {
  TTestContainer* host = MakeHost();
  auto* edit = new TdxInplaceTextEdit(host);
  EXPECT_EQ(edit->StoredValues(), 0);
  edit->SetAlignment(edit->Alignment());
  edit->SetReadOnly(edit->ReadOnly());
  EXPECT_TRUE(edit->IsAlignmentStored());
  EXPECT_TRUE(edit->IsReadOnlyStored());
  edit->SetMaxLength(0);
  EXPECT_EQ(edit->StoredValues(), dxsvAlignment | dxsvReadOnly | dxsvMaxLength);
  edit->SetReadOnly(true);
  edit->SetAlignment(taRightJustify);
  edit->RestoreDefaults();
  EXPECT_EQ(edit->StoredValues(), 0);
  EXPECT_FALSE(edit->ReadOnly());
  EXPECT_EQ(edit->Alignment(), taLeftJustify);
}

TEST_F(DxInplaceRoutingTest, HostHearsOfTheFocusComingAndLeavingForAnotherWindowOnly) {
  TdxInplaceTextEdit* edit = ShowText("abc");
  EXPECT_GE(shownHost_->FocusChanges, 1);  // gained when shown
  int before = shownHost_->FocusChanges;
  shownHost_->SetFocus();  // to the host itself: nothing to hear
  Pump();
  ASSERT_FALSE(edit->Focused());
  EXPECT_EQ(shownHost_->FocusChanges, before);
  edit->SetFocus();
  Pump();
  EXPECT_EQ(shownHost_->FocusChanges, before + 1);
  before = shownHost_->FocusChanges;
  TForm* other = MakeForm(500, 400, 200, 150);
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
  Type("x");
  Key(VK_BACK);
  Key(VK_DOWN);
  EXPECT_EQ(StringToUtf8(edit->Text()), "abc");
  EXPECT_TRUE(host->KeysHandedOver.empty());
  EXPECT_TRUE(host->CharsSeen.empty());
  host->Changing = false;
  const int keyUps = host->KeyUps;
  Type("y");
  EXPECT_EQ(StringToUtf8(edit->Text()), "abcy");
  EXPECT_GT(host->KeyUps, keyUps);
}

// A host that counts the line scrolls its wheel gives.
class TDxRoutingWheelHost : public TTestContainer {
 public:
  using TTestContainer::TTestContainer;
  int LinesDown = 0;
  int LinesUp = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_VSCROLL) {
      if (LOWORD(Message.WParam) == SB_LINEDOWN) ++LinesDown;
      if (LOWORD(Message.WParam) == SB_LINEUP) ++LinesUp;
    }
    TTestContainer::WndProc(Message);
  }
};

TEST_F(DxInplaceRoutingTest, WheelOverTheEditorScrollsTheHostByItsLineCount) {
  auto* host = MakeHostOf<TDxRoutingWheelHost>();
  auto* edit = new TdxInplaceTextEdit(host);
  edit->SetParent(host);
  edit->ShowAt(RECT{10, 10, 160, 30});
  edit->SetFocus();
  Pump();
  UINT lines = 0;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_GT(lines, 0u);
  SimulateWheel(-WHEEL_DELTA, At(edit, 5, 5));
  Pump();
  EXPECT_EQ(host->LinesDown, static_cast<int>(lines));
  SimulateWheel(WHEEL_DELTA, At(edit, 5, 5));
  Pump();
  EXPECT_EQ(host->LinesUp, static_cast<int>(lines));
}

}  // namespace
