// A mask edit as the in-place editor of a grid cell, driven through the message queue: the mask
// filters what is typed into the cell (also the character that opens the editor), and the keys the
// mask does not use (Up, Down, and with the editor always shown Left and Right at the ends of the
// text) go to the grid.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxMaskEdit.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"

namespace grid_mask_editor_keys {

class CxGridMaskEditorKeysTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    // Surnames are a capital and small letters; cities a capital and three small letters.
    Masked(u"SURNAME", emkRegExpr, u"[A-Z][a-z]*");
    Masked(u"CITY", emkStandard, u">L<lll;1;_");
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
  }
  void Masked(const char16_t* AField, TcxEditMaskKind AKind, const String& AMask) {
    Column(AField)->SetPropertiesClass(TcxMaskEditProperties::StaticClass());
    auto* properties = static_cast<TcxMaskEditProperties*>(Column(AField)->Properties());
    properties->SetMaskKind(AKind);
    properties->SetEditMask(AMask);
  }
  TcxMaskEdit* OpenWithEnter() {
    Key(VK_RETURN);
    auto* edit = dynamic_cast<TcxMaskEdit*>(Editing()->Edit());
    EXPECT_NE(edit, nullptr) << "Enter opens a mask edit in the cell";
    return edit;
  }
  std::string FocusedField() {
    auto* item = static_cast<TcxGridDBColumn*>(Controller()->FocusedItem());
    return item ? StringToUtf8(item->DataBinding()->FieldName()) : "<none>";
  }
  std::string EditingField() {
    auto* item = static_cast<TcxGridDBColumn*>(Editing()->EditingItem());
    return item ? StringToUtf8(item->DataBinding()->FieldName()) : "<none>";
  }
  static void TypeText(const String& AText) {
    SimulateText(AText);
    Pump();
  }
};

TEST_F(CxGridMaskEditorKeysTest, TypedTextGoesThroughTheMaskIntoTheRecord) {
  TcxMaskEdit* edit = OpenWithEnter();
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(StringToUtf8(edit->Text()), "Belov");
  Key(VK_END);
  TypeText(u"X1ж😀y");
  EXPECT_EQ(StringToUtf8(edit->Text()), "Belovy");
  Key(VK_RETURN);
  EXPECT_EQ(EditingField(), "<none>");
  EXPECT_EQ(RowTexts(u"SURNAME").at(1), "Belovy");
}

TEST_F(CxGridMaskEditorKeysTest, TheCharacterThatOpensTheEditorMeetsTheMask) {
  // A digit cannot start a surname: typed on the cell, it neither opens the text nor lands in it.
  TypeText(u"7");
  auto* edit = dynamic_cast<TcxMaskEdit*>(Editing()->Edit());
  if (edit) {
    EXPECT_EQ(StringToUtf8(edit->Text()).find('7'), std::string::npos) << StringToUtf8(edit->Text());
  }
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(RowTexts(u"SURNAME").at(1), "Belov");
  // A letter opens it and replaces the text.
  TypeText(u"Q");
  edit = dynamic_cast<TcxMaskEdit*>(Editing()->Edit());
  ASSERT_NE(edit, nullptr);
  TypeText(u"w");
  EXPECT_EQ(StringToUtf8(edit->Text()), "Qw");
}

// With the editor always shown, Left and Right that the mask does not use at the ends of the text
// are the grid's.
TEST_F(CxGridMaskEditorKeysTest, LeftAndRightAtTheEdgesOfTheTextMoveToTheNextCell) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  struct Case {
    const char16_t* field;
    UINT edgeKey;
    UINT key;
    const char* focused;
  };
  const Case cases[] = {
      {u"SURNAME", VK_HOME, VK_LEFT, "ID"},
      {u"SURNAME", VK_END, VK_RIGHT, "CITY"},
      {u"CITY", VK_HOME, VK_LEFT, "SURNAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.field) + (c.key == VK_LEFT ? " Left" : " Right"));
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(c.field));
    Pump();
    auto* edit = dynamic_cast<TcxMaskEdit*>(Editing()->Edit());
    ASSERT_NE(edit, nullptr) << "the editor is shown";
    Key(c.edgeKey);
    Key(c.key);
    EXPECT_EQ(FocusedField(), c.focused);
    EXPECT_EQ(FocusedRow(), 1);
  }
}

TEST_F(CxGridMaskEditorKeysTest, InsideTheTextLeftAndRightMoveTheCaretOnly) {
  TcxMaskEdit* edit = OpenWithEnter();
  ASSERT_NE(edit, nullptr);
  Key(VK_END);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(FocusedField(), "SURNAME");
  EXPECT_EQ(EditingField(), "SURNAME");
  TypeText(u"e");
  EXPECT_EQ(StringToUtf8(edit->Text()), "Beleov");
}

TEST_F(CxGridMaskEditorKeysTest, UpAndDownLeaveTheMaskEditForTheNextRecord) {
  for (const char16_t* field : {u"SURNAME", u"CITY"}) {
    SCOPED_TRACE(StringToUtf8(field));
    Controller()->FocusRecord(1);
    Controller()->SetFocusedItem(Column(field));
    Pump();
    TcxMaskEdit* edit = OpenWithEnter();
    ASSERT_NE(edit, nullptr);
    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), 2);
    Key(VK_UP);
    EXPECT_EQ(FocusedRow(), 1);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }
}

TEST_F(CxGridMaskEditorKeysTest, AStandardMaskOverwritesInTheCellAndConvertsCase) {
  Controller()->SetFocusedItem(Column(u"CITY"));
  Pump();
  TcxMaskEdit* edit = OpenWithEnter();
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(StringToUtf8(edit->Text()), "Tver");
  Key(VK_HOME);
  TypeText(u"omsK");
  EXPECT_EQ(StringToUtf8(edit->Text()), "Omsk");
  Key(VK_RETURN);
  EXPECT_EQ(RowTexts(u"CITY").at(1), "Omsk");
}

}  // namespace grid_mask_editor_keys
