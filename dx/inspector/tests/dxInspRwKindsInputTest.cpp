/*
 * Opens the in-place editors of the inspector's row kinds, feeds them simulated keys, clicks,
 * wheel turns or a pasted picture, and compares what the row then holds. MakeControl builds a form
 * with an empty inspector, the test adds and fills a row, Edit focuses it and opens its editor,
 * and input goes to whichever window has the focus. Enter usually posts the editor's value, so the
 * row is read back after it. The form lives in the fixture member form_ and owns the inspector;
 * tests that loop over cases delete it and clear the pointer after each pass, so the next pass
 * starts from nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dx/inspector/dxInspRwBlob.h"
#include "dx/inspector/dxInspRwButton.h"
#include "dx/inspector/dxInspRwCalc.h"
#include "dx/inspector/dxInspRwCheck.h"
#include "dx/inspector/dxInspRwCurrency.h"
#include "dx/inspector/dxInspRwDate.h"
#include "dx/inspector/dxInspRwGraphic.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwMRU.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "dx/inspector/dxInspRwSpin.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"

namespace {

// Adds nothing but the inherited constructors, so what is exercised is the base control's own
// behaviour.
class TKindsControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class KindsInputTest : public InspectorTest {
 protected:
  // The font name and height are fixed so that row heights and text widths do not depend on the
  // system's default font. The form is shown and its messages are pumped before returning, because
  // focus, clicks and window rectangles need real windows. The result belongs to form_ and dies
  // with it.
  TKindsControl* MakeControl() {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 400, 300);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* c = new TKindsControl(form_);
    c->SetBorderStyle(bsNone);
    c->SetParent(form_);
    c->SetBounds(10, 10, 340, 220);
    c->SetDividerPos(100);
    form_->Show();
    Pump();
    return c;
  }
  // The row's editor is shown as a click on its value would show it, then it gets the input.
  TdxInplaceEdit* Edit(TKindsControl* c, TdxInspectorRow* row) {
    // ShowEditor is not told which row to edit, so the row's node has to take the focus first. The
    // result can be null when no editor opened, which is why callers check it before sending
    // input.
    row->Node()->SetFocused(true);
    c->ShowEditor();
    Pump();
    return c->InplaceEditor();
  }
};

// One pass of the table below: a row of rowClass starts with the text start, input acts on its
// open editor, and expected is the row's text in UTF-8 after posting.
struct KindCase {
  const char* name;
  TClass rowClass;
  const char* start;
  // May be null when the kind needs no preparation; it runs before the start text is written, so
  // lists of items are already there when the value arrives.
  std::function<void(TdxInspectorRow*)> setup;
  std::function<void()> input;
  const char* expected;
};

// End goes first so that the text is appended: with the old text still selected, typing would
// replace it, and "12" followed by "3" would give "3" instead of "123".
void TypeAtEnd(const char16_t* text) {
  SimulateKeyPress(VK_END, 0);
  SimulateText(text);
}

// Clears first, so the list holds exactly the given items, in order, whatever the row started
// with.
void SetStrings(TStrings* list, std::initializer_list<const char16_t*> items) {
  list->Clear();
  for (const char16_t* item : items) list->Add(item);
}

// Each kind edited through keyboard input and posted with Enter: what reaches the row's text.
TEST_F(KindsInputTest, EachKindTakesWhatIsTypedIntoItsEditor) {
  const KindCase cases[] = {
      {"button", TdxInspectorTextButtonRow::StaticClass(), "ab", nullptr, [] { TypeAtEnd(u"c"); }, "abc"},
      {"calc", TdxInspectorTextCalcRow::StaticClass(), "12", nullptr, [] { TypeAtEnd(u"3"); }, "123"},
      {"pick", TdxInspectorTextPickRow::StaticClass(), "",
       [](TdxInspectorRow* r) {
         SetStrings(static_cast<TdxInspectorPickRow*>(r)->Items(), {u"Москва", u"Минск", u"Омск"});
       },
       [] {  // the list drops down at once; Enter takes the completed item from it
         // Two letters are needed: Москва and Минск share the first one, and only the second
         // letter settles on Минск. This Enter goes to the dropped-down list; the loop sends
         // another to post the row.
         SimulateText(u"Ми");
         SimulateKeyPress(VK_RETURN, 0);
       },
       "Минск"},
      {"mru", TdxInspectorTextMRURow::StaticClass(), "a", nullptr, [] { TypeAtEnd(u"b"); }, "ab"},
      {"popup", TdxInspectorTextPopupRow::StaticClass(), "x", nullptr, [] { TypeAtEnd(u"y"); }, "xy"},
      {"hyperlink", TdxInspectorTextHyperLinkRow::StaticClass(), "https://example.org", nullptr,
       [] { TypeAtEnd(u"/a"); }, "https://example.org/a"},
      {"currency", TdxInspectorTextCurrencyRow::StaticClass(), "12", nullptr, [] { TypeAtEnd(u"3"); }, "123"},
      {"spin", TdxInspectorTextSpinRow::StaticClass(), "5", nullptr, [] { TypeAtEnd(u"1"); }, "51"},
      {"date", TdxInspectorTextDateRow::StaticClass(), "01.02.1980", nullptr,
       [] {
         // Backspace at the end takes the 0 off 01.02.1980 and the typed 1 fills its place, giving
         // 01.02.1981.
         SimulateKeyPress(VK_END, 0);
         SimulateKeyPress(VK_BACK, 0);
         SimulateText(u"1");
       },
       "01.02.1981"},
      {"check", TdxInspectorTextCheckRow::StaticClass(), "False", nullptr,
       [] { SimulateKeyPress(VK_SPACE, 0); }, "True"},
      {"image", TdxInspectorTextImageRow::StaticClass(), "1",
       [](TdxInspectorRow* r) {
         auto* image = static_cast<TdxInspectorImageRow*>(r);
         // Values are what the row stores and descriptions are what the user sees, paired by
         // index. Typing ж finds женский at index 1, so the stored text becomes the value at index
         // 1, "2".
         SetStrings(image->Values(), {u"1", u"2"});
         SetStrings(image->Descriptions(), {u"мужской", u"женский"});
       },
       [] { SimulateText(u"ж"); }, "2"},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.name);
    TKindsControl* c = MakeControl();
    auto* other = static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()));
    other->SetText(u"next");
    TdxInspectorRow* row = c->AddRowOfClass(k.rowClass);
    if (k.setup) k.setup(row);
    row->SetEditText(Utf8ToString(k.start));
    row->Node()->MoveTo(other->Node(), inaInsert);  // the kind's row first, the plain row below it
    TdxInplaceEdit* editor = Edit(c, row);
    ASSERT_NE(editor, nullptr);
    // The open editor must be of the class the row itself names, otherwise the typing below would
    // be checking some other kind's editor.
    EXPECT_EQ(editor->EditClass(), row->GetEditorClass());
    k.input();
    // Lets messages caused by the input arrive before Enter posts the value.
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->GetEditText()), k.expected);
    // Frees the inspector and its rows too, so c, row and editor are dangling from here on.
    delete form_;
    form_ = nullptr;
  }
}

TEST_F(KindsInputTest, AClickOnAButtonRowsButtonReportsItsIndex) {
  TKindsControl* c = MakeControl();
  auto* row =
      static_cast<TdxInspectorTextButtonRow*>(c->AddRowOfClass(TdxInspectorTextButtonRow::StaticClass()));
  // A text button row already has one button, so this one gets index 1.
  row->Buttons()->Add()->SetKind(bkDown);
  std::vector<int> clicks;
  row->OnButtonClick = [&](TObject* Sender, int Index) {
    EXPECT_EQ(Sender, row);
    clicks.push_back(Index);
  };
  TdxInplaceEdit* editor = Edit(c, row);
  ASSERT_NE(editor, nullptr);
  RECT r{};
  // The rectangle is in screen coordinates, as is the point clicked below.
  GetWindowRect(editor->Handle(), &r);
  // Moves the test clock on by a second, so that the click stands apart in time from the opening
  // of the editor.
  clock_->Advance(1000);
  // Four pixels in from the right edge, at half height, lies within the last button.
  SimulateClick(TSimButton::Left, POINT{r.right - 4, (r.top + r.bottom) / 2});
  Pump();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], 1);  // the last button is the rightmost
}

TEST_F(KindsInputTest, StartingAHyperLinkRowsLinkGoesToTheRowsHandler) {
  TKindsControl* c = MakeControl();
  auto* row = static_cast<TdxInspectorTextHyperLinkRow*>(
      c->AddRowOfClass(TdxInspectorTextHyperLinkRow::StaticClass()));
  row->SetText(u"https://example.org");
  int starts = 0;
  row->OnStartClick = [&](TObject* Sender) {
    // The handler is given the row as its sender, not the editor in which the key was pressed.
    EXPECT_EQ(Sender, row);
    ++starts;
  };
  ASSERT_NE(Edit(c, row), nullptr);
  Key(VK_RETURN, 2);  // the start key, Ctrl+Enter
  EXPECT_EQ(starts, 1);
}

TEST_F(KindsInputTest, ABlobRowKeepsTheTextWrittenInItsMemoPopup) {
  TKindsControl* c = MakeControl();
  auto* row = static_cast<TdxInspectorTextBlobRow*>(c->AddRowOfClass(TdxInspectorTextBlobRow::StaticClass()));
  row->SetText(u"первая");
  TdxInplaceEdit* editor = Edit(c, row);
  ASSERT_NE(editor, nullptr);
  Key(VK_F4);  // F4 opens the memo
  auto* blob = static_cast<TdxInplaceBlobEdit*>(editor);
  ASSERT_NE(blob->Popup(), nullptr);
  // Ctrl+End goes to the end of the whole text, where End alone would stop at the end of the
  // current line.
  Key(VK_END, 2);
  Key(VK_RETURN);  // a new line in the memo
  SimulateText(u"вторая");
  Pump();
  Key(VK_RETURN, 2);  // Ctrl+Enter closes it, keeping the text
  // Two steps bring the text home: Ctrl+Enter above hands the memo's text to the editor, and this
  // plain Enter posts the editor to the row. The line break typed in the memo is stored as a
  // carriage return and line feed.
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(row->Text()), "первая\r\nвторая");
}

// Ctrl+Enter in the open editor of a button row clicks its default button, with or without a text
// field, and in an MRU row its ellipsis button; Delete in a BLOB row clears nothing. The inspector
// keeps its row and the editor stays open.
// A click on the form beside the inspector ends the memo pop-up as a focus loss would: hidden, the
// text written kept with the row's AlwaysSaveText and thrown away without it; Escape always drops it.
TEST_F(KindsInputTest, ABlobRowsMemoPopupEndedBesideTheInspectorKeepsItsTextOnlyWhenAlwaysSaved) {
  // The row starts with "a" and "b" is typed into the memo, so expected is "ab" where the ending
  // keeps the text and "a" where it drops it.
  struct TEnding {
    const char* name;
    bool alwaysSaveText;
    std::function<void()> end;
    const char* expected;
  };
  // The inspector ends at x = 350 and y = 230 on the form, so a point five pixels in from the
  // client area's bottom right corner falls on the bare form.
  const auto clickBeside = [this] { Click(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5); };
  const TEnding endings[] = {
      {"click beside, always saved", true, clickBeside, "ab"},
      {"click beside", false, clickBeside, "a"},
      {"escape, always saved", true, [] { Key(VK_ESCAPE); }, "a"},
  };
  for (const TEnding& e : endings) {
    SCOPED_TRACE(e.name);
    TKindsControl* c = MakeControl();
    auto* row = static_cast<TdxInspectorTextBlobRow*>(c->AddRowOfClass(TdxInspectorTextBlobRow::StaticClass()));
    row->SetText(u"a");
    row->AlwaysSaveText = e.alwaysSaveText;
    auto* blob = static_cast<TdxInplaceBlobEdit*>(Edit(c, row));
    ASSERT_NE(blob, nullptr);
    Key(VK_F4);
    ASSERT_NE(blob->Popup(), nullptr);
    // Checked before the ending, so that finding the window hidden afterwards proves that the
    // ending hid it. The pop-up object outlives its closing, and its handle can still be asked
    // for.
    ASSERT_TRUE(IsWindowVisible(blob->Popup()->Handle()));
    Key(VK_END, 2);
    SimulateText(u"b");
    Pump();
    e.end();
    EXPECT_FALSE(IsWindowVisible(blob->Popup()->Handle()));
    // The ending may leave the editor open or have closed it already. If it is still there, the
    // focus has to come back from the form before Enter can post the value.
    if (c->InplaceEditor()) {
      c->SetFocus();
      Pump();
      Key(VK_RETURN);
    }
    EXPECT_EQ(StringToUtf8(row->Text()), e.expected);
    delete form_;
    form_ = nullptr;
  }
}

TEST_F(KindsInputTest, TheEditorsOwnKeysStayWithTheOpenEditor) {
  struct Case {
    const char* what;
    // Adds the row and ties its click handler to the counter passed by reference. The counter must
    // outlive the row, which holds because the form is deleted within the same loop pass.
    std::function<TdxInspectorRow*(TKindsControl*, int&)> make;
    UINT vk, modifiers;
    int clicks;
  };
  // Mode 0 is a plain button row, 1 hides the edit cursor and 2 leaves only the button without a
  // text field.
  const auto button = [](int Mode) {
    return [Mode](TKindsControl* c, int& Clicks) -> TdxInspectorRow* {
      auto* row = static_cast<TdxInspectorTextButtonRow*>(c->AddRowOfClass(TdxInspectorTextButtonRow::StaticClass()));
      if (Mode == 1) row->SetHideEditCursor(true);
      if (Mode == 2) row->SetButtonOnly(true);
      // A click on the first button adds 1 and on another one 100, so a wrong button cannot pass
      // for the single click expected: one stray click would give 100.
      row->OnButtonClick = [&Clicks](TObject*, int Index) { Clicks += Index == 0 ? 1 : 100; };
      return row;
    };
  };
  const Case cases[] = {
      {"button row", button(0), VK_RETURN, 2, 1},
      {"button row without edit cursor", button(1), VK_RETURN, 2, 1},
      {"button-only row", button(2), VK_RETURN, 2, 1},
      {"MRU row",
       [](TKindsControl* c, int& Clicks) -> TdxInspectorRow* {
         auto* row = static_cast<TdxInspectorTextMRURow*>(c->AddRowOfClass(TdxInspectorTextMRURow::StaticClass()));
         row->OnButtonClick = [&Clicks](TObject*) { ++Clicks; };
         return row;
       },
       VK_RETURN, 2, 1},
      {"BLOB row",
       [](TKindsControl* c, int&) -> TdxInspectorRow* {
         return c->AddRowOfClass(TdxInspectorTextBlobRow::StaticClass());
       },
       VK_DELETE, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    int clicks = 0;
    TKindsControl* c = MakeControl();
    // With a row above and another below, a key that slipped through to the inspector would have
    // somewhere to move the focus, and the FocusedNode check would notice.
    static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()))->SetText(u"above");
    TdxInspectorRow* row = k.make(c, clicks);
    row->SetEditText(u"zz");
    static_cast<TdxInspectorTextRow*>(c->AddRowOfClass(TdxInspectorTextRow::StaticClass()))->SetText(u"below");
    TdxInplaceEdit* editor = Edit(c, row);
    ASSERT_NE(editor, nullptr);
    Key(k.vk, k.modifiers);
    EXPECT_EQ(clicks, k.clicks);
    EXPECT_EQ(c->FocusedNode(), row->Node());
    EXPECT_TRUE(c->InplaceEditor() && c->InplaceEditor()->IsVisible());
    Key(VK_RETURN);
    // "zz" must survive the key and the posting; for the BLOB row this is what shows that Delete
    // did not clear the value.
    EXPECT_EQ(StringToUtf8(row->GetEditText()), "zz");
    delete form_;
    form_ = nullptr;
  }
}

// A row made read-only while its editor is open stores nothing typed after, in the cell or in the
// memo pop-up; made editable again while open, it takes the typing.
TEST_F(KindsInputTest, TheOpenEditorFollowsItsRowsReadOnly) {
  struct TTyping {
    const char* name;
    TClass rowClass;
    // Holds the whole way from the open cell editor to the typed text, so the memo variant also
    // opens its pop-up and closes it with Ctrl+Enter, which would keep the text if the row allowed
    // it.
    std::function<void(const String&)> type;
  };
  const TTyping kinds[] = {
      {"text", TdxInspectorTextRow::StaticClass(),
       [this](const String& Text) {
         Key(VK_END);
         SimulateText(Text);
         Pump();
       }},
      {"memo pop-up", TdxInspectorTextBlobRow::StaticClass(),
       [this](const String& Text) {
         Key(VK_F4);
         Key(VK_END, 2);
         SimulateText(Text);
         Pump();
         Key(VK_RETURN, 2);
       }},
  };
  for (const TTyping& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TKindsControl* c = MakeControl();
    TdxInspectorRow* row = c->AddRowOfClass(kind.rowClass);
    row->SetEditText(u"keep too");
    ASSERT_NE(Edit(c, row), nullptr);
    row->SetReadOnly(true);
    Pump();
    kind.type(u"zz");
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->GetEditText()), "keep too");
    // Opened while the row is still read-only: such a row gets an editor too, and lifting the
    // restriction afterwards has to reach that open editor. The "s" typed then turns "keep too"
    // into "keep toos".
    ASSERT_NE(Edit(c, row), nullptr);
    row->SetReadOnly(false);
    Pump();
    kind.type(u"s");
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->GetEditText()), "keep toos");
    delete form_;
    form_ = nullptr;
  }
}

// A pick, image, spin or check row made read-only while its editor is open refuses every path to a new
// value: keys, its drop-down, the wheel; made writable again, the same editor takes one.
TEST_F(KindsInputTest, ADropDownSpinOrCheckRowMadeReadOnlyWhileOpenRefusesEveryPath) {
  struct TReadOnlyCase {
    const char* name;
    TClass rowClass;
    const char* start;
    std::function<void(TdxInspectorRow*)> setup;
    // Tried one after another on the same open editor, so a path that ends up closing the editor
    // fails the case as well.
    std::vector<std::function<void()>> refused;
    std::function<void()> taken;
    const char* expected;
  };
  // The focused window is taken to be the editor's, and the wheel turns over a point just inside
  // its corner. -120 is one notch towards the user.
  const auto wheelDown = [] {  // over the open editor
    RECT r{};
    GetWindowRect(GetFocus(), &r);
    SimulateWheel(-120, POINT{r.left + 5, r.top + 5});
  };
  // Alt+Down drops the list, Down steps to the next item and Enter takes it, so a pick row goes
  // from "a" to "b" when writable.
  const auto listNextItem = [] {
    SimulateKeyPress(VK_DOWN, 4);
    SimulateKeyPress(VK_DOWN, 0);
    SimulateKeyPress(VK_RETURN, 0);
  };
  const TReadOnlyCase cases[] = {
      {"pick", TdxInspectorTextPickRow::StaticClass(), "a",
       [](TdxInspectorRow* r) { SetStrings(static_cast<TdxInspectorPickRow*>(r)->Items(), {u"a", u"b", u"c"}); },
       {listNextItem, wheelDown, [] { SimulateKeyPress(VK_F4, 0); SimulateKeyPress(VK_END, 0); SimulateKeyPress(VK_RETURN, 0); }},
       listNextItem, "b"},
      {"image", TdxInspectorTextImageRow::StaticClass(), "1",
       [](TdxInspectorRow* r) {
         auto* image = static_cast<TdxInspectorImageRow*>(r);
         SetStrings(image->Values(), {u"1", u"2", u"3"});
         SetStrings(image->Descriptions(), {u"один", u"два", u"три"});
       },
       {[] { SimulateText(u"т"); }, listNextItem, wheelDown}, [] { SimulateText(u"т"); }, "3"},
      {"spin", TdxInspectorTextSpinRow::StaticClass(), "5", nullptr,
       {[] { SimulateKeyPress(VK_UP, 2); }, wheelDown, [] { SimulateText(u"7"); }},
       [] { SimulateKeyPress(VK_UP, 2); }, "6"},
      {"check", TdxInspectorTextCheckRow::StaticClass(), "False", nullptr,
       {[] { SimulateKeyPress(VK_SPACE, 0); }}, [] { SimulateKeyPress(VK_SPACE, 0); }, "True"},
  };
  for (const TReadOnlyCase& k : cases) {
    SCOPED_TRACE(k.name);
    TKindsControl* c = MakeControl();
    TdxInspectorRow* row = c->AddRowOfClass(k.rowClass);
    if (k.setup) k.setup(row);
    row->SetEditText(Utf8ToString(k.start));
    ASSERT_NE(Edit(c, row), nullptr);
    row->SetReadOnly(true);
    Pump();
    for (size_t i = 0; i < k.refused.size(); ++i) {
      // Names the refused path by its index, since the lambdas have no names of their own.
      SCOPED_TRACE(i);
      k.refused[i]();
      Pump();
      ASSERT_NE(c->InplaceEditor(), nullptr);
      // Reads the editor and not the row, so a value that changed on screen but was not yet posted
      // is caught too.
      EXPECT_EQ(StringToUtf8(c->InplaceEditor()->Text()), k.start);
    }
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->GetEditText()), k.start);
    ASSERT_NE(Edit(c, row), nullptr);
    row->SetReadOnly(false);
    Pump();
    k.taken();
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(StringToUtf8(row->GetEditText()), k.expected);
    delete form_;
    form_ = nullptr;
  }
}

TEST_F(KindsInputTest, AGraphicRowStoresAPastedPictureAsItsBytes) {
  TKindsControl* c = MakeControl();
  auto* row =
      static_cast<TdxInspectorTextGraphicRow*>(c->AddRowOfClass(TdxInspectorTextGraphicRow::StaticClass()));
  TBitmap picture;
  picture.SetSize(5, 3);
  picture.Canvas()->Brush()->SetColor(clRed);
  picture.Canvas()->FillRect(RECT{0, 0, 5, 3});
  Clipboard()->Assign(&picture);
  ASSERT_NE(Edit(c, row), nullptr);
  // Ctrl+V, handled by the editor that has the focus.
  Key('V', 2);
  Key(VK_RETURN);
  ASSERT_FALSE(row->Text().empty());
  TPicture stored;
  // A text row can hold only text, so the picture is kept encoded. Decoding it back and comparing
  // size and colour proves that the bytes are a complete picture; pixel (2, 1) is the centre of
  // the 5 by 3 bitmap.
  LoadPictureFromVariant(&stored, nullptr, VarFromAnsiString(PictureTextToBytes(row->Text())));
  EXPECT_EQ(stored.Width(), 5);
  EXPECT_EQ(stored.Height(), 3);
  EXPECT_EQ(stored.Bitmap()->Canvas()->Pixels(2, 1), clRed);
}

// Alt+Down, Alt+Up and F4 open a drop-down row's editor where it is; none of them moves the focus.
TEST_F(KindsInputTest, TheDropDownKeysOpenTheEditorOfTheFocusedRow) {
  struct ToggleKey {
    const char* name;
    UINT vk;
    UINT modifiers;
  };
  const ToggleKey keys[] = {{"Alt+Down", VK_DOWN, 4}, {"Alt+Up", VK_UP, 4}, {"F4", VK_F4, 0}};
  const std::pair<const char*, TClass> kinds[] = {
      {"pick", TdxInspectorTextPickRow::StaticClass()},
      {"date", TdxInspectorTextDateRow::StaticClass()},
      {"calc", TdxInspectorTextCalcRow::StaticClass()},
  };
  for (const auto& [kindName, rowClass] : kinds) {
    for (const ToggleKey& key : keys) {
      SCOPED_TRACE(std::string(kindName) + " " + key.name);
      TKindsControl* c = MakeControl();
      c->AddRowOfClass(TdxInspectorTextRow::StaticClass());  // rows above and below: Up or Down would move
      TdxInspectorRow* row = c->AddRowOfClass(rowClass);
      // The pick row needs items for its list; the date and calc rows bring their own drop-down
      // content.
      if (rowClass == TdxInspectorTextPickRow::StaticClass())
        SetStrings(static_cast<TdxInspectorPickRow*>(row)->Items(), {u"Москва", u"Минск"});
      c->AddRowOfClass(TdxInspectorTextRow::StaticClass());
      auto* editor = static_cast<TdxInplaceDropDownEdit*>(Edit(c, row));
      ASSERT_NE(editor, nullptr);
      // The editor must start closed, or the key under test would close the drop-down instead of
      // opening it.
      ASSERT_FALSE(editor->IsDroppedDown());
      Key(key.vk, key.modifiers);
      EXPECT_TRUE(editor->IsDroppedDown());
      EXPECT_EQ(c->FocusedNode(), row->Node());
      EXPECT_EQ(c->InplaceEditor(), editor);
      EXPECT_TRUE(c->IsActive()) << "also while the pop-up has the focus";
      // One picture per kind is enough, so the screen is compared for Alt+Down and not for the
      // other two keys.
      if (key.vk == VK_DOWN) {
        EXPECT_TRUE(KeepCheckedScreen(std::string(kindName) + "-alt-down"));
      }
      Key(VK_ESCAPE);
      EXPECT_FALSE(editor->IsDroppedDown());
      delete form_;
      form_ = nullptr;
    }
  }
}

TEST_F(KindsInputTest, ABlobRowsPicturePopupDrawsThePictureWithTheRowsTransparency) {
  // The flag tells whether red pixels are expected: drawn by default, left out when the picture is
  // transparent.
  const std::pair<TdxGraphicEditTransparency, bool> cases[] = {{gtDefault, true}, {gtTransparent, false}};
  for (const auto& [transparency, redShows] : cases) {
    SCOPED_TRACE(transparency == gtDefault ? "default" : "transparent");
    TKindsControl* c = MakeControl();
    auto* row = static_cast<TdxInspectorTextBlobRow*>(c->AddRowOfClass(TdxInspectorTextBlobRow::StaticClass()));
    row->SetBlobEditKind(bekPict);
    // The row holds text, so the bitmap's bytes are encoded before they are assigned.
    row->SetText(PictureBytesToText(BitmapBytes(16, 16, clRed, clBlue)));
    row->PictureTransparency = transparency;
    auto* blob = static_cast<TdxInplaceBlobEdit*>(Edit(c, row));
    ASSERT_NE(blob, nullptr);
    Key(VK_F4);
    ASSERT_NE(blob->Popup(), nullptr);
    const HWND popup = blob->Popup()->Handle();
    ASSERT_TRUE(IsWindowVisible(popup));
    // Blue has to appear in both cases. Without this check, a pop-up that drew nothing would pass
    // as a transparent one, since it shows no red either.
    EXPECT_GT(CountClientPixels(popup, blob->Popup()->ClientRect(), clBlue), 0);
    EXPECT_EQ(CountClientPixels(popup, blob->Popup()->ClientRect(), clRed) > 0, redShows);
    Key(VK_ESCAPE);
    delete form_;
    form_ = nullptr;
  }
}

}  // namespace
