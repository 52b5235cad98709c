// Test support of the lookup editor: a real SQLite database of people whose category is a lookup
// into KAT, and the editor of the first person's category on a host of a shown form.
#pragma once

#include "dx/editors/dxContainer.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/ado/ADODB.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/FieldTypes.h"

// A host that takes every character and, unless told otherwise, every change.
class TLookupHost : public TCustomdxContainer {
 public:
  explicit TLookupHost(TComponent* AOwner) : TCustomdxContainer(AOwner) {}
  bool AllowModify = true;
  bool CanEditModify() override { return AllowModify; }
  bool CanEditAcceptChar(Char) override { return true; }
};

class DxLookupEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    RegisterSqliteDriver();
    folder.NewDatabase("edu.db");
    WriteDataLinkFile(folder.File("Trenvik.udl"), u"Provider=SQLite;Data Source=" + folder.File("edu.db"));
    connection = new TADOConnection(&owner);
    connection->SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
    connection->SetLoginPrompt(false);
    connection->Open();
    connection->DbConnection().ExecuteScript(
        u"CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
        u"INSERT INTO KAT VALUES (1, 'Руководители'), (2, 'Специалисты'), (3, 'Обеспечивающие');"
        u"CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(50), M_KATID INTEGER);"
        u"INSERT INTO PEOPLE VALUES (1, 'Иванов', 1), (2, 'Петрова', NULL);");
    kats = Query(u"select M_KATID, NAME from KAT order by NAME");
    kats->Open();
    people = Query(u"select * from PEOPLE order by ID");
    people->FieldDefs()->Update();
    for (const char16_t* n : {u"ID", u"NAME", u"M_KATID"})
      people->FieldDefs()->Find(n)->CreateField(&owner, people);
    kat = new TWideStringField(&owner);
    kat->SetFieldName(u"KATNAME");
    kat->SetFieldKind(fkLookup);
    kat->SetSize(50);
    kat->SetKeyFields(u"M_KATID");
    kat->SetLookupDataSet(kats);
    kat->SetLookupKeyFields(u"M_KATID");
    kat->SetLookupResultField(u"NAME");
    kat->SetDataSet(people);
    people->Open();
    people->Edit();
    ShowEditor();
  }
  // The editor of the person's category on a host of a shown form of its own.
  void ShowEditor() {
    TForm* form = MakeForm();
    form->Show();
    host = new TLookupHost(form);
    host->SetParent(form);
    host->SetBounds(10, 10, 380, 200);
    edit = new TdxInplaceLookupEdit(host);
    edit->SetParent(host);
    edit->SetField(kat);
    edit->SetEditValue(kat->Value());
    edit->ShowAt(RECT{10, 10, 200, 30});
    edit->SetFocus();
    Pump();
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    delete connection;
  }
  TADOQuery* Query(const char16_t* Sql) {
    auto* q = new TADOQuery(&owner);
    q->SetConnection(connection);
    q->SQL()->SetText(Sql);
    return q;
  }
  Variant KeyOfPerson() { return people->FieldByName(u"M_KATID")->Value(); }
  // Each step's keys typed: the text shown, the key chosen, the search so far, and the part not
  // typed selected.
  struct SearchStep {
    const char* typed;
    const char* shown;
    int key;
    const char* search;
  };
  void TypeSearchSteps(std::initializer_list<SearchStep> Steps) {
    for (const SearchStep& s : Steps) {
      Type(s.typed);
      EXPECT_EQ(Shown(), s.shown) << s.typed;
      EXPECT_EQ(KeyOfPerson(), Variant(s.key)) << s.typed;
      EXPECT_EQ(StringToUtf8(edit->SearchText()), s.search) << s.typed;
      EXPECT_EQ(kat->AsString(), Utf8ToString(s.shown)) << "the lookup field follows its key";
      int start = 0, end = 0;
      edit->GetSelectionRange(start, end);
      EXPECT_EQ(start, static_cast<int>(edit->SearchText().size())) << s.typed;
    }
  }
  std::string Shown() { return StringToUtf8(edit->Text()); }

  TTempFolder folder;
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
  TADOQuery* kats = nullptr;
  TADOQuery* people = nullptr;
  TWideStringField* kat = nullptr;
  TLookupHost* host = nullptr;
  TdxInplaceLookupEdit* edit = nullptr;
};
