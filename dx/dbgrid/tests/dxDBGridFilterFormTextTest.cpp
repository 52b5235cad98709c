// A filter on texts with characters outside the basic plane and combining marks, written with its
// grid to a form and read back: the same records pass and the same condition text shows.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/Streams.h"

namespace {

class DxDBGridFilterFormTextTest : public DbGridTest {};

TEST_F(DxDBGridFilterFormTextTest, TextConditionsSurviveTheFormRoundTrip) {
  OpenDatabase(
      "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
      "INSERT INTO PEOPLE VALUES (1, '\xF0\x9F\x98\x80x'), (2, '\xD0\xB5\xCC\x88y'), (3, 'z');");
  TADOQuery* people = Query("SELECT * FROM PEOPLE ORDER BY ID");
  people->SetName(u"People");
  people->Open();
  const char16_t* values[] = {u"z", u"\U0001F600x", u"\u0435\u0308y"};
  for (const char16_t* value : values) {
    SCOPED_TRACE(StringToUtf8(value));
    // The grid and its column belong to the form, as a designed form holds them.
    TForm* form = NewShownForm();
    auto* a = new TdxDBGrid(form);
    a->SetName(u"Grid1");
    a->SetParent(form);
    a->SetBounds(0, 0, 400, 300);
    a->CreateColumnEx(TdxDBGridColumn::StaticClass(), form)->SetFieldName(u"NAME");
    a->Columns(0)->SetName(u"Grid1Name");
    a->SetKeyField(u"ID");
    a->SetOptionsDB(a->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    a->SetDataSource(SourceOf(people));
    Pump();
    a->Filter()->SetColumnValue(a->Columns(0), Variant(String(value)), value);
    Pump();
    const std::string shown = Rows(a);
    ASSERT_EQ(shown, StringToUtf8(value));
    TMemoryStream binary;
    WriteComponent(&binary, a->Owner());
    binary.SetPosition(0);
    const String text = ObjectBinaryToText(&binary);
    auto* b = ReadGridForm(people, text);
    ASSERT_NE(b, nullptr);
    if (!b->DataSource()) b->SetDataSource(SourceOf(people));
    Pump();
    EXPECT_EQ(Rows(b), shown);
    EXPECT_EQ(StringToUtf8(b->GetFilterText()), StringToUtf8(a->GetFilterText()));
    String aText, bText;
    a->Filter()->GetDisplayText(aText);
    b->Filter()->GetDisplayText(bText);
    EXPECT_EQ(StringToUtf8(bText), StringToUtf8(aText));
    for (auto* f : forms_) delete f;
    forms_.clear();
    Pump();
  }
}

}  // namespace
