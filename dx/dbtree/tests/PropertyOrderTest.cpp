// The tree's stored properties arrive in whatever order a form file or a program gives them; the
// tree they build is the same, on a shown form and with the dataset already open.
#include <functional>

#include "DbTreeFixture.h"

class TreePropertyOrderTest : public DbTreeTest {};

TEST_F(TreePropertyOrderTest, RootValueOptionsAndFieldsInAnyOrderBuildTheSameOnDemandTree) {
  Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 0, 'A'), (2, 1, 'B'), (3, 0, 'C'), (4, 9, 'Lost')");
  using Step = std::function<void(TdxDBTreeView*, TDataSource*)>;
  const Step root = [](TdxDBTreeView* v, TDataSource*) { v->SetRootValue(u"0"); };
  const Step options = [&](TdxDBTreeView* v, TDataSource*) { v->SetOptions(SmartOptions()); };
  const Step fields = [](TdxDBTreeView* v, TDataSource*) {
    v->SetKeyField(u"ID");
    v->SetParentField(u"PARENT_ID");
    v->SetListField(u"NAME");
  };
  const Step source = [](TdxDBTreeView* v, TDataSource* s) { v->SetDataSource(s); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"root first", {root, options, fields, source}},
      {"root after the fields", {options, fields, root, source}},
      {"root last", {options, fields, source, root}},
      {"source first", {source, fields, options, root}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On demand the root records are read as one run, so they follow each other.
    TADOQuery* q = Query(u"SELECT * FROM DEP ORDER BY PARENT_ID, ID");
    q->Open();
    auto* s = new TDataSource(&owner);
    s->SetDataSet(q);
    auto* view = new TdxDBTreeView(form);
    view->SetBounds(10, 10, 300, 300);
    view->SetParent(form);
    Pump();
    for (const Step& step : c.steps) step(view, s);
    Pump();
    EXPECT_EQ(Shape(view), "A,C");
    ASSERT_NE(Node(view, 1), nullptr);
    EXPECT_TRUE(Node(view, 1)->HasChildren());
    Node(view, 1)->Expand(false);
    EXPECT_EQ(Shape(view), "A(B),C");
    delete view;
  }
}
