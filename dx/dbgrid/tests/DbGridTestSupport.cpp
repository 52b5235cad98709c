/*
 * Builds the fixture behind the grid and tree tests: a database filled from a script, queries and
 * data sources over it, shown forms carrying bound controls, and text or pixel snapshots to
 * compare. OpenDatabase must come before Query or Execute, which work through the connection it
 * makes. Queries and sources belong to owner_, while forms are kept in forms_ until TearDown
 * deletes them.
 */
#include "DbGridTestSupport.h"

#include "dx/dbgrid/dxDBGrid.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/rtl/Streams.h"

void DbGridTest::OpenDatabase(const char* Script) {
  folder_.NewDatabase("edu.db");
  WriteDataLinkFile(folder_.File("Trenvik.udl"), u"Provider=SQLite;Data Source=edu.db");
  connection_ = new TADOConnection(&owner_);
  connection_->SetConnectionString(u"FILE NAME=" + folder_.File("Trenvik.udl"));
  connection_->SetLoginPrompt(false);
  connection_->Open();
  connection_->DbConnection().ExecuteScript(Utf8ToString(Script));
}

TdxDBGrid* DbGridTest::ReadGridForm(TDataSet* DataSet, const String& Text) {
  TForm* form = NewShownForm();
  auto* source = new TDataSource(form);
  source->SetDataSet(DataSet);
  // Named before the form text is read, so that a reference to PeopleSource in that text has a
  // component to resolve to.
  source->SetName(u"PeopleSource");
  TMemoryStream binary;
  ObjectTextToBinary(Text, &binary);
  // Writing left the position at the end of the stream; without the rewind the reader would find
  // no data.
  binary.SetPosition(0);
  ReadComponent(&binary, form);
  auto* grid = dynamic_cast<TdxDBGrid*>(form->FindComponent(u"Grid1"));
  if (grid) grid->SetParent(form);
  return grid;
}

void DbGridTest::Execute(const char* Sql) { connection_->DbConnection().ExecuteScript(Utf8ToString(Sql)); }

TADOQuery* DbGridTest::Query(const char* Sql) {
  auto* q = new TADOQuery(&owner_);
  q->SetConnection(connection_);
  q->SQL()->SetText(Utf8ToString(Sql));
  return q;
}

TDataSource* DbGridTest::SourceOf(TDataSet* DataSet) {
  auto* source = new TDataSource(&owner_);
  source->SetDataSet(DataSet);
  return source;
}

TForm* DbGridTest::NewShownForm() {
  TForm* f = NewForm<TForm>(nullptr);
  f->SetBounds(50, 50, 440, 360);
  forms_.push_back(f);
  f->Show();
  Pump();
  return f;
}

TdxDBGrid* DbGridTest::NewBoundGrid(TDataSet* DataSet, std::initializer_list<const char16_t*> FieldNames,
                                    const std::function<void(TdxDBGrid*)>& Setup) {
  TForm* form = NewShownForm();
  auto* grid = new TdxDBGrid(form);
  grid->SetParent(form);
  grid->SetBounds(0, 0, 400, 300);
  for (const char16_t* name : FieldNames)
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(name);
  // Setup runs after the columns exist and before any data arrives. It must hold a callable, as an
  // empty std::function throws here.
  Setup(grid);
  grid->SetDataSource(SourceOf(DataSet));
  Pump();
  return grid;
}

void DbGridTest::TearDown() {
  // Newest form first, and with each form the controls it owns, while the datasets under owner_
  // still exist.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
  forms_.clear();
  Pump();
}

std::string DbGridTest::Rows(TCustomdxTreeList* Control, int Column) {
  std::string s;
  for (int i = 0; i < Control->GetAbsoluteCount(); ++i) {
    String text;
    Control->GetNodeString(Control->GetAbsoluteNode(i), Column, text);
    s += (i ? "," : "") + StringToUtf8(text);
  }
  return s;
}

namespace {

// Writes a key, then its children in parentheses: node 1 holding 3 and 4, with 2 under 3, gives
// "1(3(2),4)". Expansion is not checked, so collapsed children appear too, but a branch not yet
// loaded shows its key alone.
void AppendTree(TdxTreeListNode* Node, std::string& Out) {
  Out += StringToUtf8(VarToStr(static_cast<TdxDBTreeListControlNode*>(Node)->KeyValue));
  if (!Node->GetCount()) return;
  Out += "(";
  for (int i = 0; i < Node->GetCount(); ++i) {
    if (i) Out += ",";
    AppendTree(Node->GetItem(i), Out);
  }
  Out += ")";
}

}  // namespace

std::vector<TdxTreeListNode*> DbGridTest::RootNodes(TCustomdxTreeList* Control) {
  std::vector<TdxTreeListNode*> nodes;
  for (int i = 0; i < Control->GetCount(); ++i) nodes.push_back(Control->GetItem(i));
  return nodes;
}

int DbGridTest::FocusedNodeKey(TCustomdxTreeList* Control) {
  auto* node = static_cast<TdxDBTreeListControlNode*>(Control->FocusedNode());
  // No focused node and a Null key both give -1, so test data should not use -1 as a key.
  return node && !VarIsNull(node->KeyValue) ? node->KeyValue.AsInteger() : -1;
}

std::string DbGridTest::Tree(TCustomdxTreeList* Control) {
  std::string s;
  for (int i = 0; i < Control->GetCount(); ++i) {
    if (i) s += ",";
    AppendTree(Control->GetItem(i), s);
  }
  return s;
}

bool DbGridTest::ScreenIsCurrent(TWinControl* Control) {
  // Pending paints finish first, so a difference after the full repaint means that some change
  // never invalidated its area.
  Pump();
  const std::vector<COLORREF> shown = ReadClientPixels(Control->Handle());
  Control->Invalidate();
  Pump();
  return shown == ReadClientPixels(Control->Handle());
}
