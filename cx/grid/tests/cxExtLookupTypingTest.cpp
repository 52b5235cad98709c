// Typing into an extended lookup combo box whose list is a real DB table view of a hidden grid,
// set up as the program's filter window sets up its boxes: the key column hidden, the name column
// listed, a repository item naming view, key and list column. Each letter narrows the open list, and
// the open list fills its drop-down.
#include <algorithm>
#include <string>
#include <vector>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/data/testing/ListDataChanges.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Input.h"

namespace {

const char* const kTypingCategories = R"(
CREATE TABLE M_KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(40));
INSERT INTO M_KAT VALUES (1, 'Руководители'), (2, 'Специалисты'), (3, 'Служащие'), (4, 'Рабочие'),
  (5, 'Ремонтники'), (6, 'Сторожа');
)";

}  // namespace

class CxExtLookupTypingTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    grid_->SetVisible(false);
    auto* connection = new TADOConnection(form_);
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(u"Provider=SQLite;Data Source=" + folder_.NewDatabase("kat.db"));
    connection->Open();
    connection->DbConnection().ExecuteScript(Utf8ToString(kTypingCategories));
    categories_ = new TADOQuery(form_);
    TADOQuery* categories = categories_;
    categories->SetConnection(connection);
    categories->SQL()->SetText(u"SELECT M_KATID, NAME FROM M_KAT ORDER BY M_KATID");
    auto* source = new TDataSource(form_);
    source->SetDataSet(categories);

    view_ = new TcxGridDBTableView(form_);
    view_->SetName(S("KatView"));
    grid_->AddChildComponent(view_);
    view_->DataController()->SetDataSource(source);
    TcxGridDBColumn* key = view_->CreateColumn();
    key->DataBinding()->SetFieldName(u"M_KATID");
    key->SetVisible(false);
    TcxGridDBColumn* name = view_->CreateColumn();
    name->DataBinding()->SetFieldName(u"NAME");
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    categories->Open();

    auto* repository = new TcxEditRepository(form_);
    auto* item = static_cast<TcxEditRepositoryExtLookupComboBoxItem*>(
        repository->CreateItem(TcxEditRepositoryExtLookupComboBoxItem::StaticClass()));
    TcxExtLookupComboBoxProperties* properties = item->Properties();
    properties->SetView(view_);
    properties->SetKeyFieldNames(u"M_KATID");
    properties->SetListFieldItem(name);
    properties->SetClearKey(16452);
    combo_ = Add<TcxExtLookupComboBox>(form_, 10, 220, 200, 21);
    combo_->SetRepositoryItem(item);
    form_->Show();
    Pump();
    combo_->SetFocus();
    Pump();
  }

  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    TcxCustomGridTableViewData* rows = view_->ViewData();
    for (int i = 0; i < rows->RecordCount(); ++i) names.push_back(StringToUtf8(rows->Records(i)->DisplayTexts(1)));
    return names;
  }
  // Letters typed one by one; '\b' stands for a press of Backspace.
  void Type(const char16_t* AText) {
    for (const char16_t* c = AText; *c; ++c) {
      if (*c == u'\b')
        Key(VK_BACK);
      else
        SimulateText(String(1, *c));
      Pump();
    }
  }
  std::string Typed() const {
    return StringToUtf8(combo_->Text().substr(0, static_cast<size_t>(combo_->SelStart())));
  }

  TTempFolder folder_;
  TADOQuery* categories_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxExtLookupComboBox* combo_ = nullptr;
};

// Each letter filters the rows the list showed a moment ago: the list is laid out again before
// its rows are repainted, whether the first letter or F4 opened it.
TEST_F(CxExtLookupTypingTest, EveryTypedLetterNarrowsTheOpenListAndEnterTakesTheKey) {
  for (bool byF4 : {false, true}) {
    SCOPED_TRACE(byF4 ? "opened by F4" : "opened by typing");
    combo_->SetEditValue(Null());
    if (byF4) {
      Key(VK_F4);
      ASSERT_TRUE(combo_->DroppedDown());
    }
    Type(u"Р");
    ASSERT_TRUE(combo_->DroppedDown());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Руководители", "Рабочие", "Ремонтники"}));
    Type(u"е");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ремонтники"}));
    EXPECT_EQ(StringToUtf8(combo_->Text()), "Ремонтники");
    Type(u"монтники");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ремонтники"}));
    Key(VK_RETURN);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(VarToStr(combo_->EditValue()), u"5");
    EXPECT_EQ(StringToUtf8(combo_->Text()), "Ремонтники");
  }
}

// Backspace over a completion takes the completed tail and the last typed letter and completes the
// shorter prefix again: the open list stays narrowed to what is left typed, the completed record
// is the focused one, and Enter takes its key. A Backspace with nothing completed re-selects the
// last letter as the completion; one that leaves nothing typed empties the text and the value.
TEST_F(CxExtLookupTypingTest, BackspaceKeepsTheListNarrowedToWhatIsLeftTypedAndEnterTakesItsRecord) {
  const std::vector<std::string> all{"Руководители", "Специалисты", "Служащие", "Рабочие", "Ремонтники", "Сторожа"};
  const struct {
    const char16_t* keys;
    std::vector<std::string> listed;
    const char* text;
    const char* typed;
    const char* key;  // after Enter; empty for Null
  } cases[] = {
      {u"Ре\b", {"Руководители", "Рабочие", "Ремонтники"}, "Руководители", "Р", "1"},
      {u"Ре\bа", {"Рабочие"}, "Рабочие", "Ра", "4"},
      {u"Сл\bт", {"Сторожа"}, "Сторожа", "Ст", "6"},
      {u"Ремонтники\b", {"Ремонтники"}, "Ремонтники", "Ремонтник", "5"},
      {u"Р\b", all, "", "", ""},
      {u"Ре\b\b", all, "", "", ""},
  };
  for (const auto& c : cases) {
    String keys = c.keys;
    for (Char& k : keys)
      if (k == u'\b') k = u'⌫';
    SCOPED_TRACE(StringToUtf8(keys));
    combo_->SetEditValue(Variant(2));
    combo_->SelectAll();
    Type(c.keys);
    ASSERT_TRUE(combo_->DroppedDown());
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(StringToUtf8(combo_->Text()), c.text);
    EXPECT_EQ(Typed(), c.typed);
    EXPECT_EQ(combo_->SelStart() + combo_->SelLength(), static_cast<int>(combo_->Text().size()))
        << "the completed tail is selected";
    Key(VK_RETURN);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(VarToStr(combo_->EditValue()), Utf8ToString(c.key));
    EXPECT_EQ(StringToUtf8(combo_->Text()), c.text);
  }
}

// Delete does not edit a text that must be an item: the completed record stays shown and chosen.
TEST_F(CxExtLookupTypingTest, DeleteOverTheCompletionLeavesTheRecordAndEnterTakesIt) {
  Type(u"Ре");
  Key(VK_DELETE);
  ASSERT_TRUE(combo_->DroppedDown());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Ремонтники"}));
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Ремонтники");
  EXPECT_EQ(Typed(), "Ре");
  Key(VK_RETURN);
  EXPECT_EQ(VarToStr(combo_->EditValue()), u"5");
}

// The record a Backspace completed is the edit's value at once, as a typed one is: the first Esc only
// closes the list, the second gives back the value the edit had when it took the focus.
TEST_F(CxExtLookupTypingTest, EscapeAfterABackspaceClosesTheListThenRestoresTheValueOnEntry) {
  auto* other = Add<TcxExtLookupComboBox>(form_, 10, 250, 200, 21);
  combo_->SetEditValue(Variant(2));
  other->SetFocus();
  Pump();
  combo_->SetFocus();
  Pump();
  Type(u"Ре\b");
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Руководители");
  EXPECT_EQ(VarToStr(combo_->EditValue()), u"1");
  Key(VK_ESCAPE);
  EXPECT_EQ(VarToStr(combo_->EditValue()), u"2");
  EXPECT_EQ(StringToUtf8(combo_->Text()), "Специалисты");
  Key(VK_F4);
  EXPECT_EQ(Listed().size(), 6u) << "closing took the typed filter away";
  Key(VK_ESCAPE);
}

// The list shows the view on the drop-down's grid; the grid the view belongs to must still forget
// it when it goes, or the form's end frees it a second time.
TEST_F(CxExtLookupTypingTest, AViewFreedWhileItsListIsOpenLeavesItsOwnGrid) {
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  ASSERT_EQ(grid_->ViewCount(), 1);
  delete view_;
  EXPECT_EQ(grid_->ViewCount(), 0);
}

TEST_F(CxExtLookupTypingTest, AFormFreedWhileTheListIsOpenFreesItsViewOnce) {
  Key(VK_F4);
  ASSERT_TRUE(combo_->DroppedDown());
  Forget(form_);
  delete form_;
  form_ = nullptr;
  grid_ = nullptr;
}

// In the free-text style the user's typing and caret stay however the list's data changes meanwhile,
// with the list closed or open.
TEST_F(CxExtLookupTypingTest, ListChangesKeepTheFreeTextTypedAndTheCaret) {
  TcxExtLookupComboBoxProperties* properties = combo_->ActiveProperties();
  properties->SetDropDownListStyle(lsEditList);
  properties->SetImmediateDropDown(false);
  for (bool listOpen : {false, true}) {
    for (const TListDataChange& c : ListDataChanges(categories_, u"M_KATID", u"NAME", 9, u"M_KATID < 4")) {
      SCOPED_TRACE(std::string(c.Name) + (listOpen ? ", the list open" : ""));
      combo_->SetEditValue(Variant(2));
      combo_->SelectAll();
      Key(VK_END);
      Type(u"qz");
      Key(VK_LEFT);
      if (listOpen) {
        Key(VK_F4);
        ASSERT_TRUE(combo_->DroppedDown());
      }
      const String typed = combo_->Text();
      ASSERT_EQ(StringToUtf8(typed), "Специалистыqz");
      ASSERT_EQ(combo_->SelStart(), 12);
      c.Change();
      Pump();
      EXPECT_EQ(combo_->Text(), typed);
      EXPECT_EQ(combo_->SelStart(), 12) << "the caret stays";
      EXPECT_EQ(combo_->SelLength(), 0);
      if (listOpen) Key(VK_ESCAPE);
    }
  }
}

// The list fills a drop-down wider than the list grid was made: the rows and the scroll bar reach its
// right edge, on the first opening and after the box grew, with no blank room beside them.
TEST_F(CxExtLookupTypingTest, TheOpenListIsLaidOutAcrossTheWholeDropDown) {
  auto* properties = static_cast<TcxExtLookupComboBoxProperties*>(combo_->ActiveProperties());
  properties->SetDropDownRows(3);  // fewer than the six names: the list scrolls
  TcxExtLookupGrid* list = properties->Grid();
  const int scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  for (int width : {300, 370}) {
    SCOPED_TRACE(testing::Message() << "box width " << width);
    combo_->SetWidth(width);
    Pump();
    Click(combo_, combo_->ClientWidth() - 6, combo_->ClientHeight() / 2);
    ASSERT_TRUE(combo_->DroppedDown());
    ASSERT_GE(list->ClientWidth(), width - 4) << "the drop-down is as wide as the box";
    // The list's colour fills a strip only where nothing was laid out; a scroll bar is drawn in
    // other colours.
    const RECT rightStrip{list->ClientWidth() - scrollBarWidth + 2, 0, list->ClientWidth() - 2, list->ClientHeight()};
    const std::vector<TColor> pixels = ScreenPixels(list, rightStrip);
    const TColor background = ColorToRGB(list->Color());
    const auto blank = std::count(pixels.begin(), pixels.end(), background);
    EXPECT_LT(blank, static_cast<std::ptrdiff_t>(pixels.size() / 2)) << "the scroll bar at the right edge";
    KeepCheckedScreen(width == 300 ? "first opening" : "wider box");
    Key(VK_ESCAPE);
    ASSERT_FALSE(combo_->DroppedDown());
  }
}
