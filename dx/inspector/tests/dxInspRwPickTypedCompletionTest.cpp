// Completion in a pick row's editor with whole characters a user types: Cyrillic letters, emoji
// (two UTF-16 units) and a letter with a combining mark. Completion and Backspace never leave the
// selection inside one of them.
#include <initializer_list>
#include <memory>

#include "InspectorTestSupport.h"
#include "dx/inspector/dxInspRwPick.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/classes/StringList.h"

namespace {

// Types into a pick row's editor and checks the completed text together with the selection. SetUp
// shows an inspector with a single pick row; Edit gives that row its items and style and opens the
// editor, and Type and Backspace act on whatever has the keyboard focus. Completion fills in the
// rest of the matching item and selects that tail, so the start of the selection shows how much
// counts as typed. Positions are in UTF-16 units, which is how a wrong cut inside a character
// becomes visible.
class TCompletionInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

struct TCompletionSelection {
  int Start = 0;
  int End = 0;
};

class PickTypedCompletion : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    inspector_ = PlaceOnForm<TCompletionInspector>(300, 200);
    row_ = static_cast<TdxInspectorTextPickRow*>(inspector_->AddRow(TdxInspectorTextPickRow::StaticClass()));
    row_->SetCaption(u"Kind");
    form_->Show();
    Pump();
  }

  // Call it with the editor closed: the items and the style are set on the row first, and the
  // editor is opened on them afterwards.
  TdxInplacePickEdit* Edit(std::initializer_list<const char16_t*> Items, bool DropDownList = false) {
    auto items = std::make_unique<TStringList>();
    for (const char16_t* item : Items) items->Add(item);
    row_->SetItems(items.get());
    row_->SetDropDownListStyle(DropDownList);
    row_->SetImmediateDropDown(false);
    inspector_->SetFocus();
    inspector_->SetFocusedNode(row_->Node());
    inspector_->ShowEditor();
    Pump();
    auto* editor = dynamic_cast<TdxInplacePickEdit*>(inspector_->InplaceEditor());
    EXPECT_NE(editor, nullptr);
    return editor;
  }
  // EM_GETSEL answers in UTF-16 units, so an emoji moves the position by 2, as does a letter with
  // its combining mark.
  static TCompletionSelection Selection(TdxInplacePickEdit* Editor) {
    DWORD start = 0, end = 0;
    SendMessage(Editor->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  static void Type(const String& Text) {
    SimulateText(Text);
    Pump();
  }
  static void Backspace() {
    SimulateKeyPress(VK_BACK);
    Pump();
  }

  TCompletionInspector* inspector_ = nullptr;
  TdxInspectorTextPickRow* row_ = nullptr;
};

struct TTypedCompletionCase {
  const char* Name;
  std::initializer_list<const char16_t*> Items;
  const char16_t* Typed;
  const char16_t* Completed;
  // The length of the typed text in UTF-16 units, which is 2 in all three cases: two Cyrillic
  // letters, one surrogate pair, or a letter and its mark.
  int SelectedFrom;
};

TEST_F(PickTypedCompletion, TypedWholeCharactersCompleteWithTheTailSelected) {
  // The typed letters are lower case and the completed text takes the item's own case. Both emoji
  // begin with the same UTF-16 unit, and both Latin items with "e", so the first unit alone would
  // not tell the items apart.
  const TTypedCompletionCase cases[] = {
      {"cyrillic", {u"Москва", u"Мурманск"}, u"му", u"Мурманск", 2},
      {"emoji", {u"\U0001F600 smile", u"\U0001F680 rocket"}, u"\U0001F680", u"\U0001F680 rocket", 2},
      {"combining mark", {u"eel", u"e\u0301clair"}, u"e\u0301", u"e\u0301clair", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The editor of the previous case is closed and the text emptied, so nothing typed earlier
    // joins the new search.
    inspector_->HideEditor();
    row_->SetText(u"");
    auto* editor = Edit(c.Items);
    ASSERT_NE(editor, nullptr);
    Type(c.Typed);
    EXPECT_EQ(editor->Text(), String(c.Completed));
    TCompletionSelection sel = Selection(editor);
    EXPECT_EQ(sel.Start, c.SelectedFrom);
    // The selection runs to the end of the item, so the next typed character replaces the whole
    // tail.
    EXPECT_EQ(sel.End, static_cast<int>(String(c.Completed).size()));
  }
}

TEST_F(PickTypedCompletion, BackspaceInAListStyleRowDropsTheLastWholeCharacterOfTheSearch) {
  struct TCase {
    const char* Name;
    std::initializer_list<const char16_t*> Items;
    const char16_t* Typed;
    const char16_t* Completed;
    int SelectedFromAfterBackspace;
  };
  // Backspace must take two units in the last two cases. Dropping one would leave half an emoji,
  // or "xe" without its mark, and neither would put the selection at 1.
  const TCase cases[] = {
      {"cyrillic", {u"Москва", u"Мурманск"}, u"му", u"Мурманск", 1},
      {"emoji after a letter", {u"a\U0001F600 smile", u"a\U0001F680 rocket"}, u"a\U0001F680", u"a\U0001F680 rocket", 1},
      {"combining mark after a letter", {u"xe\u0301clair", u"xeel"}, u"xe\u0301", u"xe\u0301clair", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    inspector_->HideEditor();
    row_->SetText(u"");
    auto* editor = Edit(c.Items, true);
    ASSERT_NE(editor, nullptr);
    Type(c.Typed);
    EXPECT_EQ(editor->Text(), String(c.Completed));
    // In the first case the search goes from "му" to "м", so the text changes from the second item
    // back to the first, with 1 to 6 selected.
    Backspace();
    // The search is now the first letter alone: the first item again, its tail after that letter.
    EXPECT_EQ(editor->Text(), String(*c.Items.begin()));
    TCompletionSelection sel = Selection(editor);
    EXPECT_EQ(sel.Start, c.SelectedFromAfterBackspace);
    EXPECT_EQ(sel.End, static_cast<int>(String(*c.Items.begin()).size()));
  }
}

}  // namespace
