// The data-aware tree read from a form file gives the same tree whatever order its binding
// properties come in: the data source before or after the key, parent and root value, and the
// loading options first or last.
#include <string>
#include <vector>

#include "DbTreeEditTestSupport.h"

namespace dxdbtl_form_order {

class DxDBTLFormPropertyOrderTest : public DxDBTreeListEditTest {
 protected:
  // The tree "Tree1" of a form whose lines between the object's header and its column are Props.
  TdxDBTreeList* ReadTree(const std::vector<const char*>& Props) {
    std::string text = "object Form1: TForm\n  object Tree1: TdxDBTreeList\n";
    for (const char* p : Props) text += std::string("    ") + p + "\n";
    text +=
        "    object Tree1Name: TdxDBTreeListColumn\n      FieldName = 'NAME'\n    end\n"
        "  end\nend\n";
    ReadGridForm(deps, Utf8ToString(text));  // the form holds PeopleSource over deps
    auto* read = dynamic_cast<TdxDBTreeList*>(forms_.back()->FindComponent(u"Tree1"));
    if (read) read->SetParent(forms_.back());
    Pump();
    return read;
  }
};

TEST_F(DxDBTLFormPropertyOrderTest, BindingPropertiesInAnyOrderGiveTheSameTree) {
  deps = Query("SELECT * FROM DEP ORDER BY PARENT_ID, ID");
  deps->Open();
  struct Case {
    const char* options;
    const char* tree;
  };
  // Ordered by parent, 8 (parent 7) comes first and keeps 7 of the cycle under it.
  const Case cases[] = {
      {"OptionsDB = [etoCanNavigation, etoCheckHasChildren, etoLoadAllRecords]", "1(3(2),4(5)),6,8(7)"},
      {"OptionsDB = [etoCanNavigation, etoCheckHasChildren]", "1,6"},
  };
  for (const Case& c : cases) {
    const std::vector<std::vector<const char*>> orders = {
        {"DataSource = PeopleSource", "KeyField = 'ID'", "ParentField = 'PARENT_ID'", "RootValue = '0'",
         c.options},
        {c.options, "RootValue = '0'", "ParentField = 'PARENT_ID'", "KeyField = 'ID'",
         "DataSource = PeopleSource"},
        {"KeyField = 'ID'", "DataSource = PeopleSource", c.options, "RootValue = '0'",
         "ParentField = 'PARENT_ID'"},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
      SCOPED_TRACE(testing::Message() << c.options << ", order " << i);
      TdxDBTreeList* read = ReadTree(orders[i]);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(StringToUtf8(read->RootValue()), "0");
      EXPECT_EQ(Tree(read), c.tree);
      EXPECT_EQ(FocusedNodeKey(read), deps->FieldByName(u"ID")->AsInteger());
      EXPECT_FALSE(read->IsReadOnly());
    }
  }
}

}  // namespace dxdbtl_form_order
