// The two filter dialogs as a user drives them with the keyboard: the filter builder's value typed
// with an emoji and a combining mark (Backspace takes a whole emoji), Esc leaving the view's filter
// as it was, and the view freed while a dialog is up closing the dialog without touching it again.

#include <string>

#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/tests/cxGridScriptedFilterDialogsTestUtil.h"

namespace {

class CxFilterDialogsKeysEscAndFreedViewTest : public CxGridScriptedFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridScriptedFilterDialogsTest::SetUp();
    AppendPeopleWithMarkedNames();
    Pump();
    Filter()->Root()->AddItem(Column(u"SURNAME"), foEqual, Variant(String(u"Belov")), u"Belov");
    Filter()->SetActive(true);
    Pump();
  }

  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  static TCustomForm* ShownDialog() { return Screen->ActiveForm(); }
  static void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }
  // The builder opened on the view, as the view's own filtering opens it; AActions run inside its
  // modal loop, 50 ms apart.
  bool RunBuilder(std::vector<std::function<void()>> AActions) {
    std::vector<std::pair<int, std::function<void()>>> script;
    int at = 50;
    for (auto& action : AActions) script.emplace_back(at += 50, std::move(action));
    script.push_back(CancelLeftDialogAt(at + 2000));
    ScriptModalLoop(std::move(script));
    const bool ok = ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, nullptr);
    EndScript();
    return ok;
  }
  // In the builder, from the root's boolean operator down to the condition's value.
  static void FocusTheValue() {
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
  }
  int ShownDataRows() { return view_->DataController()->GetFilteredRecordCount(); }
};

TEST_F(CxFilterDialogsKeysEscAndFreedViewTest, BuilderValueTypedWithEmojiAndBackspaceAppliesWholeCharacters) {
  const struct {
    const char* Name;
    std::vector<String> Typed;  // each is typed; u"\b" is a Backspace
    String Expected;
  } cases[] = {
      {"backspace takes the emoji whole", {String(kTypedEmoji), u"x", u"\b", u"\b", u"Kim"}, u"Kim"},
      {"emoji kept before a word", {String(kTypedEmoji), u"Smilx", u"\b", u"e"}, String(kTypedEmoji) + u"Smile"},
      {"combining mark kept", {String(kTypedEWithDiaeresis), u"lka"}, String(kTypedEWithDiaeresis) + u"lka"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxFilterCriteriaItem* found = nullptr;
    const bool ok = RunBuilder({[] { FocusTheValue(); },
                                [&] {
                                  for (const String& piece : c.Typed) {
                                    if (piece == u"\b")
                                      Key(VK_BACK);
                                    else
                                      Type(piece);
                                  }
                                  Key(VK_RETURN);
                                },
                                [] { Press(static_cast<TfmFilterControlDialog*>(ShownDialog())->btOk); }});
    EXPECT_FALSE(leftOpen_);
    EXPECT_TRUE(ok);
    found = Filter()->FindItemByItemLink(Column(u"SURNAME"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(StringToUtf8(VarToStr(found->Value())), StringToUtf8(c.Expected));
    EXPECT_EQ(ShownDataRows(), 1);
  }
}

TEST_F(CxFilterDialogsKeysEscAndFreedViewTest, EscInEitherDialogLeavesTheFilterAsItWas) {
  const String before = Filter()->FilterText();
  // The builder: the value typed, then Esc with the editor open (and once more, should the first
  // only close the editor). The script ends with the dialog.
  const bool ok = RunBuilder({[] { FocusTheValue(); },
                              [] {
                                Type(u"Kim");
                                Key(VK_ESCAPE);
                              },
                              [] { Key(VK_ESCAPE); }});
  EXPECT_FALSE(leftOpen_) << "Esc left the filter builder open";
  EXPECT_FALSE(ok);
  EXPECT_EQ(Filter()->FilterText(), before);
  EXPECT_EQ(ShownDataRows(), 1);
  EXPECT_NE(cxFilterBuilderBounds().Width, -1);

  // The custom filter dialog: the second operator chosen by keys, then Esc.
  ScriptModalLoop({{50,
                    [] {
                      auto* dialog = dynamic_cast<TcxFilterDialog*>(ShownDialog());
                      ASSERT_NE(dialog, nullptr);
                      dialog->cbOperator1->SetFocus();
                      Pump();
                      Key(VK_DOWN);
                      Key(VK_ESCAPE);
                      if (Screen->ActiveForm() == dialog) Key(VK_ESCAPE);
                    }},
                   CancelLeftDialogAt(2000)});
  const bool applied = RunColumnFilterDialog(
      view_, Filter(), Column(u"SURNAME"), Column(u"SURNAME")->GetProperties(), nullptr,
      view_->DataController()->GetItemValueTypeClass(Column(u"SURNAME")->Index()), u"Surname");
  EndScript();
  EXPECT_FALSE(leftOpen_) << "Esc left the custom filter dialog open";
  EXPECT_FALSE(applied);
  EXPECT_EQ(Filter()->FilterText(), before);
  EXPECT_EQ(ShownDataRows(), 1);
}

// The view and its grid freed while a dialog that edits the view's filter is up: the dialog closes
// as cancelled and reads nothing of the view afterwards (the sanitizers watch).
TEST_F(CxFilterDialogsKeysEscAndFreedViewTest, ViewFreedWhileEitherDialogIsUpClosesItUnapplied) {
  for (bool builder : {true, false}) {
    SCOPED_TRACE(builder ? "filter builder" : "custom filter dialog");
    if (RebuildFreedGrid()) Pump();
    bool dialogSeen = false;
    ScriptModalLoop({{50,
                      [&] {
                        dialogSeen = ShownDialog() != form_;
                        delete grid_;
                        delete view_;
                        grid_ = nullptr;
                        view_ = nullptr;
                      }},
                     {150, [] {
                        // Still up after its view went: closing it by hand must not apply anything.
                        if (Screen->ActiveForm() && Screen->ActiveForm()->Owner() != nullptr) Key(VK_ESCAPE);
                      }},
                     CancelLeftDialogAt(2000)});
    bool result;
    if (builder) {
      result = ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, nullptr);
    } else {
      TcxGridDBColumn* column = view_->GetColumnByFieldName(u"SURNAME");
      result = RunColumnFilterDialog(view_, view_->DataController()->Filter(), column, column->GetProperties(),
                                     nullptr, view_->DataController()->GetItemValueTypeClass(column->Index()),
                                     u"Surname");
    }
    EndScript();
    EXPECT_FALSE(leftOpen_);
    EXPECT_TRUE(dialogSeen);
    EXPECT_FALSE(result);
    EXPECT_EQ(Screen->ActiveForm(), form_);
  }
}

}  // namespace
