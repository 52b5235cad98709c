// An open in-place editor while the program changes the dataset under it, without the option that
// keeps an editor shown always: a change to the focused record reloads the editor and leaves it open
// (the user typing there keeps it); a record that is left or deleted takes the editor with it.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridEditorFollowsDataChangesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ASSERT_FALSE(view_->OptionsBehavior()->AlwaysShowEditor());
    ShowPlainRows(40, 100, 100, 300, 200);
    view_->Site()->SetFocus();
    Pump();
    view_->DataController()->ChangeFocusedRowIndex(2);
    Column(u"SURNAME")->SetEditing(true);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_TRUE(Editor()->Focused());
    ASSERT_EQ(EditorText(), "Abramov");
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxCustomEdit* Editor() { return Editing()->Edit(); }
  std::string EditorText() { return StringToUtf8(VarToStr(Editor()->EditValue())); }
  std::string Field(const char16_t* AName) { return StringToUtf8(people_->FieldByName(AName)->AsString()); }
  static void TypeText(const String& AText) {
    SimulateText(AText);
    Pump();
  }
};

TEST_F(CxGridEditorFollowsDataChangesTest, AnUntouchedEditorReloadsTheValueTheProgramWritesAndStaysOpen) {
  // The program writes the focused record through the dataset: the field change itself, then the post.
  people_->Edit();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Abramova");
  Pump();
  ASSERT_NE(Editor(), nullptr) << "a field change of the focused record closed the editor";
  EXPECT_EQ(EditorText(), "Abramova");
  people_->Post();
  Pump();
  EXPECT_EQ(RowTexts(u"SURNAME")[2], "Abramova");
  ASSERT_NE(Editor(), nullptr) << "posting the focused record closed the editor";
  EXPECT_TRUE(Column(u"SURNAME")->Editing());
  EXPECT_EQ(EditorText(), "Abramova");
  EXPECT_TRUE(Editor()->Focused()) << "the user goes on typing where he was";
  EXPECT_EQ(Editor()->Parent(), view_->Site());

  // Another field of the record changes the same way; the open editor keeps its column.
  people_->Edit();
  people_->FieldByName(u"CITY")->SetAsString(u"Bergen");
  people_->Post();
  Pump();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  EXPECT_EQ(EditorText(), "Abramova");
  EXPECT_EQ(RowTexts(u"CITY")[2], "Bergen");
}

TEST_F(CxGridEditorFollowsDataChangesTest, TextTypedIntoTheEditorIsPostedByTheProgramsPost) {
  TypeText(u"Q");
  ASSERT_TRUE(Editor()->ModifiedAfterEnter());
  // Typing started the edit of the record; the program posts it.
  ASSERT_EQ(people_->State(), dsEdit);
  people_->Post();
  Pump();
  EXPECT_EQ(people_->State(), dsBrowse);
  EXPECT_EQ(RowTexts(u"SURNAME")[2], "Q");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "Q");
  EXPECT_FALSE(Editor()->ModifiedAfterEnter()) << "the typed text was written";
  EXPECT_TRUE(Editor()->Focused());
}

TEST_F(CxGridEditorFollowsDataChangesTest, AProgramsChangeToAnotherFieldLeavesTheTypedTextPending) {
  TypeText(u"Q");
  ASSERT_EQ(people_->State(), dsEdit);
  // The field change is a report from the data side: the dataset's post no longer asks the grid
  // for its editor's value, so the typed text must outlive both reloads in the editor.
  people_->FieldByName(u"CITY")->SetAsString(u"Bergen");
  Pump();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "Q") << "the field change replaced the typed text";
  people_->Post();
  Pump();
  EXPECT_EQ(RowTexts(u"CITY")[2], "Bergen");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "Q") << "the post replaced the typed text";
  EXPECT_TRUE(Editor()->ModifiedAfterEnter());
  ASSERT_TRUE(Editor()->Focused());

  // Enter hands the typed text to the record, as after any typing.
  Key(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Field(u"SURNAME"), "Q");
  if (people_->State() == dsEdit) people_->Post();
  EXPECT_EQ(RowTexts(u"SURNAME")[2], "Q");
  EXPECT_EQ(RowTexts(u"CITY")[2], "Bergen");
}

TEST_F(CxGridEditorFollowsDataChangesTest, ARecordTheProgramLeavesOrDeletesTakesTheEditorWithIt) {
  struct Case {
    const char* what;
    const char16_t* typed;  // typed into the editor first, or nothing
    void (*act)(TDataSet*);
  };
  const Case cases[] = {
      {"moved to the next record", nullptr, [](TDataSet* D) { D->Next(); }},
      {"moved on after typing", u"Q", [](TDataSet* D) { D->Next(); }},
      {"deleted", nullptr, [](TDataSet* D) { D->Delete(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(people_->Locate(u"ID", Variant(3), {}));
    if (!Editor()) Column(u"SURNAME")->SetEditing(true);
    ASSERT_NE(Editor(), nullptr);
    if (c.typed) TypeText(c.typed);
    c.act(people_);
    Pump();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(Column(u"SURNAME")->Editing());
    EXPECT_EQ(Field(u"SURNAME"), "Zotov");
    EXPECT_TRUE(view_->Site()->Focused()) << "the grid takes the keyboard back";
    if (c.typed) {
      EXPECT_EQ(RowTexts(u"SURNAME")[2], StringToUtf8(c.typed)) << "the typed text went with the record";
    }
  }
}

// An image combo box's value is the field's value, item or not: a value the program writes that no
// item has is the open editor's value, shown as the default description, and the record keeps it.
TEST_F(CxGridEditorFollowsDataChangesTest, AnImageComboBoxEditorTakesAValueNoItemHas) {
  Editing()->HideEditor(false);
  TcxGridDBColumn* city = Column(u"CITY");
  city->SetPropertiesClass(TcxImageComboBoxProperties::StaticClass());
  auto* properties = static_cast<TcxImageComboBoxProperties*>(city->Properties());
  for (const char16_t* name : {u"Oslo", u"Tver", u"Omsk"}) properties->Items()->Add(name, Variant(name), -1);
  properties->SetDefaultDescription(u"elsewhere");
  city->SetEditing(true);
  ASSERT_NE(Editor(), nullptr);
  auto* combo = static_cast<TcxCustomImageComboBox*>(Editor());
  ASSERT_EQ(StringToUtf8(combo->Text()), "Oslo");

  people_->Edit();
  people_->FieldByName(u"CITY")->SetAsString(u"Bergen");
  Pump();
  ASSERT_EQ(Editor(), combo) << "the editor stays open";
  EXPECT_EQ(EditorText(), "Bergen");
  EXPECT_EQ(StringToUtf8(combo->Text()), "elsewhere");
  Key(VK_RETURN);
  if (people_->State() == dsEdit) people_->Post();
  EXPECT_EQ(Field(u"CITY"), "Bergen");
  EXPECT_EQ(RowTexts(u"CITY")[2], "elsewhere");
}

}  // namespace
