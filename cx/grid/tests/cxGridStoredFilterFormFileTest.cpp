// A designed grid whose view keeps a filter: written to a form file and read back, the view shows
// the rows the filter leaves and the filter bar names its columns, though the form file gives the
// view's filter before its columns.
#include <string>
#include <vector>

#include "cx/data/cxVariants.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridStoredFilterFormFileTest : public CxGridDBTableViewTest {
 protected:
  // A form "DesignedForm" with a grid, a people's view "PeopleView" over "PeopleSource" and its
  // columns, the view filtered by AFilter; as a designer saves it.
  String DesignedFormText(const std::function<void(TcxGridDBTableView*)>& AFilter) {
    TForm* designed = MakeForm();
    designed->SetName(S("DesignedForm"));
    auto* source = new TDataSource(designed);
    source->SetName(S("PeopleSource"));
    TcxGridDBTableView* view = AddDesignedPeopleGrid(designed, source);
    AFilter(view);
    view->DataController()->Filter()->SetActive(true);
    return FormText(designed);
  }

  // The text read into a new form, its source given the people and shown; the surnames the view shows
  // and the filter bar's text.
  struct TShown {
    std::vector<std::string> Surnames;
    std::string Bar;
  };
  TShown ReadAndShow(const String& AText) {
    TForm* read = MakeForm(60, 60, 400, 300);
    ReadFormText(AText, read);
    auto* source = dynamic_cast<TDataSource*>(read->FindComponent(u"PeopleSource"));
    auto* view = dynamic_cast<TcxGridDBTableView*>(read->FindComponent(u"PeopleView"));
    if (!source || !view) return {{"<not read>"}, ""};
    source->SetDataSet(people_);
    read->Show();
    Pump();
    TShown shown;
    TcxCustomGridTableViewData* data = view->ViewData();
    const int surname = view->GetColumnByFieldName(u"SURNAME")->Index();
    for (int i = 0; i < data->RecordCount(); ++i) shown.Surnames.push_back(StringToUtf8(data->Records(i)->DisplayTexts(surname)));
    auto* info = static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
    shown.Bar = info->FilterViewInfo()->Visible() ? StringToUtf8(info->FilterViewInfo()->GetText()) : "<no bar>";
    return shown;
  }

};

TEST_F(CxGridStoredFilterFormFileTest, AStoredFilterComesBackOnItsColumns) {
  Variant between, list;
  cxVarBetweenArrayCreate(Variant(2), Variant(4), between);
  cxVarListArrayCreate(Variant(String(u"Omsk")), list);
  struct Case {
    const char* name;
    std::function<void(TcxGridDBTableView*)> filter;
    std::vector<std::string> surnames;
    const char* barHas;
  };
  const Case cases[] = {
      {"equal",
       [](TcxGridDBTableView* v) {
         v->DataController()->Filter()->AddItem(nullptr, v->GetColumnByFieldName(u"CITY"), foEqual,
                                                Variant(String(u"Tver")), u"Tver");
       },
       {"Belov"},
       "CITY = Tver"},
      {"like",
       [](TcxGridDBTableView* v) {
         v->DataController()->Filter()->AddItem(nullptr, v->GetColumnByFieldName(u"SURNAME"), foLike,
                                                Variant(String(u"%ov%")), u"%ov%");
       },
       {"Orlova", "Belov", "Abramov", "Zotov"},
       "Surname LIKE %ov%"},
      {"between",
       [&](TcxGridDBTableView* v) {
         v->DataController()->Filter()->AddItem(nullptr, v->GetColumnByFieldName(u"ID"), foBetween, between, u"2 and 4");
       },
       {"Belov", "Abramov", "Zotov"},
       "ID between"},
      {"or group",
       [&](TcxGridDBTableView* v) {
         TcxFilterCriteriaItemList* group = v->DataController()->Filter()->Root()->AddItemList(fgkOr);
         group->AddItem(v->GetColumnByFieldName(u"CITY"), foInList, list, u"(Omsk)");
         group->AddItem(v->GetColumnByFieldName(u"SURNAME"), foEqual, Variant(String(u"Kim")), u"Kim");
       },
       {"Zotov", "Kim"},
       "(CITY in (Omsk)) or (Surname = Kim)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const String written = DesignedFormText(c.filter);
    SCOPED_TRACE(StringToUtf8(written));
    const TShown shown = ReadAndShow(written);
    EXPECT_EQ(shown.Surnames, c.surnames);
    EXPECT_NE(shown.Bar.find(c.barHas), std::string::npos) << shown.Bar;
  }
}

}  // namespace
