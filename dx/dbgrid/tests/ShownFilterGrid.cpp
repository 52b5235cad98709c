/*
 * Builds a form, an in-memory table, a data source and a grid in the constructor, so a test can
 * filter at once and read the outcome back. Rows go into the data set, which the source passes on
 * to the grid; ShownKeys then reads the grid's node tree and FilterText its criteria. The form
 * owns the other components, so the raw pointers to them are good only while it lives.
 */
#include "ShownFilterGrid.h"

#include "dx/treelist/dxTLNode.h"

std::vector<TShownFilterGridRow> TShownFilterGrid::DefaultRows() {
  return {{1, Ansi("Clara"), Ansi("Oslo"), 10.5},
          {2, Ansi("anna"), Null(), 20},
          {3, Ansi("Dora"), Ansi("Bergen"), 30},
          {4, Ansi("Anna"), Ansi(""), 40},
          {5, Ansi("Berta"), Ansi("Oslo"), 50}};
}

TShownFilterGrid::TShownFilterGrid(const std::vector<TShownFilterGridRow>& Rows) {
  Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(40, 40, 560, 360);
  DataSet = new TMemoryDataSet(Form.get());
  DataSet->AddFieldDef(u"ID", ftInteger);
  DataSet->AddFieldDef(u"NAME", ftString, 20);
  DataSet->AddFieldDef(u"CITY", ftString, 20);
  DataSet->AddFieldDef(u"AMOUNT", ftFloat);
  for (const auto& r : Rows) DataSet->AddRow({r.Id, r.Name, r.City, r.Amount});
  Source = new TDataSource(Form.get());
  Source->SetDataSet(DataSet);

  Grid = new TdxDBGrid(Form.get());
  Grid->SetName(u"Grid");
  Grid->SetParent(Form.get());
  Grid->SetBounds(0, 0, 540, 320);
  Grid->SetKeyField(u"ID");
  Grid->SetOptionsDB(kDefaultOptionsDB + TdxDBGridOptionsDB{edgoLoadAllRecords});
  for (const char16_t* field : {u"ID", u"NAME", u"CITY", u"AMOUNT"}) {
    auto* column = static_cast<TdxDBGridColumn*>(Grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), Form.get()));
    column->SetName(String(u"col") + field);
    column->SetFieldName(field);
  }
  Grid->SetDataSource(Source);
  DataSet->Open();
  Form->Show();
  HandleQueuedMessages();
}

TShownFilterGrid::~TShownFilterGrid() {
  // Runs while the form is still whole; the unique_ptr deletes it only after this body.
  if (Form) Form->BeforeDestruction();
}

TdxDBGridColumn* TShownFilterGrid::Column(const char16_t* FieldName) const {
  return static_cast<TdxDBGridColumn*>(Grid->FindColumnByFieldName(FieldName));
}

std::vector<int> TShownFilterGrid::ShownKeys() const {
  std::vector<int> keys;
  // A std::function, since the lambda has to call itself. Siblings are looped over and children
  // recursed into, expanded or not: a group over records 1 and 5 adds 1 and 5 but no key of its
  // own.
  std::function<void(TdxTreeListNode*)> walk = [&](TdxTreeListNode* node) {
    for (; node; node = node->GetNextSibling()) {
      if (node->HasChildren())
        walk(node->GetFirstChild());
      else
        keys.push_back(static_cast<int>(GridNode(node)->KeyValue.AsInteger()));
    }
  };
  walk(Grid->GetFirstNode());
  return keys;
}

String TShownFilterGrid::FilterText() const { return Grid->Filter()->Criteria()->GetDisplayText(); }
