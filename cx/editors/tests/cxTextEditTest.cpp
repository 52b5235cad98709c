/*
 * Drives text edits on a shown form with keys, clicks and window messages, then checks the text,
 * edit value, selection, focus and posted values that result. Tests of plain edits call MakeForm2
 * first, which leaves the focus in surname with department as the place to go; those needing
 * another edit class, an inplace edit or several looks build their own form. Input goes to
 * whatever holds the focus, so the focus must be settled before typing. Some tests look past the
 * edit at its inner window control, to tell what the edit handles itself from what it passes on.
 */
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/win/Shell.h"

namespace {

// The pointers stay null until a test builds its form, either through MakeForm2 or by assigning
// them itself.
class CxTextEditTest : public CxControlsTest {
 protected:
  // Called by the tests and not from SetUp, because some of them need a different form. The order
  // of creation matters: surname comes first, so Tab leads from it to department.
  void MakeForm2() {
    form = MakeForm(100, 100, 420, 200);
    surname = Add<TcxTextEdit>(form, 10, 10, 200, 21);
    department = Add<TcxTextEdit>(form, 10, 40, 200, 21);
    form->Show();
    Pump();
    surname->SetFocus();
    Pump();
    ASSERT_TRUE(surname->Focused());
  }
  // Pumps after the characters, so that the edit has handled them before the caller checks
  // anything.
  static void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }

  TForm* form = nullptr;
  TcxTextEdit* surname = nullptr;
  TcxTextEdit* department = nullptr;
};

TEST_F(CxTextEditTest, TypedCyrillicBecomesTheEditValueAndIsPostedOnExit) {
  MakeForm2();
  int valueChanges = 0;
  surname->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++valueChanges; };
  Type(u"Ёжиков");
  EXPECT_EQ(surname->Text(), u"Ёжиков");
  EXPECT_EQ(VarToStr(surname->EditValue()), u"Ёжиков");
  EXPECT_TRUE(surname->ModifiedAfterEnter());
  // The value follows every character: six letters typed, six changes.
  EXPECT_EQ(valueChanges, 6);
  Key(VK_TAB);
  EXPECT_TRUE(department->Focused());
  // Leaving the edit posts the value, which ends its modified state.
  EXPECT_FALSE(surname->ModifiedAfterEnter());
}

TEST_F(CxTextEditTest, TypingCompletesFromLookupItemsCaseInsensitively) {
  MakeForm2();
  TStringList* items = department->ActiveProperties()->LookupItems();
  items->Add(u"Бухгалтерия");
  items->Add(u"Отдел кадров");
  items->Add(u"Отдел снабжения");
  department->SetFocus();
  Pump();
  // One round of typing and the state expected after it: the completed text, the caret behind the
  // typed part, and the rest of the item selected.
  struct Step {
    const char16_t* typed;
    const char16_t* text;
    int selStart, selLength;
  };
  // The steps build on one another. After "о" the first matching item, of 12 characters, is shown
  // with 1 typed and 11 selected. Six more characters replace that selection and make a prefix of
  // 7, which only the 15-character item has, leaving 8 selected. The text takes the item's own
  // capital letter.
  const Step steps[] = {
      {u"о", u"Отдел кадров", 1, 11},
      {u"тдел с", u"Отдел снабжения", 7, 8},
      {u"x", u"Отдел сx", 8, 0},  // no item starts with it: free text
  };
  for (const Step& s : steps) {
    Type(s.typed);
    EXPECT_EQ(department->Text(), s.text) << StringToUtf8(s.typed);
    EXPECT_EQ(department->SelStart(), s.selStart);
    EXPECT_EQ(department->SelLength(), s.selLength);
  }
  EXPECT_EQ(department->ILookupData()->IsEmpty(), false);
}

TEST_F(CxTextEditTest, TheInnerEditConvertsTypedLettersInPlace) {
  MakeForm2();
  TCustomEdit* inner = surname->InnerTextEdit();
  struct Case {
    TEditCharCase charCase;
    const char16_t* typed;
    const char16_t* text;
  };
  const Case cases[] = {
      {ecUpperCase, u"abжё", u"ABЖЁ"},
      {ecLowerCase, u"ABЖЁ", u"abжё"},
  };
  for (const Case& c : cases) {
    // The case is set and the text emptied before the window procedure is hooked, so the writes
    // these cause are not counted.
    surname->ActiveProperties()->SetCharCase(c.charCase);
    surname->SetText(String());
    int rewrites = 0;
    // The old procedure is kept in a local and called by the replacement for every message, so the
    // control works as before while WM_SETTEXT is counted.
    auto innerProc = inner->WindowProc;
    inner->WindowProc = [&](TMessage& m) {
      if (m.Msg == WM_SETTEXT) ++rewrites;
      innerProc(m);
    };
    Type(c.typed);
    // Must be put back within the same round: the replacement refers to rewrites and innerProc,
    // which end with the loop body.
    inner->WindowProc = innerProc;
    EXPECT_EQ(surname->Text(), c.text);
    // Four letters typed one by one must leave the caret at 4; writing the whole text back would
    // put it elsewhere.
    EXPECT_EQ(surname->SelStart(), 4) << "the caret follows the typing";
    EXPECT_EQ(rewrites, 0) << "typing never writes the text back";
    EXPECT_EQ(VarToStr(surname->EditValue()), c.text);
  }
}

TEST_F(CxTextEditTest, TheInnerEditTakesOemConversionAndTheAlignment) {
  MakeForm2();
  TCustomEdit* inner = surname->InnerTextEdit();
  // Asks for the handle at each call, since a change of alignment can give the inner edit a new
  // window. Left has no style bit of its own (ES_LEFT is 0), so 0 means left.
  auto alignment = [&] { return GetWindowLongPtr(inner->Handle(), GWL_STYLE) & (ES_CENTER | ES_RIGHT); };
  surname->ActiveProperties()->SetOEMConvert(true);
  EXPECT_TRUE(inner->OEMConvert());
  surname->SetText(u"Иванов");
  surname->ActiveProperties()->Alignment()->SetHorz(taRightJustify);
  EXPECT_EQ(alignment(), 0) << "left while editing, by default";
  surname->ActiveProperties()->SetUseLeftAlignmentOnEditing(false);
  EXPECT_EQ(alignment(), ES_RIGHT);
  EXPECT_EQ(surname->Text(), u"Иванов") << "the new window keeps the text";
  surname->ActiveProperties()->Alignment()->SetHorz(taCenter);
  EXPECT_EQ(alignment(), ES_CENTER);
  // Centre is still set in the properties; only the style of the inner window goes back to left.
  surname->ActiveProperties()->SetUseLeftAlignmentOnEditing(true);
  EXPECT_EQ(alignment(), 0);
}

TEST_F(CxTextEditTest, VerticalKeysGoToTheContainerAndNeverMoveTheCaret) {
  MakeForm2();
  std::vector<WORD> passed;
  surname->OnInplaceKeyDown = [&](TObject*, WORD& Key, TShiftState) { passed.push_back(Key); };
  Type(u"Иванов");
  // The caret stands in the middle on purpose: a single-line window control moves it on Up and
  // Down, and at either end of the text one of those moves would go unnoticed.
  surname->SetSelStart(3);
  for (WORD key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}) Key(key);
  EXPECT_EQ(passed, (std::vector<WORD>{VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}));
  EXPECT_EQ(surname->SelStart(), 3) << "the window control never saw them";
  passed.clear();
  Key(VK_HOME);
  Key(VK_RIGHT);
  EXPECT_TRUE(passed.empty()) << "the edit keeps its line keys";
  // Home goes to 0 and Right to 1, so both keys reached the window control, unlike the four above.
  EXPECT_EQ(surname->SelStart(), 1);
}

TEST_F(CxTextEditTest, BackspaceOverACompletionCompletesTheShorterPrefix) {
  MakeForm2();
  TStringList* items = surname->ActiveProperties()->LookupItems();
  items->Add(u"Apple");
  items->Add(u"apricot");
  // Either a key or a text to type, with the text and selection expected afterwards.
  struct Step {
    UINT key;  // 0: type the text
    const char16_t* typed;
    const char16_t* text;
    int selStart, selLength;
  };
  // Backspace shortens the typed prefix and not the shown text. "app" gives Apple with 2 selected;
  // Backspace leaves "ap", still Apple, now with 3 selected. "r" makes "apr" and so apricot;
  // Backspace returns to "ap", for which Apple comes first again. Once the last typed letter goes,
  // nothing is left to complete and the text is empty.
  const Step steps[] = {
      {0, u"app", u"Apple", 3, 2},  {VK_BACK, nullptr, u"Apple", 2, 3},
      {0, u"r", u"apricot", 3, 4},  {VK_BACK, nullptr, u"Apple", 2, 3},
      {VK_BACK, nullptr, u"Apple", 1, 4}, {VK_BACK, nullptr, u"", 0, 0},
  };
  for (const Step& s : steps) {
    if (s.key)
      Key(s.key);
    else
      Type(s.typed);
    EXPECT_EQ(surname->Text(), s.text);
    EXPECT_EQ(surname->SelStart(), s.selStart) << StringToUtf8(s.text);
    EXPECT_EQ(surname->SelLength(), s.selLength) << StringToUtf8(s.text);
  }
  // No item starts with "x", so there is no completion and Backspace takes just the y.
  Type(u"xy");
  Key(VK_BACK);
  EXPECT_EQ(surname->Text(), u"x") << "without a completion Backspace erases as usual";
}

TEST_F(CxTextEditTest, TheEditsWindowTextIsItsDisplayValue) {
  MakeForm2();
  // The handle of the edit itself and not of its inner control: other code that asks this window
  // for its text must get the edit's text.
  HWND edit = surname->Handle();
  surname->SetText(u"abcdef");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 6);
  // Filled with question marks so that a write beyond the size given in the message shows up.
  Char buffer[8] = {u'?', u'?', u'?', u'?', u'?', u'?', u'?', u'?'};
  // The size counts the terminator: 4 leaves room for "abc" and the zero, in places 0 to 3, and
  // the result counts the characters without the zero.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(String(buffer), u"abc") << "cut to the buffer, with its terminator";
  EXPECT_EQ(buffer[4], u'?') << "nothing written past the buffer";
  // With a size of 0 there is no room even for the terminator, so nothing is copied.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  // A buffer that ends inside an emoji gets the text before it.
  surname->SetText(u"ab\U0001F600c");
  // The emoji takes two code units, so three units would end on its first half. That half is
  // dropped and 2 is returned instead of 3.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_EQ(String(buffer), u"ab");

  EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Пётр")), 1);
  EXPECT_EQ(surname->Text(), u"Пётр");
  surname->ActiveProperties()->SetCharCase(ecUpperCase);
  // The letter case set after the text shows in the window text too.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 4);
  EXPECT_EQ(String(buffer), u"ПЁТР");
}

TEST_F(CxTextEditTest, ShorterLookupItemsThanTheCurrentOneAreTakenWithoutError) {
  MakeForm2();
  TStringList* items = surname->ActiveProperties()->LookupItems();
  for (const char16_t* item : {u"Абрамов", u"Борисов", u"Сидоров"}) items->Add(item);
  Type(u"с");
  // The key of the current item is its index in the list, here the last of three.
  ASSERT_EQ(surname->LookupData()->CurrentKey(), 2);
  TStringList shorter;
  shorter.Add(u"Абрамов");
  // The new list has index 0 alone, so the current key 2 no longer points at an item. The key
  // becomes -1, meaning no item, while the text already in the edit is kept.
  EXPECT_NO_THROW(surname->ActiveProperties()->SetLookupItems(&shorter));
  EXPECT_EQ(surname->LookupData()->CurrentKey(), -1);
  EXPECT_EQ(surname->Text(), u"Сидоров");
  // Completion has to work from the new list afterwards, and not just survive the change.
  surname->SetText(String());
  Type(u"а");
  EXPECT_EQ(surname->Text(), u"Абрамов");
}

TEST_F(CxTextEditTest, PasteIsCutToMaxLengthAndPasswordsShowAsterisks) {
  MakeForm2();
  surname->ActiveProperties()->SetMaxLength(8);
  Type(u"Иван");
  // Asserted, because otherwise the paste would work on whatever the clipboard held before.
  ASSERT_TRUE(PutClipboardText(surname->Handle(), u"ович-Петров"));
  // Sent to the edit's own window, which has to carry it out on its text. Four letters are there
  // and the limit is 8, so just the first four pasted characters fit.
  SendMessage(surname->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(surname->Text(), u"Иванович");
  EXPECT_EQ(surname->SelStart(), 8);
  EXPECT_TRUE(surname->ModifiedAfterEnter());

  surname->ActiveProperties()->SetEchoMode(eemPassword);
  EXPECT_EQ(surname->InnerTextEdit()->PasswordChar(), u'*');
  // One asterisk for each of the five letters; the text itself must not appear in the display
  // text.
  EXPECT_EQ(surname->ActiveProperties()->GetDisplayText(Variant(String(u"тайна"))), u"*****");
}

TEST_F(CxTextEditTest, APasteOverASelectionIsCutToMaxLengthAndTakesTheLetterCase) {
  MakeForm2();
  // The limit applies to the whole text after the paste. "ABC" with B selected becomes "A12Ж45C",
  // which is cut to the first five characters, "A12Ж4": the C behind the selection is lost as
  // well. The caret ends behind the pasted part, at 5.
  surname->ActiveProperties()->SetMaxLength(5);
  surname->ActiveProperties()->SetCharCase(ecUpperCase);
  surname->SetText(u"abc");
  surname->SetSelStart(1);
  surname->SetSelLength(1);
  ASSERT_TRUE(PutClipboardText(surname->Handle(), u"12ж45"));
  SendMessage(surname->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(surname->Text(), u"A12Ж4");
  EXPECT_EQ(surname->SelStart(), 5);
  EXPECT_EQ(surname->SelLength(), 0);
}

TEST_F(CxTextEditTest, WithoutBeepOnEnterTheWindowControlNeverGetsEnter) {
  MakeForm2();
  // One list for the edit's own key event and one for that of its inner control, to see how far an
  // Enter travels.
  std::vector<Char> edit, control;
  surname->OnKeyPress = [&](TObject*, Char& Key) { edit.push_back(Key); };
  surname->InnerTextEdit()->OnKeyPress = [&](TObject*, Char& Key) { control.push_back(Key); };
  // The first Enter comes with the default setting and reaches both; the second, after the switch,
  // stops at the edit.
  Key(VK_RETURN);
  surname->SetBeepOnEnter(false);
  Key(VK_RETURN);
  EXPECT_EQ(edit, (std::vector<Char>{u'\r', u'\r'})) << "the edit sees every Enter";
  EXPECT_EQ(control, (std::vector<Char>{u'\r'})) << "the window control only the first";
}

TEST_F(CxTextEditTest, AnInvalidValueBeepsAndKeepsTheFocus) {
  MakeForm2();
  surname->ActiveProperties()->SetBeepOnError(true);
  // Refuses a value shorter than two characters: "Я" is held back, "Яковлев" passes.
  surname->ActiveProperties()->OnValidate = [](TObject*, Variant& DisplayValue, String& ErrorText,
                                               bool& Error) {
    Error = VarToStr(DisplayValue).size() < 2;
    ErrorText.clear();
  };
  Type(u"Я");
  // The counter runs on across calls, so the test compares with its value just before the key.
  const int beeps = MessageBeepCount();
  Key(VK_TAB);
  EXPECT_TRUE(surname->Focused()) << "the focus stays in the invalid edit";
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  Type(u"ковлев");
  Key(VK_TAB);
  EXPECT_TRUE(department->Focused());
}

TEST_F(CxTextEditTest, EscRevertsTheTypedText) {
  MakeForm2();
  surname->SetEditValue(u"Смирнов");
  // Leaving and entering again makes the value set by code the one the edit was entered with, and
  // that is what Esc goes back to.
  department->SetFocus();
  surname->SetFocus();
  Pump();
  // Entering may select the text; End drops the selection so that the letter is appended.
  Key(VK_END);
  Type(u"а");
  EXPECT_EQ(surname->Text(), u"Смирнова");
  Key(VK_ESCAPE);
  EXPECT_EQ(surname->Text(), u"Смирнов");
  EXPECT_EQ(VarToStr(surname->EditValue()), u"Смирнов");
}

TEST_F(CxTextEditTest, FormWithTextEditsAndCheckBoxesInEachLook) {
  form = MakeForm(50, 50, 600, 200);
  // For each look an edit and then a check box are added, so the edits are controls 0, 2 and 4.
  // The check below takes control 2 as the flat edit, so changing this order changes what it looks
  // at.
  const TcxLookAndFeelKind kinds[] = {lfStandard, lfFlat, lfUltraFlat};
  int left = 10;
  for (TcxLookAndFeelKind kind : kinds) {
    auto* edit = Add<TcxTextEdit>(form, left, 10, 150, 21);
    edit->Style()->LookAndFeel()->SetKind(kind);
    edit->SetEditValue(u"Кузнецова");
    auto* box = Add<TcxCheckBox>(form, left, 40, 150, 21);
    box->Style()->LookAndFeel()->SetKind(kind);
    box->Properties()->SetCaption(u"В штате");
    box->SetChecked(kind != lfFlat);
    // The controls are 150 wide, so the columns stand 30 pixels apart.
    left += 180;
  }
  form->Show();
  Pump();
  // The unfocused flat edit shows its text: ink on the window colour, and none past the text.
  auto* flat = static_cast<TcxTextEdit*>(form->Controls(2));
  EXPECT_EQ(flat->Text(), u"Кузнецова");
  // Counts the pixels that differ at all from the window colour, in rows 4 to 16 and from X0 up to
  // but not including X1. This is stricter than a test for dark pixels: a faint leftover counts
  // too.
  auto inkIn = [&](TControl* c, int X0, int X1) {
    int ink = 0;
    for (int y = 4; y < 17; ++y)
      for (int x = X0; x < X1; ++x) ink += ScreenPixel(c, x, y) != ColorToRGB(clWindow);
    return ink;
  };
  EXPECT_GT(inkIn(flat, 4, 60), 20);
  // These columns lie behind the end of the name, so a single differing pixel means something was
  // painted where the background belongs.
  EXPECT_EQ(inkIn(flat, 100, 140), 0);
  KeepCheckedScreen("text edits and check boxes");
}

}  // namespace

namespace {

TEST_F(CxTextEditTest, InplaceTextEditInAPlainContainerPostsThroughItsUser) {
  form = MakeForm(100, 100, 400, 200);
  auto* panel = Add<TPanel>(form, 0, 0, 300, 100);
  // Hands out an edit for given properties, as a container does for the cells of a column. The
  // edit comes without a parent, so the test places and shows it itself.
  TcxInplaceEditList list;
  TcxTextEditProperties column(nullptr);
  column.SetMaxLength(5);
  // The cast relies on the properties' class: text edit properties yield a text edit.
  auto* edit = static_cast<TcxTextEdit*>(list.GetEdit(&column));
  ASSERT_TRUE(edit->IsInplace());
  EXPECT_EQ(edit->ActiveProperties()->MaxLength(), 5) << "the column's settings were copied";
  edit->SetParent(panel);
  edit->SetBounds(10, 10, 120, 21);
  edit->SetVisible(true);
  form->Show();
  Pump();
  edit->SetFocus();
  Pump();

  std::vector<Variant> posted;
  std::vector<WORD> passed;
  // Records the edit's value at the moment of posting. An inplace edit hands its value to its user
  // this way.
  edit->OnInplacePost = [&](TObject* Sender) {
    posted.push_back(static_cast<TcxTextEdit*>(Sender)->EditValue());
  };
  edit->OnInplaceKeyDown = [&](TObject*, WORD& Key, TShiftState) { passed.push_back(Key); };
  Type(u"Сидоров");
  // Seven letters typed against a limit of 5: the last two are refused while typing.
  EXPECT_EQ(edit->Text(), u"Сидор") << "the native edit keeps the maximum length";
  Key(VK_LEFT);
  EXPECT_TRUE(passed.empty()) << "a text editor keeps its navigation keys";
  edit->PostEditValue();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(VarToStr(posted[0]), u"Сидор");
  // Posting through the event also ends the modified state, so the same value does not count as
  // unsaved.
  EXPECT_FALSE(edit->Modified());
  // Taken off the panel before list and column go out of scope at the end of the test, since the
  // panel belongs to the form and outlives them.
  edit->SetParent(nullptr);
}

}  // namespace

namespace {

// Supplies plain edit data and counts how often it is initialized, which shows whether the edit
// made new data or took up what it was given.
class TSizedTextEdit : public TcxTextEdit {
 public:
  explicit TSizedTextEdit(TComponent* AOwner) : TcxTextEdit(AOwner) {}
  int initialized = 0;
  TcxEditDataFactory GetEditDataClass() override {
    return [] { return std::make_unique<TcxCustomEditData>(); };
  }
  void InitializeEditData() override { ++initialized; }
};

TEST_F(CxTextEditTest, ActivationByKeyTypesTheKeyAndKeepsTheContainersEditData) {
  form = MakeForm(100, 100, 400, 200);
  auto* edit = Add<TSizedTextEdit>(form, 10, 10, 150, 21);
  // Hidden at first, so the visible and focused state checked later must come from the activation.
  edit->SetVisible(false);
  form->Show();
  Pump();
  // Starts empty and is passed by reference: the first activation fills it. The container stays
  // its owner, while the edit holds just a plain pointer to it.
  std::unique_ptr<TcxCustomEditData> cellData;
  edit->SetEditValue(String());
  // Shows and focuses the edit and types the key that started the editing, so that the first
  // character is not lost.
  edit->ActivateByKey(u'Ж', cellData);
  Pump();
  EXPECT_TRUE(edit->Visible());
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), u"Ж");
  ASSERT_NE(cellData, nullptr);
  EXPECT_EQ(edit->EditData(), cellData.get());
  TcxCustomEditData* first = cellData.get();
  // Now the pointer is filled, so no new data is made and the count of initializations stays at 1.
  edit->Activate(cellData);
  EXPECT_EQ(cellData.get(), first) << "the same data is used again";
  EXPECT_EQ(edit->initialized, 1);

  Type(u"ук");
  EXPECT_TRUE(edit->ModifiedAfterEnter());
  edit->ActiveProperties()->OnValidate = [](TObject*, Variant&, String& ErrorText, bool& Error) {
    Error = true;
    ErrorText.clear();
  };
  EXPECT_FALSE(edit->Deactivate()) << "an invalid value keeps the editor open";
  edit->ActiveProperties()->OnValidate = nullptr;
  EXPECT_TRUE(edit->Deactivate());
  // The edit must let go of the data before its owner destroys it, or EditData() would point at
  // freed memory.
  edit->ClearEditData(cellData.get());
  EXPECT_EQ(edit->EditData(), nullptr);
  EXPECT_EQ(ShiftStateToMouseKeys({ssLeft, ssCtrl}), MK_LBUTTON | MK_CONTROL);
}

}  // namespace

namespace {

// A stand-alone binding: the value counts as modified while the edit says ModifiedAfterEnter; what
// is posted is kept.
class TPostRecordingBinding : public TcxEditDataBinding {
 public:
  explicit TPostRecordingBinding(TcxCustomEdit* AEdit) : TcxEditDataBinding(AEdit) {}
  // Called when the edit posts its value; the list keeps the order, so repeated posts show up.
  void SetStoredValue(const Variant& Value) override { Stored.push_back(VarToStr(Value)); }
  std::vector<String> Stored;
};

class TPostRecordingTextEdit : public TcxTextEdit {
 public:
  // The binding is created here and not left to the base constructor: while that runs, a virtual
  // call does not reach this class's GetDataBindingClass, so a different binding would be made.
  explicit TPostRecordingTextEdit(TComponent* AOwner) : TcxTextEdit(AOwner) { CreateDataBinding(); }
  TcxEditDataBindingFactory GetDataBindingClass() override {
    return [](TcxCustomEdit* AEdit) { return std::make_unique<TPostRecordingBinding>(AEdit); };
  }
  // The cast holds because the factory above makes no other kind of binding.
  const std::vector<String>& Stored() { return static_cast<TPostRecordingBinding*>(DataBinding())->Stored; }
};

TEST_F(CxTextEditTest, LeavingByTabOrByAClickElsewherePostsTheTypedText) {
  form = MakeForm(100, 100, 420, 200);
  auto* edit = Add<TPostRecordingTextEdit>(form, 10, 10, 200, 21);
  department = Add<TcxTextEdit>(form, 10, 40, 200, 21);
  form->Show();
  Pump();
  edit->SetFocus();
  Pump();
  Type(u"Орлов");
  Key(VK_TAB);
  ASSERT_TRUE(department->Focused());
  EXPECT_EQ(edit->Stored(), std::vector<String>{u"Орлов"}) << "left by Tab";
  EXPECT_FALSE(edit->ModifiedAfterEnter());

  // The click lands behind the short text, so the caret stands at its end and the letter makes
  // "Орлова".
  Click(edit, 100, 10);
  ASSERT_TRUE(edit->Focused());
  Type(u"а");
  Click(department, 100, 10);
  ASSERT_TRUE(department->Focused());
  EXPECT_EQ(edit->Stored(), (std::vector<String>{u"Орлов", u"Орлова"})) << "left by a click";

  // Entering and leaving without typing leaves the value unmodified, so the list still has its two
  // entries.
  Click(edit, 100, 10);
  Key(VK_TAB);
  EXPECT_EQ(edit->Stored().size(), 2u) << "nothing typed, nothing posted";
}

}  // namespace
