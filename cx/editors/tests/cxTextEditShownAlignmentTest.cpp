// Where a shown text edit draws its text: by its alignment while it is not focused, and at the left
// while it is being edited when the properties ask for it; checked on the screen's pixels.
#include <memory>

#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"

namespace {

// A data source whose fields are numbers: it wants them right-aligned.
class AlignShownRightProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  // Passes a null owner, so the provider stands alone and its lifetime rests with the shared_ptr
  // handed to the properties.
  AlignShownRightProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment DefaultAlignment() override { return taRightJustify; }
};

// A data source whose alignment changes, telling its editors.
class AlignShownSwitchingProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  AlignShownSwitchingProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  TAlignment DefaultAlignment() override { return alignment; }
  // Public so that a test can write it directly. Writing it tells nobody: the editors learn of the
  // new value through Changed().
  TAlignment alignment = taRightJustify;
};

// The span of dark columns found in a control, both ends inclusive. It stays at -1 and -1 when
// nothing dark was seen.
struct AlignShownInk {
  int left = -1;
  int right = -1;
  // Testing left is enough, because TextInk sets right whenever it sets left.
  bool Found() const { return left >= 0; }
};

// The fixture shows one form with the edit under test and a second control to hold the focus, so
// that a test decides when the edit is focused. The two readers below look at pixels on the
// screen, so Pump() must come between a change and a reading.
class CxTextEditShownAlignmentTest : public CxControlsTest {
 protected:
  static constexpr int EditWidth = 200;

  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 200);
    // The form's first control takes the focus when it is shown, so the edit starts unfocused.
    sink = Add<TEdit>(form, 300, 150, 80, 21);
    edit = Add<TcxTextEdit>(form, 10, 10, EditWidth, 24);
    // Automatic height is switched off before the bounds are set again, so the edit keeps its 24
    // pixels and the rows scanned by TextInk lie inside it.
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, EditWidth, 24);
    edit->SetText(u"1234");
    form->Show();
    Pump();
    // The tests rely on this start: with the focus in the edit, left alignment on editing would
    // hide the alignment they set.
    ASSERT_TRUE(sink->Focused());
  }

  // The columns of a control's client area (up to AToX) holding dark (text) pixels.
  AlignShownInk TextInk(TControl* AControl = nullptr, int AToX = EditWidth - 3) {
    // A null control stands for the fixture's edit. The default limit fits that edit too: columns
    // 3 to 196 of 200 are read, which leaves out three columns at either side for the border.
    if (!AControl) AControl = edit;
    AlignShownInk ink;
    // Goes column by column. The first dark pixel settles a column and the break goes on to the
    // next one, so left keeps the first dark column and right ends as the last, whatever gaps lie
    // between the characters.
    for (int x = 3; x < AToX; ++x)
      for (int y = 4; y < 20; ++y) {
        const COLORREF c = static_cast<COLORREF>(ScreenPixel(AControl, x, y));
        // The channels add up to at most 765, so 384 is about half brightness: a grey of 128, 128,
        // 128 gives 384 and is passed over, one of 127 gives 381 and counts as text.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384) continue;
        if (!ink.Found()) ink.left = x;
        ink.right = x;
        break;
      }
    return ink;
  }

  // The first row of a control holding dark (text) pixels between the columns AFromX and AToX.
  static int TextTop(TControl* AControl, int AFromX, int AToX) {
    // Goes row by row, so the first hit is the highest one. Three rows at the top and bottom are
    // left out for the border; -1 means that no dark pixel was found.
    for (int y = 3; y < AControl->Height() - 3; ++y)
      for (int x = AFromX; x < AToX; ++x) {
        const COLORREF c = static_cast<COLORREF>(ScreenPixel(AControl, x, y));
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 384) return y;
      }
    return -1;
  }

  TForm* form = nullptr;
  TEdit* sink = nullptr;
  TcxTextEdit* edit = nullptr;
};

TEST_F(CxTextEditShownAlignmentTest, AnUnfocusedEditDrawsItsTextByItsAlignment) {
  AlignShownInk ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_LT(ink.left, 10) << "left-aligned by default";

  edit->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  Pump();
  KeepCheckedWindow(form->Handle(), "right");
  ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2) << "the text stands right while the edit is not focused";
  // TextInk stops at column 196, so this wants the last dark column between 189 and 196, close to
  // the right border.
  EXPECT_GT(ink.right, EditWidth - 12);

  edit->ActiveProperties()->Alignment()->SetHorz(taCenter);
  Pump();
  ink = TextInk();
  ASSERT_TRUE(ink.Found());
  // The middle of the ink may lie from 94 to 106; the slack covers characters that do not fill
  // their cells evenly.
  EXPECT_NEAR((ink.left + ink.right) / 2, EditWidth / 2, 6) << "the text stands in the middle";
}

TEST_F(CxTextEditShownAlignmentTest, TheDataSourcesRightAlignmentIsShownUntilTheEditIsFocused) {
  edit->ActiveProperties()->SetDefaultValuesProvider(std::make_shared<AlignShownRightProvider>());
  Pump();
  // No alignment was set on the properties themselves, so right can come only from the provider's
  // default.
  ASSERT_EQ(edit->ActiveProperties()->Alignment()->Horz(), taRightJustify);
  AlignShownInk ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2) << "a number of the data source stands right";

  edit->SetFocus();
  Pump();
  KeepCheckedWindow(form->Handle(), "focused");
  ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_LT(ink.left, 10) << "while editing, the text stands left";

  // Moving the focus to the other control ends the editing and brings back the painted, aligned
  // text.
  sink->SetFocus();
  Pump();
  ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2) << "right again once the focus has left";
}

TEST_F(CxTextEditShownAlignmentTest, TheDataSourcesChangeNoticeRepaintsTheUnfocusedEditAtOnce) {
  auto provider = std::make_shared<AlignShownSwitchingProvider>();
  edit->ActiveProperties()->SetDefaultValuesProvider(provider);
  Pump();
  AlignShownInk ink = TextInk();
  ASSERT_TRUE(ink.Found());
  ASSERT_GT(ink.left, EditWidth / 2);

  // The field alone changes nothing on the screen. Between the two readings there is no property
  // setter and no focus change, so a repaint has to come from Changed().
  provider->alignment = taLeftJustify;
  provider->Changed();
  Pump();
  KeepCheckedWindow(form->Handle(), "left again");
  ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_LT(ink.left, 10) << "nothing else repainted the edit";
  // TextInk reports the last dark column, so a leftover of the old text in the right half would
  // push right beyond 100.
  EXPECT_LT(ink.right, EditWidth / 2) << "no trace of the right-aligned text";
}

TEST_F(CxTextEditShownAlignmentTest, WithoutLeftAlignmentOnEditingAFocusedEditKeepsItsAlignment) {
  edit->ActiveProperties()->SetUseLeftAlignmentOnEditing(false);
  edit->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  edit->SetFocus();
  Pump();
  const AlignShownInk ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2);
}

TEST_F(CxTextEditShownAlignmentTest, AClickOnARightAlignedTextFocusesTheEditForTyping) {
  edit->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  Pump();
  Click(edit, EditWidth - 20, 12);
  ASSERT_TRUE(edit->Focused()) << "the hidden inner edit does not swallow the click";
  // End puts the caret behind the text and drops any selection, so the 5 is appended and does not
  // replace what was there.
  Key(VK_END);
  SimulateText(u"5");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"12345"));
  const AlignShownInk ink = TextInk();
  ASSERT_TRUE(ink.Found());
  EXPECT_LT(ink.left, 10) << "the typed text is shown left while editing";
}

TEST_F(CxTextEditShownAlignmentTest, AnEditRightAlignedBeforeTheFormIsShownAlignsLeftWhileEditing) {
  // Placed below the fixture's form, which ends at 100 + 200 = 300, so neither form covers the
  // other and the pixels read belong to the right window.
  TForm* second = MakeForm(100, 320, 420, 100);
  auto* first = Add<TEdit>(second, 300, 50, 80, 21);
  auto* right = Add<TcxTextEdit>(second, 10, 10, EditWidth, 24);
  right->SetAutoSize(false);
  right->SetBounds(10, 10, EditWidth, 24);
  right->SetText(u"1234");
  // Set before Show(), so the edit is never on the screen with the default alignment.
  right->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  second->Show();
  Pump();
  ASSERT_TRUE(first->Focused());
  AlignShownInk ink = TextInk(right);
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2);
  // TextTop excludes its end column while ink.right is inclusive, hence the + 1. The row is kept
  // to compare the painted text with the inner edit's text later.
  const int paintedTop = TextTop(right, ink.left, ink.right + 1);

  right->SetFocus();
  Pump();
  // A selection paints its own background behind the characters, which could be taken for ink.
  right->InnerTextEdit()->SetSelLength(0);
  Pump();
  ink = TextInk(right);
  ASSERT_TRUE(ink.Found()) << "the inner edit shows the text while editing";
  EXPECT_LT(ink.left, 10);
  // The caret stands behind the text: only the first character's columns are looked at.
  EXPECT_EQ(TextTop(right, ink.left, ink.left + 4), paintedTop) << "the text does not jump when focused";
}

TEST_F(CxTextEditShownAlignmentTest, ARightAlignedSpinEditShowsItsNumberBesideItsButtons) {
  auto* spin = Add<TcxSpinEdit>(form, 10, 50, EditWidth, 24);
  spin->SetAutoSize(false);
  spin->SetBounds(10, 50, EditWidth, 24);
  spin->SetValue(Variant(42));
  Pump();
  spin->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  Pump();
  KeepCheckedWindow(form->Handle(), "spin");
  // The scan stops where the text area ends, so that dark pixels of the buttons are not counted as
  // part of the number.
  const int textAreaRight = spin->EditViewInfo()->ClientRect.right;
  const AlignShownInk ink = TextInk(spin, textAreaRight);
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.left, EditWidth / 2);
  EXPECT_GT(ink.right, textAreaRight - 12) << "the number ends at the buttons";
}

}  // namespace
