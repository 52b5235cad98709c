// The standard controls as framework classes over the native windows, in the fixed-metrics font
// (characters 8 x 16 pixels): edits and memos, labels, buttons, check and radio boxes, list boxes,
// check list boxes, panels, splitters, labelled edits and speed buttons, and a form resource of them.
#include <limits>

#include "platform/classes/FormResources.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/tests/FixedFontFormTest.h"

// Tests here take the form, the clock and the list of forms from the base fixture. Expected sizes
// are worked out from the 8 x 16 font, so another font would break the numbers, not the controls.
class StdCtrlsTest : public FixedFontFormTest {
 protected:
  // The text goes to whichever control has the focus, so a test sets the focus first. The pump
  // lets the control handle the input before the caller checks it.
  static void Type(const String& text) {
    SimulateText(text);
    Pump();
  }
};

TEST_F(StdCtrlsTest, EditTextSelectionAndChangeEvents) {
  // The handler is attached after the edit is made, so the count starts at zero and covers just
  // the edits below: one for SetText, one for SetSelText.
  auto* e = Add<TEdit>(form, "Edit", 10, 10, 200, 24);
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  e->SetText(u"hello world");
  EXPECT_EQ(changes, 1);
  // Positions count from zero: 6 is the "w" of "hello world", and five characters from there reach
  // the end.
  e->SetSelStart(6);
  e->SetSelLength(5);
  EXPECT_EQ(e->SelText(), u"world");
  e->SetSelText(u"there");
  EXPECT_EQ(e->Text(), u"hello there");
  EXPECT_EQ(changes, 2);
  e->SelectAll();
  EXPECT_EQ(e->SelLength(), 11);
  e->CopyToClipboard();
  // The text has to be on the clipboard before the selection is cleared, since the paste below is
  // what brings it back.
  e->ClearSelection();
  EXPECT_EQ(e->Text(), u"");
  e->PasteFromClipboard();
  EXPECT_EQ(e->Text(), u"hello there");
  // Undo takes back the last edit, the paste, and so returns to the empty text that ClearSelection
  // left, not to the text before it.
  e->Undo();
  EXPECT_EQ(e->Text(), u"");
  // Typing goes through the window and is a modification.
  e->SetFocus();
  // The flag is put down first, so that finding it up afterwards can be due to nothing but the
  // typing.
  e->SetModified(false);
  Type(u"abc");
  EXPECT_EQ(e->Text(), u"abc");
  EXPECT_TRUE(e->Modified());
}

TEST_F(StdCtrlsTest, EditPropertiesSurviveTheWindowBeingMadeAgain) {
  auto* e = Add<TEdit>(form, "Edit", 10, 10, 200, 24);
  // These properties are set before the change of case, which replaces the window, so each has to
  // be carried over to the new one and not just sent once to the old.
  e->SetMaxLength(4);
  e->SetPasswordChar(u'*');
  e->SetText(u"ab");
  e->SetModified(true);
  e->SetCharCase(ecUpperCase);  // a new window, and the text in upper case
  EXPECT_EQ(e->Text(), u"AB");
  // Putting the text back into a new window must not reset the flag set above.
  EXPECT_TRUE(e->Modified());
  EXPECT_EQ(SendMessage(e->Handle(), EM_GETPASSWORDCHAR, 0, 0), u'*');
  e->SetFocus();
  // The caret goes behind "AB", so the typed letters are appended.
  Key(VK_END);
  // The Russian layout is active just while the Cyrillic letters are typed; the US one is back
  // before the Latin letter further down.
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  Type(S("щит"));
  ActivateKeyboardLayout(HKL_US, 0);
  // "AB" uses two of the four places, so of the three typed letters the first two fit and the last
  // is dropped.
  EXPECT_EQ(e->Text(), S("ABЩИ"));  // upper case, and cut at four
  e->SetReadOnly(true);
  Type(u"x");
  EXPECT_EQ(e->Text(), S("ABЩИ"));
}

TEST_F(StdCtrlsTest, EnteringAnEditByTabSelectsItsText) {
  auto* first = Add<TEdit>(form, "First", 10, 10, 100, 24);
  auto* second = Add<TEdit>(form, "Second", 10, 40, 100, 24);
  second->SetText(u"select me");
  first->SetFocus();
  Key(VK_TAB);
  EXPECT_TRUE(second->Focused());
  // The nine characters of "select me": entering by Tab selected the whole text.
  EXPECT_EQ(second->SelLength(), 9);
  second->SetAutoSelect(false);
  // Setting the start also drops the selection left from the first entry; otherwise its nine
  // characters would still be there to be counted below.
  second->SetSelStart(0);
  // The first key leaves the edit and the second enters it again, so the entry is repeated with
  // AutoSelect off.
  Key(VK_TAB, 1);
  Key(VK_TAB);
  EXPECT_EQ(second->SelLength(), 0);
}

TEST_F(StdCtrlsTest, MemoLinesReadAndWriteTheWindow) {
  auto* m = Add<TMemo>(form, "Memo", 10, 10, 200, 100);
  TStrings* lines = m->Lines();
  EXPECT_EQ(m->Text(), u"Memo");  // a new memo shows its name
  lines->Clear();
  lines->Add(u"one");
  lines->Add(u"two");
  lines->Insert(1, u"half");
  EXPECT_EQ(m->Text(), u"one\r\nhalf\r\ntwo\r\n");  // added lines end with a line break
  // The line break at the end of the text does not open a fourth, empty line in the count.
  EXPECT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Strings(2), u"two");
  // Replacing a line keeps its break, and deleting one takes its break along, so the remaining
  // text still ends with a single break.
  lines->SetStrings(0, u"ONE");
  lines->Delete(2);
  EXPECT_EQ(m->Text(), u"ONE\r\nhalf\r\n");
  lines->Delete(0);
  EXPECT_EQ(lines->Count(), 1);
  // One line is left, so index 5 is out of range; the memo's strings throw, as opposed to
  // returning an empty text.
  EXPECT_THROW(lines->Strings(5), EStringListError);
  // A lone "\n" and a lone "\r" each count as a line break and are stored as "\r\n". Unlike Add,
  // SetText puts no break after the last line.
  lines->SetText(u"a\nb\rc");
  EXPECT_EQ(m->Text(), u"a\r\nb\r\nc");
  lines->Clear();
  EXPECT_EQ(lines->Count(), 0);
  // The capacity is the window's limit.
  m->SetMaxLength(5);
  // With its line break "abc" takes 3 + 2 = 5 characters, the whole limit. The next Add finds no
  // room and must report that by an exception, not by silently cutting the line.
  lines->Add(u"abc");
  EXPECT_THROW(lines->Add(u"defgh"), EInvalidOperation);
}

TEST_F(StdCtrlsTest, MemoEnterAndTabFollowWantReturnsAndWantTabs) {
  auto* m = Add<TMemo>(form, "Memo", 10, 10, 200, 100);
  auto* ok = Add<TButton>(form, "Ok", 250, 10, 75, 25);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  // A new memo holds its own name, which would otherwise be mixed with the typed lines.
  m->Clear();
  m->SetFocus();
  Type(u"a");
  Key(VK_RETURN);
  Type(u"b");
  // With WantReturns at its initial value Enter breaks the line and the default button hears
  // nothing of it.
  EXPECT_EQ(m->Lines()->Count(), 2);
  EXPECT_EQ(clicks, 0);
  m->SetWantReturns(false);
  Key(VK_RETURN);  // goes to the default button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(m->Lines()->Count(), 2);
  m->SetWantTabs(true);
  Key(VK_TAB);
  EXPECT_TRUE(m->Focused());
  // The caret still stands behind the "b", as the Enter that went to the button left the text
  // alone, so the tab character lands there.
  EXPECT_EQ(m->Lines()->Strings(1), u"b\t");
  m->SetWantTabs(false);
  Key(VK_TAB);
  EXPECT_FALSE(m->Focused());
}

TEST_F(StdCtrlsTest, LabelSizesItselfAndItsAcceleratorFocusesItsControl) {
  auto* l = Add<TLabel>(form, "Label", 10, 10, 10, 10);
  l->SetCaption(u"&Name");
  EXPECT_EQ(l->Width(), 32);  // four characters, the '&' marks the accelerator
  EXPECT_EQ(l->Height(), 16);
  // The right edge is at 10 + 32 = 42. "Na" is 16 pixels wide, so the label has to move its left
  // side to 42 - 16 = 26.
  l->SetAlignment(taRightJustify);
  l->SetCaption(u"Na");
  EXPECT_EQ(l->Left(), 26);  // the right edge stays
  EXPECT_EQ(l->Width(), 16);
  auto* e = Add<TEdit>(form, "Edit", 10, 40, 100, 24);
  auto* other = Add<TEdit>(form, "Other", 10, 70, 100, 24);
  l->SetCaption(u"&Name");
  l->SetFocusControl(e);
  // The focus is put elsewhere first, so that the edit can have it below just through the
  // accelerator.
  other->SetFocus();
  Key('N', 4);
  EXPECT_TRUE(e->Focused());
  // Drawn in the font colour on the parent.
  l->SetCaption(u"W");
  form->Update();
  // The point lies inside the single "W", 3 pixels in and half way down its 16 rows; a low red
  // value means dark ink there.
  EXPECT_LT(GetRValue(ColorToRGB(form->Canvas()->Pixels(l->Left() + 3, l->Top() + 8))), 64);
  // Row 20 is below the label's 16 rows, so the form's own colour must show.
  EXPECT_EQ(form->Canvas()->Pixels(l->Left() + 3, l->Top() + 20), ColorToRGB(form->Color()));
}

TEST_F(StdCtrlsTest, StaticTextIsAWindowThatClicks) {
  auto* s = Add<TStaticText>(form, "Static", 10, 10, 10, 10);
  s->SetCaption(u"Link");
  // Like the label it sizes itself to its caption: four characters of 8 pixels, in place of the
  // width of 10 it was made with.
  EXPECT_EQ(s->Width(), 32);
  int clicks = 0;
  s->OnClick = [&](TObject*) { ++clicks; };
  Click(s, 5, 5);
  EXPECT_EQ(clicks, 1);
  // The window class carries the framework class's name, so code that looks at class names sees
  // that one.
  EXPECT_EQ(GetClassNameString(s->Handle()), u"TStaticText");
}

TEST_F(StdCtrlsTest, DefaultAndCancelButtonsAnswerEnterAndEscapeInAModalForm) {
  auto* f = MakeForm(100, 100, 300, 200);
  auto* e = Add<TEdit>(f, "Edit", 10, 10, 100, 24);
  auto* ok = Add<TButton>(f, "Ok", 10, 50, 75, 25);
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  auto* cancel = Add<TButton>(f, "Cancel", 100, 50, 75, 25);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  f->SetActiveControl(e);
  // The key is queued before the call because ShowModal does not return until the form closes; its
  // own message loop then picks the key up. The same order is needed at each ShowModal below.
  SimulateKeyPress(VK_RETURN);
  EXPECT_EQ(f->ShowModal(), mrOk);
  SimulateKeyPress(VK_ESCAPE);
  EXPECT_EQ(f->ShowModal(), mrCancel);
  // A focused button is the one Enter presses.
  f->SetActiveControl(cancel);
  // The OK button is still the default one, but the focused button takes precedence, so the result
  // is mrCancel.
  SimulateKeyPress(VK_RETURN);
  EXPECT_EQ(f->ShowModal(), mrCancel);
  // Clicking a button without a ModalResult leaves the form open.
  auto* plain = Add<TButton>(f, "Plain", 200, 50, 75, 25);
  int clicks = 0;
  plain->OnClick = [&](TObject*) { ++clicks; };
  f->SetActiveControl(e);
  SimulateClick(TSimButton::Left, At(plain, 5, 5));
  // The click does not end the modal loop, so the queued Escape has to; without it ShowModal would
  // not return.
  SimulateKeyPress(VK_ESCAPE);
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, CheckBoxStatesAndClicks) {
  auto* c = Add<TCheckBox>(form, "Check", 10, 10, 120, 20);
  int clicks = 0;
  c->OnClick = [&](TObject*) { ++clicks; };
  Click(c, 5, 10);
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(SendMessage(c->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // Allowing the third state does not change the present one: the box stays checked, and the cycle
  // below starts from there.
  c->SetAllowGrayed(true);
  std::vector<TCheckBoxState> states;
  for (int i = 0; i < 3; ++i) {
    Click(c, 5, 10);
    states.push_back(c->State());
  }
  // From checked the cycle runs to unchecked, grayed and checked again. These three clicks and the
  // first one make the count of 4.
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbUnchecked, cbGrayed, cbChecked}));
  EXPECT_EQ(clicks, 4);
  c->SetChecked(false);  // a change by code fires OnClick too
  EXPECT_EQ(clicks, 5);
  c->SetFocus();
  Key(VK_SPACE);
  // Space takes the same step as a click: from unchecked, which SetChecked(false) left, on to
  // grayed.
  EXPECT_EQ(c->State(), cbGrayed);
}

// Esc during a press, by the mouse or by Space, lets the button up: the release changes nothing.
TEST_F(StdCtrlsTest, EscCutsACheckOrRadioButtonsPressShort) {
  auto* check = Add<TCheckBox>(form, "Check", 10, 10, 120, 20);
  auto* radio = Add<TRadioButton>(form, "Radio", 10, 40, 120, 20);
  int clicks = 0;
  // Both buttons share one counter, which must still be zero after the loop.
  check->OnClick = radio->OnClick = [&](TObject*) { ++clicks; };
  // The casts give both elements one type, without which the braced list could not be deduced.
  for (TButtonControl* button : {static_cast<TButtonControl*>(check), static_cast<TButtonControl*>(radio)}) {
    SCOPED_TRACE(StringToUtf8(button->ClassName()));
    const POINT p = At(button, 5, 10);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    // Esc comes while the mouse button is still held, so the checks that follow see the state
    // before any release.
    Key(VK_ESCAPE);
    EXPECT_EQ(GetCapture(), nullptr) << "the press lets the mouse go";
    EXPECT_EQ(SendMessage(button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the button is up";
    SimulateMouseUp(TSimButton::Left, p);
    Pump();
    ASSERT_TRUE(button->Focused()) << "the press focused it";
    // Space is sent as a separate down and up, so that Esc falls between them; a release that
    // still counted would check the button.
    SimulateKeyDown(VK_SPACE);
    Pump();
    Key(VK_ESCAPE);
    SimulateKeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(SendMessage(button->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(StdCtrlsTest, RadioButtonsOfOneParentExcludeEachOther) {
  auto* a = Add<TRadioButton>(form, "A", 10, 10, 100, 20);
  auto* b = Add<TRadioButton>(form, "B", 10, 30, 100, 20);
  auto* group = Add<TGroupBox>(form, "Group", 150, 10, 200, 100);
  auto* c = Add<TRadioButton>(group, "C", 10, 30, 100, 20);
  // One button in each parent is checked first, so the click on the third can show which of them
  // it clears.
  a->SetChecked(true);
  c->SetChecked(true);
  Click(b, 5, 10);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked());  // another parent
  EXPECT_EQ(SendMessage(a->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Child positions count from the top of the box itself, caption included: a Top of 30 is 30
  // pixels below the group's client origin, with nothing added for the caption.
  EXPECT_EQ(c->ClientToScreen(POINT{0, 0}).y - group->ClientToScreen(POINT{0, 0}).y, 30);
}

TEST_F(StdCtrlsTest, ListBoxItemsIndexAndPositions) {
  auto* l = Add<TListBox>(form, "List", 10, 10, 120, 100);
  l->Items()->Add(u"pear");
  l->Items()->Add(u"apple");
  // The pointer serves as a mere tag here: it is compared, not used as an object.
  l->Items()->AddObject(u"plum", reinterpret_cast<TObject*>(form));
  EXPECT_EQ(l->Items()->Objects(2), form);
  l->SetItemIndex(1);
  EXPECT_EQ(l->ItemIndex(), 1);
  int clicks = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  // Rows are 16 pixels high, so y = 37 falls into row 2, which spans 32 to 47.
  Click(l, 5, 2 * 16 + 5);
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(l->ItemAtPos(POINT{5, 20}, true), 1);
  // Three rows end at y = 48, so 90 is below the last item. With true the answer is then -1; with
  // false it is the count, 3, the place where a dropped item would go.
  EXPECT_EQ(l->ItemAtPos(POINT{5, 90}, true), -1);
  EXPECT_EQ(l->ItemAtPos(POINT{5, 90}, false), 3);
  EXPECT_EQ(l->ItemRect(1).top, 16);
  // Sorting makes the window again: the items, their objects and the selected index stay.
  l->SetSorted(true);
  EXPECT_EQ(l->Items()->Strings(0), u"apple");
  // Sorted, the order is apple, pear, plum. "plum" was last before too, so index 2 still names the
  // same item with its object.
  EXPECT_EQ(l->Items()->Objects(2), form);
  EXPECT_EQ(l->ItemIndex(), 2);
  l->Items()->Delete(0);
  EXPECT_EQ(l->Count(), 2);
  l->Clear();
  EXPECT_EQ(l->ItemIndex(), -1);
}

TEST_F(StdCtrlsTest, OwnerDrawVariableListBoxMeasuresAndDrawsThroughEvents) {
  auto* l = Add<TListBox>(form, "List", 10, 10, 120, 150);
  l->SetStyle(lbOwnerDrawVariable);
  // Heights come out as 20, 30 and 40, which puts the tops at 0, 20 and 50. The handler is in
  // place before items are added, since a window with variable rows asks for a height as each item
  // is inserted.
  l->OnMeasureItem = [](TWinControl*, int Index, int& Height) { Height = 20 + 10 * Index; };
  std::vector<std::pair<int, RECT>> drawn;
  l->OnDrawItem = [&](TWinControl* c, int Index, const RECT& Rect, TOwnerDrawState State) {
    drawn.push_back({Index, Rect});
    auto* list = static_cast<TListBox*>(c);
    list->Canvas()->FillRect(Rect);
    list->Canvas()->TextOut(Rect.left, Rect.top, list->Items()->Strings(Index));
    (void)State;
  };
  for (auto* s : {u"a", u"b", u"c"}) l->Items()->Add(s);
  EXPECT_EQ(l->ItemRect(2).top, 50);  // 20 + 30
  EXPECT_EQ(l->ItemAtPos(POINT{5, 45}, true), 1);
  l->SetItemIndex(1);
  l->Invalidate();
  l->Update();
  // At least three, as an earlier paint may have added entries; the checks below rely on the items
  // being drawn from the top down.
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].first, 1);
  EXPECT_EQ(drawn[1].second, (RECT{0, 20, l->ClientWidth(), 50}));
  // The selected item is drawn in the highlight colours the canvas was given.
  EXPECT_EQ(l->Canvas()->Brush()->Color(), clWindow);
  HDC dc = GetDC(l->Handle());
  // The point is inside item 1 (rows 20 to 49) and right of its single 8-pixel letter, so it shows
  // the fill. The handler sets no colours: FillRect used the highlight given for the item, and the
  // brush is back at clWindow afterwards.
  EXPECT_EQ(GetPixel(dc, 60, 25), ColorToColorRef(clHighlight));
  ReleaseDC(l->Handle(), dc);
}

// A list measured on its canvas and then made again (a sort, before anything painted it) measures
// on its new window, not through the device context of the one destroyed.
TEST_F(StdCtrlsTest, AListMadeAgainMeasuresItsItemsOnItsNewWindow) {
  auto* l = Add<TListBox>(form, "List", 10, 10, 120, 150);
  l->SetStyle(lbOwnerDrawVariable);
  l->OnMeasureItem = [](TWinControl* c, int, int& Height) {
    // Asking the canvas for a text height ties it to the list's current window, which is the state
    // the sort below has to cope with.
    Height = static_cast<TListBox*>(c)->Canvas()->TextHeight(u"Wg");
  };
  l->Items()->Add(u"pear");
  const int rowHeight = l->ItemRect(0).bottom - l->ItemRect(0).top;
  ASSERT_EQ(rowHeight, l->Canvas()->TextHeight(u"Wg"));
  const HWND first = l->Handle();
  l->SetSorted(true);
  // Were the window kept, the height check after it would say nothing about measuring on a new
  // one.
  ASSERT_NE(l->Handle(), first);
  EXPECT_EQ(l->ItemRect(0).bottom - l->ItemRect(0).top, rowHeight);
}

TEST_F(StdCtrlsTest, CheckListBoxChecksByClickAndSpace) {
  auto* l = Add<TCheckListBox>(form, "Checks", 10, 10, 200, 100);
  for (auto* s : {u"first", u"second", u"third"}) l->Items()->Add(s);
  l->Items()->SetObjects(1, form);
  int checks = 0;
  l->OnClickCheck = [&](TObject*) { ++checks; };
  // x = 5 is on the check box and y = 24 in the second row, so item 1 changes state.
  Click(l, 5, 16 + 8);  // on the box
  EXPECT_TRUE(l->Checked(1));
  Click(l, 60, 2 * 16 + 8);  // on the text: selects only
  EXPECT_FALSE(l->Checked(2));
  EXPECT_EQ(l->ItemIndex(), 2);
  // Space acts on the item selected by the click before it, and it fires OnClickCheck as a click
  // on the box does, which gives the count of 2.
  Key(VK_SPACE);
  EXPECT_TRUE(l->Checked(2));
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(l->Items()->Objects(1), form);  // the object is kept beside the state
  l->SetItemEnabled(0, false);
  Click(l, 5, 8);
  EXPECT_FALSE(l->Checked(0));
  // A disabled item refuses the user's clicks but still takes a state set by code.
  l->SetState(0, cbGrayed);
  EXPECT_EQ(l->State(0), cbGrayed);
  // Two columns, as the program's list of reports has.
  l->SetColumns(2);
  EXPECT_TRUE(l->Checked(1));
  EXPECT_EQ(l->ItemRect(2).left, 0);
  // Nine items now, 0 to 8. A height of 100 holds six whole rows of 16, so item 8 has to start in
  // the second column.
  for (int i = 0; i < 6; ++i) l->Items()->Add(u"more");
  EXPECT_GT(l->ItemRect(8).left, 0);
  l->Items()->Delete(1);
  EXPECT_TRUE(l->Checked(1));  // "third" moved up with its state
}

TEST_F(StdCtrlsTest, PanelBevelsAndBorderShrinkTheClientArea) {
  auto* p = Add<TPanel>(form, "Panel", 10, 10, 200, 100);
  p->SetBevelOuter(bvRaised);
  p->SetBevelInner(bvLowered);
  p->SetBevelWidth(2);
  p->SetBorderWidth(3);
  auto* inner = Add<TTestPanel>(p, "Inner", 0, 0, 10, 10);
  inner->SetAlign(alClient);
  // The frame is 2 (outer bevel) + 3 (border) + 2 (inner bevel) = 7 pixels on each side, so the
  // child spans 7 to 200 - 7 = 193 across and 7 to 100 - 7 = 93 down.
  EXPECT_EQ(inner->BoundsRect(), (RECT{7, 7, 193, 93}));
  // Without a caption no letters can cover the pixels read at half height.
  p->SetCaption(u"");
  p->Repaint();
  HDC dc = GetDC(p->Handle());
  EXPECT_EQ(GetPixel(dc, 0, 50), ColorToColorRef(clBtnHighlight));  // raised outer: light top-left
  EXPECT_EQ(GetPixel(dc, 199, 50), ColorToColorRef(clBtnShadow));
  // Columns 0 and 1 are the outer bevel and 2 to 4 the border, so column 5 is the first of the
  // inner bevel.
  EXPECT_EQ(GetPixel(dc, 5, 50), ColorToColorRef(clBtnShadow));  // lowered inner after the border
  ReleaseDC(p->Handle(), dc);
}

// Widths past the panel's own size (a form file may hold any int): the frame fills the panel and
// ends there, and an aligned child is left no room.
TEST_F(StdCtrlsTest, APanelFrameWiderThanThePanelFillsIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    int bevelWidth, borderWidth;
    TColor left;
  };
  // The first case lets the bevel alone cover the panel, the second a border behind a bevel of 1.
  // There the sum, 1 plus the largest int, no longer fits an int, so the frame has to be limited
  // to the panel's size before widths are added up.
  for (const Case& c : {Case{"bevel", kMax, 0, clBtnHighlight}, Case{"border", 1, kMax, clBtnFace}}) {
    SCOPED_TRACE(c.name);
    auto* p = Add<TPanel>(form, c.name, 10, 10, 40, 30);
    p->SetCaption(u"");
    p->SetColor(clBtnFace);
    p->SetBevelOuter(bvRaised);
    p->SetBevelWidth(c.bevelWidth);
    p->SetBorderWidth(c.borderWidth);
    auto* inner = Add<TTestPanel>(p, "Inner", 0, 0, 10, 10);
    inner->SetAlign(alClient);
    // Half of 40 and half of 30: the frames from opposite sides meet in the middle, and the child
    // is empty there, with neither negative width nor negative height.
    EXPECT_EQ(inner->BoundsRect(), (RECT{20, 15, 20, 15}));
    p->Repaint();
    HDC dc = GetDC(p->Handle());
    EXPECT_EQ(GetPixel(dc, 0, 15), ColorToColorRef(clBtnHighlight));
    EXPECT_EQ(GetPixel(dc, 39, 15), ColorToColorRef(clBtnShadow));
    // Column 5 tells the cases apart: still the highlight where the bevel is huge, but the panel's
    // face where the bevel ended after column 0.
    EXPECT_EQ(GetPixel(dc, 5, 15), ColorToColorRef(c.left));
    ReleaseDC(p->Handle(), dc);
    // The next case puts its panel in the same place, so this one has to go first.
    delete p;
  }
}

TEST_F(StdCtrlsTest, SplitterDragResizesItsNeighbour) {
  auto* left = Add<TTestPanel>(form, "Left", 0, 0, 100, 100);
  left->SetAlign(alLeft);
  auto* split = Add<TSplitter>(form, "Split", 100, 0, 3, 100);
  split->SetAlign(alLeft);
  auto* rest = Add<TTestPanel>(form, "Rest", 0, 0, 10, 10);
  rest->SetAlign(alClient);
  EXPECT_EQ(split->Left(), 100);
  int moved = 0;
  split->OnMoved = [&](TObject*) { ++moved; };
  auto drag = [&](int dx) {
    // The clock moves on so that each press stands well apart in time from the one before.
    clock_->Advance(1000);
    SimulateMouseDown(TSimButton::Left, At(split, 1, 50));
    Pump();
    SimulateMouseMove(At(split, 1 + dx / 2, 50));
    SimulateMouseMove(At(split, 1 + dx, 50));
    Pump();
    // The release point is taken from the splitter's place after the moves were handled, so it is
    // right as long as the splitter stays put until the release. If it followed the mouse, dx
    // would be counted twice.
    SimulateMouseUp(TSimButton::Left, At(split, 1 + dx, 50));
    Pump();
  };
  drag(40);
  EXPECT_EQ(left->Width(), 140);
  EXPECT_EQ(split->Left(), 140);
  EXPECT_EQ(moved, 1);
  drag(-200);  // below MinSize: snaps shut
  // 140 - 200 is below zero, and a size under the minimum closes the neighbour fully and does not
  // stop at the minimum.
  EXPECT_EQ(left->Width(), 0);
  drag(300);
  EXPECT_EQ(left->Width(), 300);
  drag(200);  // the rest keeps MinSize
  // 300 + 200 would leave the client-aligned panel too little, so the width stops where the
  // splitter's 3 pixels and a MinSize of 30 remain.
  EXPECT_EQ(left->Width(), form->ClientWidth() - 3 - 30);
}

TEST_F(StdCtrlsTest, SplitterDragOutlivesTheControlItSizes) {
  auto* left = Add<TTestPanel>(form, "Left", 0, 0, 100, 100);
  left->SetAlign(alLeft);
  auto* split = Add<TSplitter>(form, "Split", 100, 0, 3, 100);
  split->SetAlign(alLeft);
  int moved = 0;
  split->OnMoved = [&](TObject*) { ++moved; };
  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, At(split, 1, 50));
  Pump();
  // The neighbour goes while the button is still down. The splitter must let go of it, or the
  // moves and the release below would reach a deleted control.
  delete left;
  Pump();
  SimulateMouseMove(At(split, 20, 50));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(split, 20, 50));
  Pump();
  EXPECT_EQ(moved, 0);
  // With the neighbour gone the left-aligned splitter moves to the form's edge, and the rest of
  // the drag does not shift it.
  EXPECT_EQ(split->Left(), 0);
}

TEST_F(StdCtrlsTest, LabeledEditKeepsItsLabelBesideIt) {
  auto* e = Add<TLabeledEdit>(form, "Name", 50, 50, 100, 24);
  TBoundLabel* l = e->EditLabel();
  // The label is a sibling of the edit, not its child, so its position is in the form's
  // coordinates and the edit has to move, hide and show it along with itself.
  EXPECT_EQ(l->Parent(), form);
  EXPECT_EQ(l->Caption(), u"Name");
  l->SetCaption(u"User");
  e->SetLabelPosition(lpAbove);
  EXPECT_EQ(l->Left(), 50);
  // The label is 16 pixels high and the gap is 3, which gives 31.
  EXPECT_EQ(l->Top(), 50 - 16 - 3);
  e->SetLabelPosition(lpLeft);
  EXPECT_EQ(l->Left(), 50 - 32 - 3);
  // Beside the edit the label is centred on its height: (24 - 16) / 2 = 4 pixels down.
  EXPECT_EQ(l->Top(), 50 + (24 - 16) / 2);
  e->SetLeft(80);
  EXPECT_EQ(l->Left(), 80 - 32 - 3);
  e->SetVisible(false);
  EXPECT_FALSE(l->Visible());
  // The edit has to be visible again to take the focus in the last check.
  e->SetVisible(true);
  // The label's accelerator focuses the edit.
  l->SetCaption(u"&User");
  Key('U', 4);
  EXPECT_TRUE(e->Focused());
}

TEST_F(StdCtrlsTest, SpeedButtonsOfAGroupStayDownOneAtATime) {
  auto* a = Add<TSpeedButton>(form, "A", 10, 10, 23, 22);
  auto* b = Add<TSpeedButton>(form, "B", 40, 10, 23, 22);
  auto* plain = Add<TSpeedButton>(form, "Plain", 70, 10, 23, 22);
  // An equal index other than zero makes the two a group. The third button keeps its initial index
  // and so comes up after each click.
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  int clicks = 0;
  plain->OnClick = [&](TObject*) { ++clicks; };
  a->OnClick = [&](TObject*) { ++clicks; };
  Click(a, 5, 5);
  EXPECT_TRUE(a->Down());
  Click(b, 5, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  Click(b, 5, 5);  // stays down without AllowAllUp
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  Click(b, 5, 5);
  EXPECT_FALSE(b->Down());
  Click(plain, 5, 5);
  EXPECT_FALSE(plain->Down());
  // The handlers are on the first and the plain button, each clicked once; the clicks on the
  // second are not counted.
  EXPECT_EQ(clicks, 2);
  // Pressed and released outside: no click.
  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, At(plain, 5, 5));
  Pump();
  EXPECT_EQ(plain->State(), bsDown);
  // The button is 23 x 22, so (50, 50) is outside it while the mouse is still held.
  SimulateMouseMove(At(plain, 50, 50));
  SimulateMouseUp(TSimButton::Left, At(plain, 50, 50));
  Pump();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(plain->State(), bsUp);
}

// A form whose controls come from a form resource. The pointers start as null and are filled while
// the form is loaded, so a null after loading means that a name found no component.
class TStdCtrlsTestForm : public TForm {
  TRENVIK_CLASS(TStdCtrlsTestForm, TForm);

 public:
  explicit TStdCtrlsTestForm(TComponent* AOwner) : TForm(AOwner) {}
  TLabeledEdit* NameEdit = nullptr;
  TMemo* Notes = nullptr;
  TCheckListBox* Reports = nullptr;
  TCheckBox* Active = nullptr;
  TButton* OkButton = nullptr;
  TPanel* Bottom = nullptr;
};

// Ties each component name to the member that receives it. A member missing here, or a name that
// differs from the resource's, would leave its pointer null.
TRENVIK_PUBLISHED(TStdCtrlsTestForm) {
  P.Field("NameEdit", &TStdCtrlsTestForm::NameEdit);
  P.Field("Notes", &TStdCtrlsTestForm::Notes);
  P.Field("Reports", &TStdCtrlsTestForm::Reports);
  P.Field("Active", &TStdCtrlsTestForm::Active);
  P.Field("OkButton", &TStdCtrlsTestForm::OkButton);
  P.Field("Bottom", &TStdCtrlsTestForm::Bottom);
}

TEST_F(StdCtrlsTest, AFormResourceSetsThePublishedProperties) {
  // The directory has to be set before NewForm, which loads the resource while it makes the form.
  SetResourceDirectory(Utf8ToString(TRENVIK_TEST_DATA_DIR));
  auto* f = NewForm<TStdCtrlsTestForm>(nullptr);
  // The form is listed, and the directory setting replaced, before the ASSERT, as a failed ASSERT
  // leaves the test at once.
  forms_.push_back(f);
  SetResourceDirectory(String());
  // The checks below go through these pointers, so the test stops here if one was not filled.
  ASSERT_TRUE(f->NameEdit && f->Notes && f->Reports && f->Active && f->OkButton && f->Bottom);
  EXPECT_EQ(f->NameEdit->EditLabel()->Caption(), u"Name");
  EXPECT_EQ(f->NameEdit->MaxLength(), 20);
  EXPECT_EQ(f->Notes->Lines()->Count(), 2);
  EXPECT_EQ(f->Notes->Lines()->Strings(1), S("вторая"));
  EXPECT_EQ(f->Notes->ScrollBars(), ssVertical);
  EXPECT_EQ(f->Reports->Items()->Count(), 3);
  EXPECT_EQ(f->Reports->Columns(), 2);
  EXPECT_TRUE(f->Active->Checked());
  EXPECT_TRUE(f->OkButton->Default());
  EXPECT_EQ(f->OkButton->ModalResult(), mrOk);
  EXPECT_EQ(f->Bottom->BevelOuter(), bvNone);
  EXPECT_EQ(f->Bottom->Caption(), u"");
}
