/*
 * Checks the memo editor first through its properties object alone, for display text, defaults,
 * change notices and copying, and then as a live control on a shown form. In the live tests keys
 * and typed text go in through the focused memo, and what comes out is compared in its text, lines
 * and edit value. Those tests call MakeForm2 before anything else, because the fixture's pointers
 * are null until then. The last test sends a memo through a stream and compares the copy with its
 * source.
 */
#include "cx/editors/cxMemo.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"

namespace {

TEST(CxMemoPropertiesTest, DisplayTextIsTheFirstLineOfAtMost250Characters) {
  TcxMemoProperties properties(nullptr);
  const String longLine(300, u'x');
  // The break stands at index 260, past the limit of 250, so here the length cuts the text and not
  // the break.
  const String lateBreak = String(260, u'y') + u"\r\nz";
  struct Case {
    String value;
    bool fullText;
    String shown;
  } cases[] = {
      {u"line 1\r\nline 2", false, u"line 1"},
      {u"line 1\nline 2", false, u"line 1"},
      {u"line 1\r\nline 2", true, u"line 1\r\nline 2"},
      {longLine, false, String(250, u'x')},
      {lateBreak, false, String(250, u'y')},
      // The cut never falls inside a character: an emoji or a letter with its mark goes whole.
      {String(249, u'x') + u"\U0001F600tail", false, String(249, u'x')},
      {String(249, u'x') + u"e\u0301tail", false, String(249, u'x')},
      {u"", false, u""},
  };
  // In the emoji case the surrogate pair fills indexes 249 and 250, so a cut after 250 units would
  // keep half of it; the result steps back to 249. The e with its accent fills the same two places
  // and is dropped the same way.
  for (const Case& c : cases) EXPECT_EQ(properties.GetDisplayText(c.value, c.fullText), c.shown);
}

TEST(CxMemoPropertiesTest, DefaultsSettersAndAssign) {
  TcxMemoProperties source(nullptr);
  EXPECT_FALSE(source.AutoSelect());
  EXPECT_EQ(source.ScrollBars(), ssNone);
  EXPECT_TRUE(source.WantReturns());
  EXPECT_FALSE(source.WantTabs());
  EXPECT_TRUE(source.WordWrap());
  EXPECT_TRUE(source.IsMultiLine());
  EXPECT_FALSE(source.AcceptsTabKey());
  EXPECT_EQ(source.GetContainerClass(), TcxMemo::StaticClass());

  int changes = 0;
  source.OnPropertiesChanged = [&](TObject*) { ++changes; };
  source.SetWantTabs(true);
  source.SetWantTabs(true);  // unchanged: no notification
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(source.AcceptsTabKey());
  // These three, like WantTabs, now differ from the defaults checked above, so a setting that
  // Assign left out would show up in the copy.
  source.SetScrollBars(ssBoth);
  source.SetWordWrap(false);
  source.SetWantReturns(false);
  source.SetHorzAlignment(taRightJustify);

  TcxMemoProperties copy(nullptr);
  int copyChanges = 0;
  copy.OnPropertiesChanged = [&](TObject*) { ++copyChanges; };
  copy.Assign(&source);
  EXPECT_EQ(copy.ScrollBars(), ssBoth);
  EXPECT_FALSE(copy.WordWrap());
  EXPECT_FALSE(copy.WantReturns());
  EXPECT_TRUE(copy.WantTabs());
  EXPECT_EQ(copy.HorzAlignment(), taRightJustify);
  EXPECT_EQ(copyChanges, 1);  // one notification for the whole assignment
}

// Two memos, one above the other: memo takes the input, and next is where Tab should lead and
// serves as an untouched, empty memo.
class CxMemoTest : public CxControlsTest {
 protected:
  void MakeForm2() {
    form = MakeForm(100, 100, 420, 300);
    memo = Add<TcxMemo>(form, 10, 10, 200, 120);
    next = Add<TcxMemo>(form, 10, 150, 200, 120);
    form->Show();
    Pump();
    memo->SetFocus();
    Pump();
    ASSERT_TRUE(memo->Focused());
  }
  TForm* form = nullptr;
  TcxMemo* memo = nullptr;
  TcxMemo* next = nullptr;
};

TEST_F(CxMemoTest, CreatedAsAMultiLineMemo) {
  MakeForm2();
  EXPECT_TRUE(memo->InnerTextEdit()->InheritsFrom(TCustomMemo::StaticClass()));
  // Given neither parent nor bounds, so the size read back is the one it was constructed with, not
  // the 200 by 120 of the fixture's memos.
  TcxMemo* plain = new TcxMemo(form);
  EXPECT_EQ(plain->Width(), 185);
  EXPECT_EQ(plain->Height(), 89);
}

TEST_F(CxMemoTest, EnterKeysThatModifyDependOnWantReturnsAndWantTabs) {
  MakeForm2();
  TcxMemoProperties* properties = memo->Properties();
  struct Case {
    bool wantReturns, wantTabs;
    WORD key;
    TShiftState shift;
    bool modifies;
  } cases[] = {
      {true, false, VK_RETURN, {}, true},
      {false, false, VK_RETURN, {}, false},
      {false, false, VK_RETURN, {ssCtrl}, true},
      {true, false, VK_TAB, {}, false},
      {true, true, VK_TAB, {}, true},
  };
  for (const Case& c : cases) {
    // Both settings are written for every case, so nothing carries over from the case before.
    properties->SetWantReturns(c.wantReturns);
    properties->SetWantTabs(c.wantTabs);
    EXPECT_EQ(memo->CanKeyDownModifyEdit(c.key, c.shift), c.modifies) << c.key << " " << c.wantReturns;
  }
}

// The line break and the tab the memo takes are edits like any typed character: an editor that
// refuses the edit (here its OnEditing; a read-only field in a grid the same way) keeps its text.
TEST_F(CxMemoTest, ARefusedEditTakesNoLineBreakNorTab) {
  MakeForm2();
  // Without WantTabs the Tab would move the focus and leave the text alone anyway, proving nothing
  // about the refusal. WantReturns is already on by default.
  memo->Properties()->SetWantTabs(true);
  memo->SetEditValue(Variant(u"первая"));
  Pump();
  memo->OnEditing = [](TObject*, bool& Allow) { Allow = false; };
  for (const UINT key : {VK_RETURN, VK_TAB}) {
    Key(key);
    EXPECT_EQ(StringToUtf8(memo->Text()), "первая") << key;
    EXPECT_EQ(VarToStr(memo->EditValue()), u"первая") << key;
  }
}

TEST_F(CxMemoTest, TypedLinesBecomeTheValueAndTabMovesTheFocus) {
  MakeForm2();
  SimulateText(u"первая");
  Pump();
  Key(VK_RETURN);
  SimulateText(u"вторая");
  Pump();
  EXPECT_EQ(memo->Lines()->Count(), 2);
  // Read while the memo still has the focus: typing reaches the value without waiting for an exit.
  EXPECT_EQ(VarToStr(memo->EditValue()), u"первая\r\nвторая");
  EXPECT_EQ(memo->ActiveProperties()->GetDisplayText(memo->EditValue()), u"первая");
  Key(VK_TAB);
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(VarToStr(memo->EditValue()).find(u'\t'), String::npos);
}

// Without WantReturns Enter is the form's (its default button); Ctrl+Enter still breaks the line.
TEST_F(CxMemoTest, CtrlEnterBreaksTheLineWithoutWantReturns) {
  MakeForm2();
  memo->Properties()->SetWantReturns(false);
  SimulateText(u"первая");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(VarToStr(memo->EditValue()), u"первая");
  Key(VK_RETURN, 2);  // with Ctrl
  SimulateText(u"вторая");
  Pump();
  EXPECT_EQ(VarToStr(memo->EditValue()), u"первая\r\nвторая");
  // Had the plain Enter broken the line as well, there would be three lines here.
  EXPECT_EQ(memo->Lines()->Count(), 2);
}

TEST_F(CxMemoTest, CtrlASelectsEverythingWhenThereIsText) {
  MakeForm2();
  SimulateText(u"abc");
  Pump();
  Key(VK_RETURN);
  SimulateText(u"de");
  Pump();
  // The handler takes the key by reference and sets it to 0 once it has dealt with it, so the
  // variable shows who handled the key.
  WORD key = 'A';
  memo->DoEditKeyDown(key, {ssCtrl});
  EXPECT_EQ(key, 0);
  EXPECT_EQ(memo->SelStart(), 0);
  // The line break counts as two characters: 3 + 2 + 2 gives 7.
  EXPECT_EQ(memo->SelLength(), static_cast<int>(memo->Text().size()));

  next->SetFocus();
  Pump();
  key = 'A';
  next->DoEditKeyDown(key, {ssCtrl});
  EXPECT_EQ(key, 'A');  // an empty memo leaves the key to the inner memo
}

}  // namespace

TEST_F(CxMemoTest, LinesLongerThanMaxLengthAreReadBackAndTheLimitStillHolds) {
  MakeForm2();
  next->Lines()->Add(u"a first line");
  next->Lines()->Add(u"second");
  // The lines are 12 and 6 characters long, so both exceed the limit that is streamed with them.
  next->ActiveProperties()->SetMaxLength(5);  // limits typing; the lines already there stay
  TMemoryStream stream;
  WriteComponent(&stream, next);
  auto* copy = Add<TcxMemo>(form, 220, 150, 10, 10);
  // Writing left the position at the end; reading has to start from the beginning.
  stream.SetPosition(0);
  ASSERT_NO_THROW(ReadComponent(&stream, copy));
  Pump();
  EXPECT_EQ(copy->Lines()->Count(), 2);
  EXPECT_EQ(copy->Lines()->Text(), next->Lines()->Text());
  // A memo read with Lines has their text as its value.
  EXPECT_EQ(VarToStr(copy->EditValue()), copy->Lines()->Text());
  EXPECT_EQ(copy->InnerTextEdit()->MaxLength(), 5);
}
