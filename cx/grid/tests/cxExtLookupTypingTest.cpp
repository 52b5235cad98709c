// Typing into an extended lookup combo box whose list is a real DB table view of a hidden grid,
// set up as the program's filter window sets up its boxes: the key column hidden, the name column
// listed, a repository item naming view, key and list column. Each letter narrows the open list.
#include <string>
#include <vector>

#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/testing/TempFolder.h"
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
    auto* categories = new TADOQuery(form_);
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
  void Type(const char16_t* AText) {
    for (const char16_t* c = AText; *c; ++c) {
      SimulateText(String(1, *c));
      Pump();
    }
  }

  TTempFolder folder_;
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
