// The open list of a pick row and of an image row in a shown inspector, ended the ways a user ends it:
// a click elsewhere, Escape, the inspector or its form hidden, the inspector freed. None of them takes
// the item the mouse highlighted; Enter does, and the row's close-up handler may take it on Escape or
// free the inspector.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

#include "InspectorTestSupport.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/classes/StringList.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"

namespace {

class TPickListInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

enum class TEndingsListRow { Pick, Image };

// Callers pass get() of the returned temporary, which dies at the end of their statement. The row
// setters therefore have to take over the strings during the call and may not keep the pointer.
std::unique_ptr<TStringList> EndingsStrings(std::initializer_list<const char16_t*> Texts) {
  auto list = std::make_unique<TStringList>();
  for (const char16_t* text : Texts) list->Add(text);
  return list;
}

// Runs each test once for a pick row and once for an image row. The tests reach the row's text and
// its close-up event through text_ and setCloseUp_, which hide the differing row types.
class DropDownListEndings : public InspectorTest, public ::testing::WithParamInterface<TEndingsListRow> {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    inspector_ = PlaceOnForm<TPickListInspector>(300, 200);
    if (GetParam() == TEndingsListRow::Pick) {
      auto* row = static_cast<TdxInspectorTextPickRow*>(inspector_->AddRow(TdxInspectorTextPickRow::StaticClass()));
      row->SetItems(EndingsStrings({u"Alpha", u"Beta", u"Gamma", u"Delta"}).get());
      row->SetText(u"Alpha");
      row_ = row;
      // Captures the bare row pointer, so text_ may be called only while the inspector that holds
      // the row is alive; the tests that free the inspector do not call it.
      text_ = [row] { return row->Text(); };
      setCloseUp_ = [row](TCloseUp Handler) {
        // A pick row hands its handler a Variant. The value goes to text and back, so one TCloseUp
        // handler serves both kinds and can still change the value.
        row->OnCloseUp = [Handler](TObject*, Variant& Value, bool& Accept) {
          String text = VarToStr(Value);
          Handler(text, Accept);
          Value = text;
        };
      };
    } else {
      auto* row = static_cast<TdxInspectorTextImageRow*>(inspector_->AddRow(TdxInspectorTextImageRow::StaticClass()));
      // Values and descriptions pair up by index, so Gamma goes with third. The tests compare with
      // the values, so the text of the row and its editor is the value, not the description.
      row->SetValues(EndingsStrings({u"Alpha", u"Beta", u"Gamma", u"Delta"}).get());
      row->SetDescriptions(EndingsStrings({u"first", u"second", u"third", u"fourth"}).get());
      row->SetText(u"Alpha");
      row_ = row;
      text_ = [row] { return row->Text(); };
      setCloseUp_ = [row](TCloseUp Handler) {
        row->OnCloseUp = [Handler](TObject*, String& Text, bool& Accept) { Handler(Text, Accept); };
      };
    }
    row_->SetCaption(u"Kind");
    // The form has to be visible before the inspector can take the keyboard focus that the later
    // key presses rely on.
    form_->Show();
    inspector_->SetFocus();
    inspector_->SetFocusedNode(row_->Node());
    Pump();
  }

  // Returns null when the row's editor is not a drop-down one. EXPECT is used because the ASSERT
  // macros need a function returning void, so callers must test the result themselves.
  TdxInplaceDropDownEdit* OpenList() {
    inspector_->ShowEditor();
    Pump();
    auto* editor = dynamic_cast<TdxInplaceDropDownEdit*>(inspector_->InplaceEditor());
    EXPECT_NE(editor, nullptr);
    if (!editor) return nullptr;
    SimulateKeyPress(VK_DOWN, 4);  // Alt+Down
    Pump();
    EXPECT_TRUE(editor->IsDroppedDown());
    return editor;
  }
  // Gives null when the drop-down window is absent or is not a list box.
  static TCustomListBox* List(TdxInplaceDropDownEdit* Editor) {
    return dynamic_cast<TCustomListBox*>(Editor->DropDownWindow);
  }
  // Points the mouse at the list's third item, which hot tracking highlights.
  void HighlightThirdItem(TdxInplaceDropDownEdit* Editor) {
    auto* list = List(Editor);
    ASSERT_NE(list, nullptr);
    // Index 2 counts from zero, which is Gamma in both kinds, while the row holds Alpha. The two
    // differ, so a wrongly taken highlight shows up in the text.
    RECT item = list->ItemRect(2);
    SimulateMouseMove(At(list, item.left + 5, (item.top + item.bottom) / 2));
    Pump();
    // Confirms that hovering alone moved the list's index. Otherwise the tests that expect Alpha
    // to be kept would pass without any highlight to reject.
    EXPECT_EQ(list->ItemIndex(), 2);
  }

  using TCloseUp = std::function<void(String& Text, bool& Accept)>;
  TPickListInspector* inspector_ = nullptr;
  TdxInspectorRow* row_ = nullptr;
  std::function<String()> text_;
  std::function<void(TCloseUp)> setCloseUp_;
};

TEST_P(DropDownListEndings, AClickElsewhereOnTheFormClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  // The handle is read while the list is open. IsWindowVisible is false for a hidden window and
  // for a destroyed one, so the later check accepts either way of closing.
  HWND list = List(editor)->Handle();
  // The form's empty corner, outside the inspector: it takes no focus.
  SimulateClick(TSimButton::Left, At(form_, form_->ClientWidth() - 10, form_->ClientHeight() - 10));
  Pump();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(editor->Text(), u"Alpha");
  // Ends the editing before the row is read, so an item that was taken by the editor and stored on
  // closing would be noticed.
  inspector_->HideEditor();
  Pump();
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, HidingTheInspectorClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  inspector_->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, HidingTheFormClosesTheListKeepingTheValue) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  form_->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(text_(), u"Alpha");
}

TEST_P(DropDownListEndings, FreeingTheInspectorWithTheListOpenTakesTheListAway) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  delete inspector_;
  // Cleared at once, because the member would otherwise dangle; editor is not used after this
  // point either.
  inspector_ = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
  // The form's empty corner, outside the inspector: it takes no focus.
  SimulateClick(TSimButton::Left, At(form_, form_->ClientWidth() - 10, form_->ClientHeight() - 10));
  // No expectation follows: the click and its messages pass if nothing still reacts to the mouse
  // on behalf of the freed list or editor.
  Pump();
}

TEST_P(DropDownListEndings, EscapeClosesTheListKeepingTheValueAndTheEditorOpen) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_EQ(editor->Text(), u"Alpha");
  // Escape ends the list but not the editing: the very same editor object must still be in place.
  EXPECT_EQ(inspector_->InplaceEditor(), editor);
}

TEST_P(DropDownListEndings, EnterTakesTheHighlightedItem) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->IsDroppedDown());
  EXPECT_EQ(editor->Text(), u"Gamma");
}

// What the screen shows of the open list: each item's text on the window colour, the highlighted one
// on the highlight colour.
TEST_P(DropDownListEndings, TheOpenListDrawsEachItemAndTheHighlightOnScreen) {
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  auto* list = List(editor);
  // System colours are resolved to real RGB values, since the pixels read from the screen are
  // compared exactly.
  const COLORREF window = ColorToColorRef(clWindow), highlight = ColorToColorRef(clHighlight);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    RECT item = list->ItemRect(i);
    const POINT topLeft = list->ClientToScreen(POINT{item.left, item.top});
    // Shifts the item from list to screen coordinates. An item at (0, 32) whose corner is at (110,
    // 142) on screen moves by (110, 110) and keeps its size.
    OffsetRect(&item, topLeft.x - item.left, topLeft.y - item.top);
    const std::vector<COLORREF> pixels = ReadScreenPixels(item);
    const COLORREF background = i == 2 ? highlight : window;
    const auto backgroundPixels = std::count(pixels.begin(), pixels.end(), background);
    // The two limits bracket a drawn item: for 1600 pixels, from 801 to 1599 must have the
    // background colour. Fewer means the wrong background, and the full 1600 means that no text
    // was painted.
    EXPECT_GT(backgroundPixels, static_cast<long>(pixels.size() / 2)) << "not on its background colour";
    EXPECT_LT(backgroundPixels, static_cast<long>(pixels.size())) << "no text drawn";
  }
}

TEST_P(DropDownListEndings, TheCloseUpHandlerSeesTheHighlightedItemOnEscapeAndMayTakeIt) {
  String seen;
  // Starts as true so that the false expected later can only come from the handler, which Escape
  // calls with Accept off.
  bool seenAccept = true;
  setCloseUp_([&](String& Text, bool& Accept) {
    seen = Text;
    seenAccept = Accept;
    Accept = true;
  });
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  SimulateKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(seen, u"Gamma");
  EXPECT_FALSE(seenAccept);
  EXPECT_EQ(editor->Text(), u"Gamma");
  // The list is already closed here, so this Enter stores the editor's text in the row.
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(text_(), u"Gamma");
}

TEST_P(DropDownListEndings, FreeingTheInspectorFromTheCloseUpHandlerLeavesNoListBehind) {
  setCloseUp_([this](String&, bool&) {
    auto* test = this;  // the handler goes with the row: nothing of it is touched after the delete
    // The row's own event is still running at this point, so the code that called the handler has
    // to return without using the row, its editor or the list.
    delete test->inspector_;
    test->inspector_ = nullptr;
  });
  auto* editor = OpenList();
  ASSERT_NE(editor, nullptr);
  HighlightThirdItem(editor);
  HWND list = List(editor)->Handle();
  SimulateKeyPress(VK_RETURN);
  Pump();
  // Null also proves that the handler ran, since nothing else in this test clears the pointer.
  EXPECT_EQ(inspector_, nullptr);
  EXPECT_FALSE(IsWindow(list) && IsWindowVisible(list));
}

INSTANTIATE_TEST_SUITE_P(Rows, DropDownListEndings, ::testing::Values(TEndingsListRow::Pick, TEndingsListRow::Image),
                         [](const auto& Info) { return Info.param == TEndingsListRow::Pick ? "Pick" : "Image"; });

}  // namespace
