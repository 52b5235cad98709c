// Merging two person cards: a row of the people list dropped on another. The dropped row's card
// (the target) takes the ticked values of the dragged one (the source), and the source's training
// records (but for the courses it holds already) and names; then the source is deleted, all in one
// transaction.
#include "app/DataModule.h"
#include "app/Main.h"
#include "app/PeopleJoin.h"
#include "app/ScratchStatements.h"
#include "app/StatementParts.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The card's values of the list rows 0 to 7.
std::vector<String> MergeCardValues(int PeopleID) {
  return ScratchQueryRow(
      u" select p.FSTNAME,p.SECNAME,p.LASTNAME,p.BIRTHDATE,M_SEX.NAME as SEXNAME,p.DOLGNAME,  M_KAT.NAME as KATNAME,"
      u"[dbo].GetfullParentNameDep(p.M_RAYON_DEPID,1)  from O_PEOPLE p  left outer join M_SEX on M_SEX.M_SEXID = "
      u"p.M_SEXID  left outer join M_KAT on M_KAT.M_KATID = p.M_KATID  where p.O_PEOPLEID = :O_PEOPLEID",
      {{u"O_PEOPLEID", Variant(PeopleID)}});
}

// One line a training record: end date, programme, kind, institution.
void ShowTrainingRecords(TMemo* Memo, int PeopleID) {
  TADOQuery* q = DataModule2->Q;
  q->Close();
  q->SQL()->SetText(
      u" select O_EDU.DATEFINISH,O_EDU.PROGNAME,M_KATEDU.M_KATEDUNAME,M_COLLAGE.NAME as COLLAGENAME  from O_EDU  left "
      u"outer join M_KATEDU on M_KATEDU.M_KATEDUID = O_EDU.M_KATEDUID  left outer join M_COLLAGE on "
      u"M_COLLAGE.M_COLLAGEID = O_EDU.M_COLLAGEID  where O_EDU.O_PEOPLEID = :O_PEOPLEID order by O_EDU.DATEFINISH ");
  q->Parameters()->ParamByName(u"O_PEOPLEID")->SetValue(Variant(PeopleID));
  q->Open();
  TScopeExit close([q] { q->Close(); });
  Memo->Lines()->Clear();
  for (; !q->Eof(); q->Next()) {
    String line;
    for (int i = 0; i < 4; ++i) line += (i ? u"  " : u"") + Trim(q->Fields()->Fields(i)->AsString());
    Memo->Lines()->Add(line);
  }
}

// A course is stored once: one the target already holds (same institution, kind and end date, a
// missing end date and day 0 alike, as the course key counts them) stays the target's, with its own
// programme, and the source's record of it goes; the source's other courses move over.
void DropCoursesTheTargetHolds(int Source, int Target) {
  ScratchExecute(
      u" delete from O_EDU where O_PEOPLEID = :SOURCE and exists (select 1 from O_EDU t"
      u" where t.O_PEOPLEID = :TARGET and t.M_COLLAGEID = O_EDU.M_COLLAGEID and t.M_KATEDUID = O_EDU.M_KATEDUID"
      u" and (t.DATEFINISH = O_EDU.DATEFINISH or ((t.DATEFINISH is null or t.DATEFINISH = :DAYZERO)"
      u" and (O_EDU.DATEFINISH is null or O_EDU.DATEFINISH = :DAYZERO))))",
      {{u"SOURCE", Variant(Source)}, {u"TARGET", Variant(Target)}, {u"DAYZERO", VarFromDateTime(0)}});
}

// The card columns rows 0 to 7 copy.
constexpr const char16_t* kMergeColumns[] = {u"FSTNAME",  u"SECNAME", u"LASTNAME", u"BIRTHDATE",
                                             u"M_SEXID",  u"DOLGNAME", u"M_KATID", u"M_RAYON_DEPID"};

// The whole merge, or nothing of it: what the database refuses rolls everything back.
void MergeCards(TPeopleJoinForm* Join, int Source, int Target) {
  TADOConnection* connection = DataModule2->ADOConnection1;
  if (connection->InTransaction()) connection->CommitTrans();
  connection->BeginTrans();
  try {
    const TScratchParams ids{{u"SOURCE", Variant(Source)}, {u"TARGET", Variant(Target)}};
    // A target another clerk deleted meanwhile would take nothing, and the source would go for nothing.
    if (ScratchQueryValue(u" select count(*) from O_PEOPLE where O_PEOPLEID = :TARGET",
                          {{u"TARGET", Variant(Target)}})
            .AsInteger() == 0)
      throw EDatabaseError("The target card no longer exists");
    for (int row = pjrSurname; row <= pjrPlaceOfWork; ++row) {
      if (!Join->ListView1->Items()->Item(row)->Checked()) continue;
      const String column = kMergeColumns[row];
      // A source another clerk deleted meanwhile gives nothing: the target keeps its value.
      ScratchExecute(u" update O_PEOPLE set " + column + u" = (select p." + column +
                         u" from O_PEOPLE p where p.O_PEOPLEID = :SOURCE) where O_PEOPLEID = :TARGET"
                         u" and exists (select 1 from O_PEOPLE p where p.O_PEOPLEID = :SOURCE)",
                     ids);
    }
    if (Join->ListView1->Items()->Item(pjrTraining)->Checked()) {
      DropCoursesTheTargetHolds(Source, Target);
      ScratchExecute(u" update O_EDU set O_PEOPLEID = :TARGET where O_PEOPLEID = :SOURCE", ids);
    } else if (ScratchQueryValue(u" select count(*) from O_EDU where O_PEOPLEID = :SOURCE",
                                 {{u"SOURCE", Variant(Source)}})
                   .AsInteger() != 0) {
      // Records left behind would point at a deleted card.
      throw EDatabaseError("The source card still has training records");
    }
    ScratchExecute(u" update O_PEOPLESYNONYM set O_PEOPLEID = :TARGET where O_PEOPLEID = :SOURCE", ids);
    ScratchExecute(u" delete from O_PEOPLE where O_PEOPLEID = :SOURCE", {{u"SOURCE", Variant(Source)}});
    connection->CommitTrans();
  } catch (const std::exception&) {
    connection->RollbackTrans();
    throw;
  }
}

bool IsIdentifierChar(Char C) {
  return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9') || C == u'_';
}

// True when the statement orders its rows by Column (an identifier of its order-by text, with or
// without a table prefix).
bool StatementOrderedBy(const String& Statement, const String& Column) {
  const String text = SplitStatement(Statement).OrderBy;
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size() && IsIdentifierChar(text[end])) ++end;
    if (end > start && SameText(text.substr(start, end - start), Column)) return true;
    start = end + 1;
  }
  return false;
}

// Reading the two changed records is not enough when the target may take another place in the
// statement's own order (it took a column the list is ordered by, and no client sort places it) or
// may only now be selected by the statement (a filter on the training records it took over).
bool MergeNeedsWholeList(TPeopleJoinForm* Join, TADODataSet* List, int Target) {
  if (VarIsNull(List->Lookup(u"O_PEOPLEID", Variant(Target), u"O_PEOPLEID"))) return true;
  if (!List->Sort().empty()) return false;
  for (int row = pjrSurname; row <= pjrPlaceOfWork; ++row)
    if (Join->ListView1->Items()->Item(row)->Checked() && StatementOrderedBy(List->CommandText(), kMergeColumns[row]))
      return true;
  return false;
}

// The list after a merge as reading it again shows it: the source gone, the target with its new
// values and current.
void ShowMergeInList(TPeopleJoinForm* Join, int Source, int Target) {
  TADODataSet* list = DataModule2->OPEOPLE_LIST;
  if (MergeNeedsWholeList(Join, list, Target)) {
    MainForm->ReopenPeopleList();
    list->Locate(u"O_PEOPLEID", Variant(Target), {});
    return;
  }
  list->DisableControls();
  TScopeExit enable([list] { list->EnableControls(); });
  list->DropRecord(u"O_PEOPLEID", Variant(Source));
  list->RefreshRecord(u"O_PEOPLEID", Variant(Target));
  // The card count the list's opening shows.
  DataModule2->OPEOPLE_LISTAfterOpen(list);
  list->Locate(u"O_PEOPLEID", Variant(Target), {});
}

}  // namespace

void TMainForm::BindMergeDrag() {
  dxDBGrid1->OnBeginDragNode = [this](TObject* Sender, TdxTreeListNode* Node) { dxDBGrid1BeginDragNode(Sender, Node); };
  dxDBGrid1->OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    dxDBGrid1DragOver(Sender, Source, X, Y, State, Accept);
  };
  dxDBGrid1->OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) {
    dxDBGrid1DragDrop(Sender, Source, X, Y);
  };
}

void TMainForm::dxDBGrid1BeginDragNode(TObject*, TdxTreeListNode* Node) { DragNode = Node; }

void TMainForm::dxDBGrid1DragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
  DropNode = dxDBGrid1->GetNodeAt(X, Y);
  // A group row of a grouped list is no card.
  Accept = Source == dxDBGrid1 && DropNode && DropNode != DragNode && DragNode &&
           !dxDBGrid1->IsGroupNode(DragNode) && !dxDBGrid1->IsGroupNode(DropNode);
}

void TMainForm::dxDBGrid1DragDrop(TObject*, TObject*, int X, int Y) {
  // The card dropped on is the row under the pointer as the button is let go.
  TdxTreeListNode* dropped = dxDBGrid1->GetNodeAt(X, Y);
  if (!dropped || dropped == DragNode || !DragNode || dxDBGrid1->IsGroupNode(DragNode) ||
      dxDBGrid1->IsGroupNode(dropped))
    return;
  const int idColumn = dxDBGrid1->FindColumnByFieldName(u"O_PEOPLEID")->Index();
  const int source = StrToInt(DragNode->GetString(idColumn));
  const int target = StrToInt(dropped->GetString(idColumn));
  auto* join = NewForm<TPeopleJoinForm>(this);
  TScopeExit freeJoin([join] { delete join; });
  TPeopleJoinForm::ShowValues(join->ListView1, MergeCardValues(source));
  ShowTrainingRecords(join->Memo1, source);
  TPeopleJoinForm::ShowValues(join->ListView2, MergeCardValues(target));
  ShowTrainingRecords(join->Memo2, target);
  if (join->ShowModal() != mrOk) return;
  try {
    MergeCards(join, source, target);
  } catch (const std::exception&) {
    Application->MessageBox(u"Ошибка обьединения", kCancelCaption, MB_OK | MB_ICONERROR);
    return;
  }
  ShowMergeInList(join, source, target);
}
