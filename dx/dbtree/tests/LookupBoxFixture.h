// A data-aware lookup tree edit on a shown form: its list is DEP, its field PERSON.TERR (the one
// person stands in node 2); driven through the input queue.
#pragma once

#include <string>

#include "DbTreeFixture.h"
#include "dx/dbtree/dxdbtrel.h"
#include "platform/win/Input.h"

class LookupBoxTest : public DbTreeTest {
 protected:
  // Deps: the rows of DEP as "(ID, PARENT_ID, 'NAME'), ..."; the box is made but not focused.
  void MakeBox(const char16_t* Deps) {
    ResetInputState();
    FlushSimulatedInput();
    Exec((std::u16string(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES ") + Deps).c_str());
    Exec(u"CREATE TABLE PERSON (ID INTEGER PRIMARY KEY, TERR INTEGER); INSERT INTO PERSON VALUES (1, 2)");
    list = Query();
    list->Open();
    auto* listSource = new TDataSource(&owner);
    listSource->SetDataSet(list);
    person = Query(u"SELECT * FROM PERSON");
    person->Open();
    auto* personSource = new TDataSource(&owner);
    personSource->SetDataSet(person);
    box = new TdxDBLookupTreeView(form);
    box->SetParent(form);
    box->SetBounds(20, 20, 200, 0);
    box->SetListSource(listSource);
    box->SetParentField(u"PARENT_ID");
    box->SetRootValue(u"0");
    box->SetKeyField(u"ID");
    box->SetListField(u"NAME");
    box->SetDataSource(personSource);
    box->SetDataField(u"TERR");
  }
  void FocusBox() {
    Pump();
    box->SetFocus();
    Pump();
  }
  static void Key(UINT vk, UINT modifiers = 0) {
    SimulateKeyPress(vk, modifiers);
    Pump();
  }
  std::string Text() const { return StringToUtf8(box->Text()); }
  int Terr() const { return person->FieldByName(u"TERR")->AsInteger(); }
  bool PopupShown() const { return box->Popup()->HandleAllocated() && IsWindowVisible(box->Popup()->Handle()); }

  TADOQuery* list = nullptr;
  TADOQuery* person = nullptr;
  TdxDBLookupTreeView* box = nullptr;
};
