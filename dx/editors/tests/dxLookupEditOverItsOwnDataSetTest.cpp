// The lookup editor of a lookup field whose list is the field's own dataset (a territory's parent
// named among the territories): a typed search or a choice in the drop-down writes the key into the
// edited record, which stays current and unposted, and leaves the chosen record alone.
#include <gtest/gtest.h>

#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/tests/dxEditorHostOnForm.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace {

struct TOwnLookupOnForm : TEditorHostOnForm {
  TOwnLookupOnForm() {
    for (const char16_t* name : {u"id", u"parent_id"}) {
      auto* field = new TIntegerField(deps.get());
      field->SetFieldName(name);
      field->SetDataSet(deps.get());
    }
    auto* name = new TStringField(deps.get());
    name->SetFieldName(u"name");
    name->SetSize(40);
    name->SetDataSet(deps.get());
    parent = new TStringField(deps.get());
    parent->SetFieldName(u"parent");
    parent->SetFieldKind(fkLookup);
    parent->SetKeyFields(u"parent_id");
    parent->SetLookupDataSet(deps.get());
    parent->SetLookupKeyFields(u"id");
    parent->SetLookupResultField(u"name");
    parent->SetDataSet(deps.get());
    deps->AddFieldDef(u"id", ftInteger);
    deps->AddFieldDef(u"parent_id", ftInteger);
    deps->AddFieldDef(u"name", ftString, 40);
    deps->AddRow({1, Null(), String(u"Top")});
    deps->AddRow({2, 1, String(u"Mid")});
    deps->AddRow({3, Null(), String(u"Other")});
    deps->Open();
    deps->Next();
    deps->Edit();

    editor = new TdxInplaceLookupEdit(host);
    editor->SetParent(host);
    editor->SetField(parent);
    editor->SetEditValue(parent->Value());
    editor->ShowAt(RECT{20, 20, 220, 40});
    RunUntilIdle();
  }
  ~TOwnLookupOnForm() { delete editor; }

  Variant Field(const char16_t* Name) { return deps->FieldByName(Name)->Value(); }

  std::unique_ptr<TMemoryDataSet> deps = std::make_unique<TMemoryDataSet>(nullptr);
  TStringField* parent = nullptr;
  TdxInplaceLookupEdit* editor = nullptr;
};

TEST(LookupEditOverItsOwnDataSet, ChoiceGoesIntoTheEditedRecordUnposted) {
  enum Way { kTyped, kDropDown };
  for (Way way : {kTyped, kDropDown}) {
    SCOPED_TRACE(way);
    TOwnLookupOnForm f;
    ASSERT_EQ(String(u"Top"), f.editor->Text());
    if (way == kTyped) {
      f.Type(u"o");
    } else {
      f.Press(VK_F4);
      ASSERT_TRUE(f.editor->DropDownShown);
      f.Press(VK_DOWN);  // Mid
      f.Press(VK_DOWN);  // Other
      f.Press(VK_RETURN);
    }
    EXPECT_EQ(String(u"Other"), f.editor->Text());
    EXPECT_EQ(Variant(2), f.Field(u"id"));
    EXPECT_EQ(dsEdit, f.deps->State());
    EXPECT_EQ(Variant(3), f.Field(u"parent_id"));
    EXPECT_EQ(0, f.deps->UpdateCount());
    f.deps->Post();
    EXPECT_EQ(Variant(3), f.deps->Lookup(u"id", 2, u"parent_id"));
    EXPECT_TRUE(VarIsNull(f.deps->Lookup(u"id", 3, u"parent_id")));
  }
}

}  // namespace
