// A DB table view of people whose CITYID column is edited by a lookup combo box over a list of
// cities, each person living in the city of its own number; the form is not shown yet.
#pragma once

#include <initializer_list>
#include <utility>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

class CxGridLookupCellTest : public CxGridTest {
 protected:
  // Cities: NAME and CODE of the cities 1, 2, ...; People: NAME of the people 1, 2, ...;
  // ListFields: the lookup's list field names.
  void MakePeopleWithCityLookup(std::initializer_list<std::pair<const char16_t*, const char16_t*>> Cities,
                                std::initializer_list<const char16_t*> People, const char16_t* ListFields) {
    cities_ = new TMemoryDataSet(form_);
    cities_->AddFieldDef(u"ID", ftInteger);
    cities_->AddFieldDef(u"NAME", ftWideString, 40);
    cities_->AddFieldDef(u"CODE", ftWideString, 5);
    int id = 0;
    for (const auto& [name, code] : Cities) cities_->AddRow({++id, Variant(String(name)), Variant(String(code))});
    cities_->Open();
    auto* citySource = new TDataSource(form_);
    citySource->SetDataSet(cities_);

    people_ = new TMemoryDataSet(form_);
    people_->AddFieldDef(u"ID", ftInteger);
    people_->AddFieldDef(u"NAME", ftWideString, 30);
    people_->AddFieldDef(u"CITYID", ftInteger);
    id = 0;
    for (const char16_t* name : People) {
      ++id;
      people_->AddRow({id, Variant(String(name)), id});
    }
    people_->Open();
    peopleSource_ = new TDataSource(form_);
    peopleSource_->SetDataSet(people_);

    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->CreateColumn()->DataBinding()->SetFieldName(u"NAME");
    city_ = view_->CreateColumn();
    city_->DataBinding()->SetFieldName(u"CITYID");
    city_->SetPropertiesClass(TcxLookupComboBoxProperties::StaticClass());
    TcxLookupComboBoxProperties* p = CityProperties();
    p->SetListSource(citySource);
    p->SetKeyFieldNames(u"ID");
    p->SetListFieldNames(ListFields);
    view_->DataController()->SetKeyFieldNames(u"ID");
    view_->DataController()->SetDataSource(peopleSource_);
    view_->OptionsView()->SetGroupByBox(false);
    city_->SetWidth(160);
    grid_->SetBounds(0, 0, 380, 200);
  }
  TcxLookupComboBoxProperties* CityProperties() {
    return static_cast<TcxLookupComboBoxProperties*>(city_->Properties());
  }
  Variant CityOf(int APersonId) {
    EXPECT_TRUE(people_->Locate(u"ID", APersonId, {}));
    return people_->FieldByName(u"CITYID")->Value();
  }

  TMemoryDataSet* cities_ = nullptr;
  TMemoryDataSet* people_ = nullptr;
  TDataSource* peopleSource_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn* city_ = nullptr;
};
