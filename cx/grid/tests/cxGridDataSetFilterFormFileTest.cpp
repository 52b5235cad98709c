// A designed form with a grid whose view's filter the dataset may apply itself (AutoDataSetFilter),
// over a people's table of its own (its parts read after the grid's, opened last): written to a form
// file and read back, the form loads and shows the records it was saved showing.
#include <string>
#include <vector>

#include "cx/data/cxDBFilter.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridDataSetFilterFormFileTest : public CxGridDBTableViewTest {
 protected:
  struct TDesign {
    bool autoDataSetFilter;
    bool active;
  };

  // The designed form as a designer saves it: the people's table on its own connection, its source,
  // and the grid whose view is filtered on CITY = 'Tver'.
  String DesignedFormText(const TDesign& ADesign) {
    TForm* designed = MakeForm();
    designed->SetName(S("DesignedForm"));
    auto* connection = new TADOConnection(designed);
    connection->SetName(S("PeopleConnection"));
    connection->SetLoginPrompt(false);
    connection->SetConnectionString(connection_->ConnectionString());
    connection->Open();
    auto* table = new TADOQuery(designed);
    table->SetName(S("People"));
    table->SetConnection(connection);
    table->SQL()->SetText(u"SELECT ID, SURNAME, CITY FROM PEOPLE ORDER BY ID");
    table->Open();
    auto* source = new TDataSource(designed);
    source->SetName(S("PeopleSource"));
    source->SetDataSet(table);
    TcxGridDBTableView* view = AddDesignedPeopleGrid(designed, source);
    auto* filter = static_cast<TcxDBDataFilterCriteria*>(view->DataController()->Filter());
    filter->SetAutoDataSetFilter(ADesign.autoDataSetFilter);
    filter->AddItem(nullptr, view->GetColumnByFieldName(u"CITY"), foEqual, Variant(String(u"Tver")), u"Tver");
    filter->SetActive(ADesign.active);
    return FormText(designed);
  }

  struct TRead {
    std::vector<std::string> surnames;  // what the view shows
    std::string viewFilterText;
    std::string tableFilter;  // the table's Filter, and "filtered" when it applies it
  };
  TRead ReadAndShow(const String& AText) {
    TForm* read = MakeForm(60, 60, 400, 300);
    ReadFormText(AText, read);
    auto* view = dynamic_cast<TcxGridDBTableView*>(read->FindComponent(u"PeopleView"));
    auto* table = view ? dynamic_cast<TADOQuery*>(view->DataController()->GetDataSet()) : nullptr;
    if (!view || !table) return {{"<not read>"}, "", ""};
    read->Show();
    Pump();
    TRead shown;
    TcxCustomGridTableViewData* data = view->ViewData();
    const int surname = view->GetColumnByFieldName(u"SURNAME")->Index();
    for (int i = 0; i < data->RecordCount(); ++i)
      shown.surnames.push_back(StringToUtf8(data->Records(i)->DisplayTexts(surname)));
    String text;
    view->DataController()->Filter()->GetFilterText(text);
    shown.viewFilterText = StringToUtf8(text);
    shown.tableFilter = StringToUtf8(table->Filter()) + (table->Filtered() ? " filtered" : "");
    return shown;
  }
};

TEST_F(CxGridDataSetFilterFormFileTest, AWrittenFormLoadsFilteredAsSaved) {
  const std::vector<std::string> everyone{"Orlova", "Belov", "Abramov", "Zotov", "Kim"};
  const std::vector<std::string> tver{"Belov"};
  struct Case {
    TDesign design;
    std::vector<std::string> surnames;
    const char* tableFilter;
  };
  const Case cases[] = {
      {{true, true}, tver, "(CITY = 'Tver') filtered"},
      {{true, false}, everyone, "(CITY = 'Tver')"},
      {{false, true}, tver, ""},
      {{false, false}, everyone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("AutoDataSetFilter ") + (c.design.autoDataSetFilter ? "on" : "off") + ", Active " +
                 (c.design.active ? "on" : "off"));
    const String written = DesignedFormText(c.design);
    TRead shown;
    ASSERT_NO_THROW(shown = ReadAndShow(written)) << StringToUtf8(written);
    EXPECT_EQ(shown.surnames, c.surnames);
    EXPECT_EQ(shown.viewFilterText, "(CITY = 'Tver')");
    EXPECT_EQ(shown.tableFilter, c.tableFilter);
  }
}

}  // namespace
