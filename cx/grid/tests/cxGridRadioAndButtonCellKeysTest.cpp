// Keys in grid cells whose editors are a radio group and a button edit. The radio group: with the
// editor open the arrows and an item's accelerator move between its items and Space chooses, all
// inside the cell; with it closed the arrows move between the grid's cells and an accelerator finds
// no item; opening the editor alone never changes the record. The button edit: the click key
// clicks its default button and leaves the editor open.
#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

constexpr UINT kAlt = 4;

class CxGridRadioAndButtonCellKeysTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 300, 520, 300);
    Column(u"CITY")->SetPropertiesClass(TcxRadioGroupProperties::StaticClass());
    auto* properties = static_cast<TcxRadioGroupProperties*>(Column(u"CITY")->Properties());
    properties->SetColumns(3);
    properties->Items()->Add(u"&Oslo", u"Oslo");
    properties->Items()->Add(u"&Tver", u"Tver");
    properties->Items()->Add(u"O&msk", u"Omsk");
    Column(u"SURNAME")->SetPropertiesClass(TcxButtonEditProperties::StaticClass());
    TcxEditButton* button = Column(u"SURNAME")->Properties()->Buttons()->Items(0);
    button->SetDefault(true);
    Column(u"SURNAME")->Properties()->OnButtonClick = [this](TObject*, int AIndex) { clicks_.push_back(AIndex); };
    Pump();
    // Row 1 is Belov of Tver.
    FocusCell(1, u"CITY");
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxRadioGroup* Group() { return dynamic_cast<TcxRadioGroup*>(Editing()->Edit()); }
  bool CityFocused() { return view_->Controller()->FocusedItem() == Column(u"CITY"); }
  std::string StoredCity() { return StringToUtf8(people_->FieldByName(u"CITY")->AsString()); }
  std::vector<int> clicks_;
  void OpenEditor() {
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_NE(Group(), nullptr);
    ASSERT_EQ(Group()->ItemIndex(), 1);
  }
};

TEST_F(CxGridRadioAndButtonCellKeysTest, OpeningAndLeavingTheEditorChangesNothing) {
  OpenEditor();
  EXPECT_EQ(Group()->EditValue(), Variant(u"Tver"));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(StoredCity(), "Tver");
  EXPECT_EQ(FocusedText(u"CITY"), "&Tver");
}

TEST_F(CxGridRadioAndButtonCellKeysTest, ArrowsMoveBetweenItemsInsideTheOpenEditor) {
  OpenEditor();
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_TRUE(Editing()->IsEditing()) << "an arrow left the editor";
  EXPECT_TRUE(CityFocused());
  Key(VK_LEFT);
  EXPECT_TRUE(Editing()->IsEditing());
  EXPECT_TRUE(CityFocused());
  // Space chooses the item that has the focus; Enter writes it to the record.
  TcxRadioGroup* group = Group();
  int focusedButton = -1;
  for (int i = 0; i < group->ButtonCount(); ++i)
    if (group->Buttons(i)->Focused()) focusedButton = i;
  ASSERT_GE(focusedButton, 0);
  Key(VK_SPACE);
  EXPECT_EQ(group->ItemIndex(), focusedButton);
  const std::string chosen = StringToUtf8(VarToStr(group->EditValue()));
  Key(VK_RETURN);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(StoredCity(), chosen);
}

TEST_F(CxGridRadioAndButtonCellKeysTest, ArrowsMoveBetweenCellsWhileTheEditorIsClosed) {
  ASSERT_FALSE(Editing()->IsEditing());
  Key(VK_LEFT);
  EXPECT_EQ(view_->Controller()->FocusedItem(), Column(u"SURNAME"));
  Key(VK_RIGHT);
  EXPECT_TRUE(CityFocused());
  Key(VK_DOWN);
  EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(StoredCity(), "Oslo");
  EXPECT_FALSE(Editing()->IsEditing());
}

TEST_F(CxGridRadioAndButtonCellKeysTest, AnItemsAcceleratorChoosesItOnlyInTheOpenEditor) {
  Key('M', kAlt);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(StoredCity(), "Tver");
  EXPECT_EQ(FocusedText(u"CITY"), "&Tver");

  // As on a dialog, the accelerator takes the focus to its item and Space chooses it.
  OpenEditor();
  Key('M', kAlt);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_TRUE(Group()->Buttons(2)->Focused());
  Key(VK_SPACE);
  EXPECT_EQ(Group()->ItemIndex(), 2);
  Key(VK_RETURN);
  EXPECT_EQ(StoredCity(), "Omsk");
}

// The column's settings changed while its editor is open redraw the open editor as a freshly
// opened one draws them.
TEST_F(CxGridRadioAndButtonCellKeysTest, SettingsChangedUnderTheOpenEditorDrawAsWhenOpenedAfter) {
  auto* properties = static_cast<TcxRadioGroupProperties*>(Column(u"CITY")->Properties());
  const struct {
    const char* name;
    std::function<void()> set;
  } cases[] = {
      {"item caption", [properties] { properties->Items()->Item(0)->SetCaption(u"&Bergen"); }},
      {"columns", [properties] { properties->SetColumns(2); }},
      {"item added", [properties] { properties->Items()->Add(u"&Kazan", u"Kazan"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenEditor();
    const RECT client{0, 0, Group()->Width(), Group()->Height()};
    const std::vector<TColor> unchanged = ScreenPixels(Group(), client);
    c.set();
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    const std::vector<TColor> changedWhileOpen = ScreenPixels(Group(), client);
    Key(VK_ESCAPE);
    OpenEditor();
    EXPECT_NE(changedWhileOpen, unchanged) << "the open editor did not show the change";
    EXPECT_EQ(changedWhileOpen, ScreenPixels(Group(), client));
    Key(VK_ESCAPE);
  }
}

TEST_F(CxGridRadioAndButtonCellKeysTest, TheClickKeyClicksTheDefaultButtonOfTheOpenEditor) {
  FocusCell(1, u"SURNAME");
  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->IsEditing());
  Key(VK_RETURN, 2);  // Ctrl+Enter
  EXPECT_EQ(clicks_, std::vector<int>{0});
  EXPECT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(view_->Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(FocusedText(u"SURNAME"), "Belov");
}

}  // namespace
