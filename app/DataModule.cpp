/*
 * Holds the program's one database connection and the datasets the windows share, and decides at
 * start-up whether the program can run at all. The constructor builds connection, datasets, fields
 * and event handlers in that order; DataModuleCreate then cuts up the people list's statement,
 * connects and checks the database, or ends the program with a message. Afterwards the work is
 * done by dataset events, which fill in the login, the defaults of new rows, the calculated place
 * names and the counts on screen. The query Q is shared by several of these steps, so each one
 * closes it when finished.
 */
#include "app/DataModule.h"

#include <initializer_list>

#include "app/AppPaths.h"
#include "app/ConnectFailure.h"
#include "app/DatabaseFile.h"
#include "app/Main.h"
#include "app/ProgramMain.h"
#include "app/RefusedCourse.h"
#include "app/RefusedDelete.h"
#include "app/SpravForm.h"
#include "app/StatementParts.h"
#include "app/TransferForm.h"
#include "db/ServerUpgrade.h"
#include "platform/data/FieldTypes.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

TDataModule2* DataModule2 = nullptr;

TRENVIK_IMPLEMENT_CLASS(TDataModule2)

namespace {

// Statements are kept as their lines; the server receives them joined by CR LF.
String Lines(std::initializer_list<const char16_t*> lines) {
  // The break is put between lines only, so the finished statement does not end in CR LF.
  String text;
  for (const char16_t* line : lines) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  return text;
}

// Counts as mode 0 while there is no main form, so a data module created before MainForm takes the
// connecting path in DataModuleCreate.
Byte CurrentRunMode() { return MainForm ? MainForm->RunMode : 0; }

}  // namespace

// The order matters: datasets take ADOConnection1, fields build their names from their dataset's
// name, and handlers are hung on objects that must already exist. DataModuleCreate is only
// attached here; it runs when OnCreate fires, by which time everything is built.
TDataModule2::TDataModule2(TComponent* AOwner) : TDataModule(AOwner) {
  SetName(u"DataModule2");
  CreateConnection();
  CreateDataSets();
  CreateFields();
  WireEvents();
  OnCreate = [this](TObject* Sender) { DataModuleCreate(Sender); };
}

// Nothing is opened here. In run mode 0 DataModuleCreate replaces this connection string with the
// Trenvik.udl of the program's folder before it connects. The login prompt stays on until the
// first connection has succeeded.
void TDataModule2::CreateConnection() {
  ADOConnection1 = new TADOConnection(this);
  ADOConnection1->SetName(u"ADOConnection1");
  ADOConnection1->SetConnectionString(u"FILE NAME=D:\\Projects\\Trenvik\\Trenvik.udl");
  ADOConnection1->SetProvider(u"SQLOLEDB.1");
  ADOConnection1->SetMode(cmShareDenyNone);
  ADOConnection1->SetLoginPrompt(true);
}

void TDataModule2::CreateDataSets() {
  // Creates a dataset together with its data source and stores both in the members passed by
  // reference. Both are owned by the data module and freed with it. The statement has to be set
  // before ParamByName is called on the dataset, since the parameters come from the :NAME marks in
  // its text.
  auto dataSet = [this](TADODataSet*& Ref, const char16_t* Name, const String& Statement, TCursorType Cursor,
                        TDataSource*& Source, const char16_t* SourceName) {
    Ref = new TADODataSet(this);
    Ref->SetName(Name);
    Ref->SetConnection(ADOConnection1);
    Ref->SetCursorType(Cursor);
    Ref->SetCommandText(Statement);
    Source = new TDataSource(this);
    Source->SetName(SourceName);
    Source->SetDataSet(Ref);
  };
  // Used by two datasets, M_DEP and M_DEP_INFILTER. Each keeps its own current row, so moving
  // through the tree in the filter does not move the other one.
  const String depTree = u"select * from M_RAYON_DEP order by M_VIDDEPID desc ,SHORTNAME";

  dataSet(
      OPEOPLE_LIST, u"OPEOPLE_LIST",
      Lines({u"SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
             u"O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,",
             u"O_PEOPLE.BIRTHDATE", u"FROM O_PEOPLE   ", u"ORDER BY  O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME"}),
      ctStatic, OPEOPLE_LIST_DS, u"OPEOPLE_LIST_DS");
  // In seconds: reading the whole people list may take five minutes before it counts as failed,
  // where ADO's default is 30 seconds.
  OPEOPLE_LIST->SetCommandTimeout(300);
  dataSet(O_PEOPLE, u"O_PEOPLE", Lines({u"select * from O_PEOPLE ", u"where O_PEOPLEID = :O_PEOPLEID"}),
          ctStatic, O_PEOPLE_DS, u"O_PEOPLE_DS");
  O_PEOPLE->Parameters()->ParamByName(u"O_PEOPLEID")->SetDataType(ftInteger);
  dataSet(O_EDU, u"O_EDU",
          Lines({u"select * from O_EDU ", u"where O_PEOPLEID = :O_PEOPLEID", u"order by DATEFINISH desc"}),
          ctStatic, O_EDU_DS, u"O_EDU_DS");
  O_EDU->Parameters()->ParamByName(u"O_PEOPLEID")->SetDataType(ftInteger);
  dataSet(M_DEP, u"M_DEP", depTree, ctStatic, MDEP_DS, u"MDEP_DS");
  dataSet(M_DEP_INFILTER, u"M_DEP_INFILTER", depTree, ctStatic, M_DEP_INFILTER_DS, u"M_DEP_INFILTER_DS");
  dataSet(M_RAYON_DEP, u"M_RAYON_DEP",
          Lines({u"select M_RAYON_DEP.*, dbo.[GetfullParentNameDep](M_RAYON_DEPID,1) as FullDepName ",
                 u"from M_RAYON_DEP ", u"order by M_VIDDEPID desc ,SHORTNAME"}),
          ctStatic, M_RAYON_DEP_DS, u"M_RAYON_DEP_DS");
  dataSet(M_VIDDEP, u"M_VIDDEP", u"select * from M_VIDDEP", ctStatic, M_VIDDEP_DS, u"M_VIDDEP_DS");
  dataSet(M_KAT, u"M_KAT", u"select * from M_KAT order by NAME", ctStatic, M_KAT_DS, u"M_KAT_DS");
  dataSet(M_SEX, u"M_SEX", u"select * from M_SEX order by NAME", ctStatic, M_SEX_DS, u"M_SEX_DS");
  dataSet(M_COLLAGE, u"M_COLLAGE", u"select * from M_COLLAGE order by NAME", ctStatic, M_COLLAGE_DS,
          u"M_COLLAGE_DS");
  M_COLLAGE->SetIndexFieldNames(u"NAME");
  dataSet(M_ASSESS, u"M_ASSESS", u"select * from M_ASSESS order by M_ASSESSID", ctStatic, M_ASSESS_DS,
          u"M_ASSESS_DS");
  dataSet(M_KATEDU, u"M_KATEDU", u"select * from M_KATEDU order by M_KATEDUNAME", ctStatic, M_KATEDU_DS,
          u"M_KATEDU_DS");
  M_KATEDU->SetIndexFieldNames(u"M_KATEDUNAME");

  // Builds a dataset that follows a master: its parameter takes the value of the master field with
  // the same name, so Param must be both the :NAME in the statement and a column of the master.
  // With M_COLLAGE on the row whose key is 7, O_COLLAGE_DOGOVOR reads the rows where M_COLLAGEID =
  // 7. Master is passed as a plain pointer, so the master's own dataSet call has to come earlier
  // in this method.
  auto detail = [&dataSet](TADODataSet*& Ref, const char16_t* Name, const String& Statement,
                                 TCursorType Cursor, TDataSource*& Source, const char16_t* SourceName,
                                 TDataSource* Master, const char16_t* Param) {
    dataSet(Ref, Name, Statement, Cursor, Source, SourceName);
    Ref->Parameters()->ParamByName(Param)->SetDataType(ftInteger);
    Ref->SetDataSource(Master);
  };
  detail(
      O_COLLAGE_DOGOVOR, u"O_COLLAGE_DOGOVOR",
      Lines({u"select * from O_COLLAGE_DOGOVOR", u"where M_COLLAGEID = :M_COLLAGEID", u"order by DATEBEGIN"}),
      ctKeyset, O_COLLAGE_DOGOVOR_DS, u"O_COLLAGE_DOGOVOR_DS", M_COLLAGE_DS, u"M_COLLAGEID");
  detail(M_KATEDUSYNONYM, u"M_KATEDUSYNONYM",
         Lines({u"select * from M_KATEDUSYNONYM ", u"where M_KATEDUID = :M_KATEDUID", u"order by NAME"}),
         ctKeyset, M_KATEDUSYNONYM_DS, u"M_KATEDUSYNONYM_DS", M_KATEDU_DS, u"M_KATEDUID");
  detail(M_COLLAGESYNONYM, u"M_COLLAGESYNONYM",
         Lines({u"select * from  M_COLLAGESYNONYM", u"where M_COLLAGEID = :M_COLLAGEID", u"order by NAME"}),
         ctKeyset, M_COLLAGESYNONYM_DS, u"M_COLLAGESYNONYM_DS", M_COLLAGE_DS, u"M_COLLAGEID");
  detail(
      M_DEPSYNONYM, u"M_DEPSYNONYM",
      Lines({u"select * from M_DEPSYNONYM ", u"where M_RAYON_DEPID = :M_RAYON_DEPID", u"order by LONGNAME"}),
      ctStatic, M_DEPSYNONYM_DS, u"M_DEPSYNONYM_DS", M_RAYON_DEP_DS, u"M_RAYON_DEPID");
  detail(M_SEXSYNONYM, u"M_SEXSYNONYM",
         Lines({u"select * from  M_SEXSYNONYM", u"where M_SEXID = :M_SEXID", u"order by NAME"}), ctKeyset,
         M_SEXSYNONYM_DS, u"M_SEXSYNONYM_DS", M_SEX_DS, u"M_SEXID");

  // O_FILTER says who is on the list and the other tables only add texts. They are outer joins, so
  // a person without a category, department or sex still appears, with those columns null.
  // PrintListBeforeOpen supplies USER_NAME.
  dataSet(
      PrintList, u"PrintList",
      Lines({u"SELECT    distinct O_PEOPLE.O_PEOPLEID,O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
             u"O_PEOPLE.BIRTHDATE, O_PEOPLE.AGE, O_PEOPLE.DOLGNAME, ",
             u"                      M_KAT.NAME AS KATNAME, M_SEX.NAME AS SEXNAME, M_RAYON_DEP.M_RAYON_DEPID",
             // The user's rows, each with its card: the filter table leads, so that each finds its card
             // by the key (SQLite walks every card for each row of a right join).
             u"FROM         O_FILTER LEFT OUTER JOIN",
             u"                      O_PEOPLE ON O_PEOPLE.O_PEOPLEID = O_FILTER.O_PEOPLEID LEFT OUTER JOIN",
             u"                      M_KAT ON O_PEOPLE.M_KATID = M_KAT.M_KATID LEFT OUTER JOIN",
             u"                      M_RAYON_DEP ON O_PEOPLE.M_RAYON_DEPID = M_RAYON_DEP.M_RAYON_DEPID "
             u"LEFT OUTER JOIN",
             u"                      M_SEX ON O_PEOPLE.M_SEXID = M_SEX.M_SEXID",
             u"WHERE     (O_FILTER.[USER] = :USER_NAME)",
             // The people list's own order (surname, first name), ties settled, not the join's.
             u"ORDER BY O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, O_PEOPLE.O_PEOPLEID"}),
      ctKeyset, PrintList_DS, u"PrintList_DS");
  {
    TParameter* p = PrintList->Parameters()->ParamByName(u"USER_NAME");
    p->SetDataType(ftWideString);
    p->SetSize(50);
  }
  dataSet(BUFFER, u"BUFFER", Lines({u"select * from BUFFER", u"where [USER] = :U ", u"order by N"}), ctStatic,
          BUFFER_DS, u"BUFFER_DS");
  {
    // The size agrees with the 50 characters that CreateFields gives the USER field of this
    // dataset; BUFFERBeforeOpen supplies the value.
    TParameter* p = BUFFER->Parameters()->ParamByName(u"U");
    p->SetDataType(ftWideString);
    p->SetSize(50);
  }
  dataSet(Doubles, u"Doubles", Lines({u"SELECT     *", u"FROM         DoubleFioView", u"ORDER BY kol DESC"}),
          ctStatic, Doubles_DS, u"Doubles_DS");

  // PeopleSeek holds a client-side copy of the rows of OPEOPLE_LIST, fetched through this
  // provider, so searching in it does not move the list's current row. The provider is read-only,
  // so changes made to the copy cannot be written back through it.
  DataSetProvider1 = new TDataSetProvider(this);
  DataSetProvider1->SetName(u"DataSetProvider1");
  DataSetProvider1->SetDataSet(OPEOPLE_LIST);
  DataSetProvider1->SetOptions(TProviderOptions{poIncFieldProps, poReadOnly});
  PeopleSeek = new TClientDataSet(this);
  PeopleSeek->SetName(u"PeopleSeek");
  // The index keeps the copy ordered by FSTNAME, the surname, whatever order the people list
  // itself is in.
  PeopleSeek->IndexDefs()->Add(u"PeopleSeekIndex1", u"FSTNAME", TIndexOptions{});
  PeopleSeek->SetIndexName(u"PeopleSeekIndex1");
  // The provider is found by this text, so it has to stay equal to the name given to
  // DataSetProvider1 above.
  PeopleSeek->SetProviderName(u"DataSetProvider1");
  PeopleSeek_DS = new TDataSource(this);
  PeopleSeek_DS->SetName(u"PeopleSeek_DS");
  PeopleSeek_DS->SetDataSet(PeopleSeek);

  // A scratch query with no statement of its own. ReadPlaceTexts and ShowPeopleCount each close it
  // and put in their own text, so a result has to be copied out before anything else that uses Q
  // can run.
  Q = new TADOQuery(this);
  Q->SetName(u"Q");
  Q->SetConnection(ADOConnection1);
  ADOCommand1 = new TADOCommand(this);
  ADOCommand1->SetName(u"ADOCommand1");
  ADOCommand1->SetConnection(ADOConnection1);
  GetFullParentName = new TADOStoredProc(this);
  GetFullParentName->SetName(u"GetFullParentName");
  GetFullParentName->SetConnection(ADOConnection1);
  GetFullParentName->SetProcedureName(u"GetfullParentNameDep");
  // The parameters are declared by hand, and the return value has to come first, as ADO expects of
  // a procedure call. The two inputs start as null and need values before each call.
  GetFullParentName->Parameters()->CreateParameter(u"@RETURN_VALUE", ftWideString, pdReturnValue, 4000,
                                                   Null());
  GetFullParentName->Parameters()->CreateParameter(u"@_inputid", ftInteger, pdInput, 0, Null());
  GetFullParentName->Parameters()->CreateParameter(u"@displayitself", ftBoolean, pdInput, 0, Null());
}

namespace {

// The component name is the dataset's name plus the field's, O_PEOPLE and AGE giving O_PEOPLEAGE,
// which keeps FSTNAME of several datasets apart under one owner. A Size of 0 or a null Label
// leaves the field's default. SetDataSet comes last, so the dataset receives a field that is
// already described.
template <class T>
T* AddField(TComponent* Owner, TDataSet* DataSet, const char16_t* Name, int Size = 0,
            const char16_t* Label = nullptr) {
  T* f = new T(Owner);
  f->SetName(DataSet->Name() + Name);
  f->SetFieldName(Name);
  if (Size) f->SetSize(Size);
  if (Label) f->SetDisplayLabel(Label);
  f->SetDataSet(DataSet);
  return f;
}

// For columns numbered by the database: read-only, because the program must not write a value of
// its own.
void AddKey(TComponent* Owner, TDataSet* DataSet, const char16_t* Name, const char16_t* Label = nullptr) {
  AddField<TAutoIncField>(Owner, DataSet, Name, 0, Label)->SetReadOnly(true);
}

// The value is not a column of the statement; the dataset's OnCalcFields handler has to supply it.
// AddField is not used because the field's kind must be set before the field joins its dataset.
void AddCalc(TComponent* Owner, TDataSet* DataSet, const char16_t* Name, const char16_t* Label = nullptr) {
  auto* f = new TWideStringField(Owner);
  f->SetName(DataSet->Name() + Name);
  f->SetFieldName(Name);
  f->SetFieldKind(fkCalculated);
  f->SetSize(254);
  if (Label) f->SetDisplayLabel(Label);
  f->SetDataSet(DataSet);
}

// The key column must have the same name in both datasets. MKATNAME of O_PEOPLE, for example,
// takes the card's M_KATID, finds the M_KAT row with that M_KATID and shows its NAME. The lookup
// dataset has to be open for a text to appear.
void AddLookup(TComponent* Owner, TDataSet* DataSet, const char16_t* Name, const char16_t* KeyField,
               TDataSet* LookupDataSet, const char16_t* ResultField, int Size, const char16_t* Label) {
  auto* f = new TWideStringField(Owner);
  f->SetName(DataSet->Name() + Name);
  f->SetFieldName(Name);
  f->SetFieldKind(fkLookup);
  f->SetSize(Size);
  f->SetDisplayLabel(Label);
  f->SetKeyFields(KeyField);
  f->SetLookupDataSet(LookupDataSet);
  f->SetLookupKeyFields(KeyField);
  f->SetLookupResultField(ResultField);
  f->SetDataSet(DataSet);
}

// Gives the four synonym datasets the same three fields: a GUID key, the key of the entry the
// synonym belongs to, and the name. Only the name is visible. The 38 characters are a GUID's text
// in braces: 32 digits, 4 hyphens and 2 braces.
void AddSynonymFields(TComponent* Owner, TDataSet* DataSet, const char16_t* Key, const char16_t* OwnerKey,
                      const char16_t* NameField, int Size, const char16_t* Label) {
  AddField<TGuidField>(Owner, DataSet, Key, 38)->SetVisible(false);
  AddField<TIntegerField>(Owner, DataSet, OwnerKey)->SetVisible(false);
  AddField<TWideStringField>(Owner, DataSet, NameField, Size, Label);
}

}  // namespace

// A dataset given fields here exposes only these, so a column added to its statement needs a field
// here too before FieldByName can find it. Datasets not mentioned, such as M_COLLAGE or M_VIDDEP,
// take their fields from the result when they are opened.
void TDataModule2::CreateFields() {
  using W = TWideStringField;
  using I = TIntegerField;
  using D = TDateTimeField;

  AddKey(this, OPEOPLE_LIST, u"O_PEOPLEID", u"ID(служ.)");
  // The column names mislead: FSTNAME holds the surname, SECNAME the first name and LASTNAME the
  // patronymic, as the labels say. The same holds for the other datasets with these three columns.
  AddField<W>(this, OPEOPLE_LIST, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, OPEOPLE_LIST, u"SECNAME", 50, u"имя");
  AddField<W>(this, OPEOPLE_LIST, u"LASTNAME", 50, u"отчество");
  AddField<I>(this, OPEOPLE_LIST, u"M_RAYON_DEPID");
  AddField<I>(this, OPEOPLE_LIST, u"M_RecordStatusID");
  AddField<D>(this, OPEOPLE_LIST, u"BIRTHDATE", 0, u"дата рожд.");

  AddKey(this, O_PEOPLE, u"O_PEOPLEID");
  AddField<I>(this, O_PEOPLE, u"M_RAYON_DEPID");
  AddField<I>(this, O_PEOPLE, u"M_KATID");
  AddField<I>(this, O_PEOPLE, u"M_SEXID", 0, u"пол");
  AddField<W>(this, O_PEOPLE, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, O_PEOPLE, u"SECNAME", 50, u"имя");
  AddField<W>(this, O_PEOPLE, u"LASTNAME", 50, u"отчество");
  AddField<D>(this, O_PEOPLE, u"BIRTHDATE", 0, u"дата рождения");
  AddField<I>(this, O_PEOPLE, u"AGE", 0, u"возраст, лет");
  AddField<I>(this, O_PEOPLE, u"M_RecordStatusID");
  AddField<W>(this, O_PEOPLE, u"DOLGNAME", 254, u"замещаемая должность");
  AddLookup(this, O_PEOPLE, u"MKATNAME", u"M_KATID", M_KAT, u"NAME", 100, u"категория служащего");
  // R_NAME and D_NAME are filled by CalcPlaceOfWork from the card's M_RAYON_DEPID, so that field
  // has to stay among the declared ones, here and in PrintList.
  AddCalc(this, O_PEOPLE, u"R_NAME");
  AddCalc(this, O_PEOPLE, u"D_NAME");

  AddKey(this, O_EDU, u"O_EDUID");
  for (const char16_t* name :
       {u"O_PEOPLEID", u"M_COLLAGEID", u"M_KATEDUID", u"M_ASSESSID", u"M_RecordStatusID"})
    AddField<I>(this, O_EDU, name);
  AddField<D>(this, O_EDU, u"DATEFINISH", 0, u"дата окончания");
  AddField<W>(this, O_EDU, u"PROGNAME", 254, u"программа обучения");
  AddField<W>(this, O_EDU, u"PLANNAME", 254, u"план обучения");
  AddField<W>(this, O_EDU, u"NOTE", 254, u"примечание");
  AddLookup(this, O_EDU, u"COLLAGENAME", u"M_COLLAGEID", M_COLLAGE, u"NAME", 254,
            u"образовательное учреждение");
  AddLookup(this, O_EDU, u"AssessName", u"M_ASSESSID", M_ASSESS, u"M_ASSESSNAME", 50, u"итоговая оценка");
  AddLookup(this, O_EDU, u"KatEduName", u"M_KATEDUID", M_KATEDU, u"M_KATEDUNAME", 50, u"вид обучения");

  AddKey(this, M_DEP, u"M_RAYON_DEPID");
  AddField<I>(this, M_DEP, u"M_VIDDEPID");
  AddField<I>(this, M_DEP, u"PARENT_ID");
  AddField<W>(this, M_DEP, u"SHORTNAME", 150, u"краткое наименование");
  AddField<W>(this, M_DEP, u"LONGNAME", 254, u"полное наименование");
  AddLookup(this, M_DEP, u"M_VIDDEP_NAME", u"M_VIDDEPID", M_VIDDEP, u"NAME", 100, u"вид узла");

  AddKey(this, M_KAT, u"M_KATID");
  AddField<W>(this, M_KAT, u"NAME", 100);
  AddField<I>(this, M_SEX, u"M_SEXID");
  AddField<W>(this, M_SEX, u"NAME", 10, u"наименование");

  AddKey(this, PrintList, u"O_PEOPLEID");
  AddField<W>(this, PrintList, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, PrintList, u"SECNAME", 50, u"имя");
  AddField<W>(this, PrintList, u"LASTNAME", 50, u"отчество");
  AddField<W>(this, PrintList, u"SEXNAME", 10, u"пол");
  AddField<D>(this, PrintList, u"BIRTHDATE", 0, u"дата рожд.");
  // Read-only in the print list, while the same column can be edited in the card itself.
  AddField<I>(this, PrintList, u"AGE", 0, u"возраст, лет")->SetReadOnly(true);
  AddField<W>(this, PrintList, u"DOLGNAME", 254, u"замещ. должность");
  AddField<W>(this, PrintList, u"KATNAME", 100, u"категория служащего");
  AddKey(this, PrintList, u"M_RAYON_DEPID");
  AddCalc(this, PrintList, u"R_NAME", u"место дислокации");
  AddCalc(this, PrintList, u"D_NAME", u"место работы");

  AddField<I>(this, BUFFER, u"N", 0, u"№");
  AddField<W>(this, BUFFER, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, BUFFER, u"SECNAME", 50, u"имя");
  AddField<W>(this, BUFFER, u"LASTNAME", 50, u"отчество");
  AddField<D>(this, BUFFER, u"BIRTHDATE", 0, u"дата рожд.");
  AddField<W>(this, BUFFER, u"DOLGNAME", 254, u"должность");
  AddField<W>(this, BUFFER, u"DEPNAME", 254, u"место работы");
  AddField<W>(this, BUFFER, u"VIDEDUNAME", 254, u"вид повыш. квал.");
  AddField<D>(this, BUFFER, u"DATEFINISH", 0, u"дата окончания");
  AddField<W>(this, BUFFER, u"NOTE", 50, u"примеч.");
  AddField<TGuidField>(this, BUFFER, u"BUFFERID", 38);
  AddField<W>(this, BUFFER, u"USER", 50);
  AddField<W>(this, BUFFER, u"COLLAGE_NAME", 254);
  AddField<W>(this, BUFFER, u"PROGNAME", 254, u"Программа обучения");
  AddField<W>(this, BUFFER, u"SEX", 50, u"пол");

  // A subset of the fields of OPEOPLE_LIST under the same names, which is how they are matched to
  // the rows the provider delivers. The key is a plain integer here, as this copy numbers no rows.
  AddField<I>(this, PeopleSeek, u"O_PEOPLEID");
  AddField<W>(this, PeopleSeek, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, PeopleSeek, u"SECNAME", 50, u"имя");
  AddField<W>(this, PeopleSeek, u"LASTNAME", 50, u"отчество");
  AddField<D>(this, PeopleSeek, u"BIRTHDATE", 0, u"дата рожд.");

  AddSynonymFields(this, M_KATEDUSYNONYM, u"M_KATEDUSYNONYMID", u"M_KATEDUID", u"NAME", 50, u"Наименование");
  AddSynonymFields(this, M_COLLAGESYNONYM, u"M_COLLAGESYNONYMID", u"M_COLLAGEID", u"NAME", 254,
                   u"наименование");
  AddSynonymFields(this, M_DEPSYNONYM, u"M_DEPSYNONYMID", u"M_RAYON_DEPID", u"LONGNAME", 1024,
                   u"наименование");
  AddSynonymFields(this, M_SEXSYNONYM, u"M_SEXSYNONYMID", u"M_SEXID", u"NAME", 50, u"наименование");

  AddField<W>(this, Doubles, u"FSTNAME", 50, u"фамилия");
  AddField<W>(this, Doubles, u"SECNAME", 50, u"имя");
  AddField<W>(this, Doubles, u"LASTNAME", 50, u"отчество");
  AddField<I>(this, Doubles, u"kol", 0, u"кол-во совпадений");
}

// The handlers capture this, so they must not be called once the data module is gone. Most only
// pass the event on to the method named after it.
void TDataModule2::WireEvents() {
  ADOConnection1->AfterConnect = [this](TObject* s) { ADOConnection1AfterConnect(s); };
  O_PEOPLE->BeforeOpen = [this](TDataSet* d) { O_PEOPLEBeforeOpen(d); };
  O_PEOPLE->OnCalcFields = [this](TDataSet* d) { O_PEOPLECalcFields(d); };
  O_EDU->OnNewRecord = [this](TDataSet* d) { O_EDUNewRecord(d); };
  OPEOPLE_LIST->AfterOpen = [this](TDataSet* d) { OPEOPLE_LISTAfterOpen(d); };
  OPEOPLE_LIST->OnNewRecord = [this](TDataSet* d) { OPEOPLE_LISTNewRecord(d); };
  OPEOPLE_LIST->AfterInsert = [this](TDataSet* d) { OPEOPLE_LISTAfterInsert(d); };
  M_DEP->OnNewRecord = [this](TDataSet* d) { M_DEPNewRecord(d); };
  M_DEP->AfterScroll = [this](TDataSet* d) { M_DEPAfterScroll(d); };
  // The tree's kind of node is looked up in M_VIDDEP, which must be open before the tree's rows are
  // read: a lookup over a closed table shows nothing and lists nothing.
  M_DEP->BeforeOpen = [this](TDataSet*) {
    if (!M_VIDDEP->Active()) M_VIDDEP->Open();
  };
  PrintList->BeforeOpen = [this](TDataSet* d) { PrintListBeforeOpen(d); };
  PrintList->OnCalcFields = [this](TDataSet* d) { PrintListCalcFields(d); };
  BUFFER->BeforeOpen = [this](TDataSet* d) { BUFFERBeforeOpen(d); };
  BUFFER->AfterOpen = [this](TDataSet* d) { BUFFERAfterOpen(d); };
  // A synonym is the name the import met for an entry: the synonym window corrects and deletes
  // them, and a row started there (the navigator's edit on an empty list inserts) would be stored
  // with no entry, never to be shown again.
  for (TADODataSet* synonyms : {M_KATEDUSYNONYM, M_COLLAGESYNONYM, M_DEPSYNONYM, M_SEXSYNONYM})
    synonyms->BeforeInsert = [](TDataSet*) { throw EDatabaseError(String(kSynonymAddedByImportText)); };
  ExplainRefusedDeletes(this);
  ExplainRefusedCourses(this);
}

// Every failure to connect ends the program, so code running after a successful return in mode 0
// can count on an open connection and a non-empty UserName. In other modes only the statement is
// cut up and no connection is made.
void TDataModule2::DataModuleCreate(TObject*) {
  BaseSelect.clear();
  BaseWhere.clear();
  BaseOrderBy.clear();
  ADOConnection1->SetConnected(false);
  // The statement's parts are plain text: cut them in either mode, so that the filter works in
  // periphery installations too.
  TStatementParts parts = SplitStatement(OPEOPLE_LIST->CommandText());
  // These parts describe the list as it was before any filter. ListReadsEveryCard later compares
  // the current statement with them, so they must be taken before the command text is changed.
  BaseSelect = parts.Select;
  BaseWhere = parts.Where;
  BaseOrderBy = parts.OrderBy;
  if (CurrentRunMode() != 0) return;

  // ProgramFolder already ends in a separator, so the file name is simply appended.
  ADOConnection1->SetConnectionString(u"FILE NAME=" + ProgramFolder() + u"Trenvik.udl");
  String reason;
  try {
    // A database file that is not there is said before the user types a password for it.
    RequireEmbeddedDatabaseFile(ProgramFolder() + u"Trenvik.udl");
    // Connecting fires ADOConnection1AfterConnect, which fills in UserName; the check for an empty
    // name below depends on that having happened.
    ADOConnection1->SetConnected(true);
    // The login has been accepted, so a later reconnect in this run need not ask for it again.
    ADOConnection1->SetLoginPrompt(false);
    // Per-user rows (staging, print list) need a login; a connection without one is refused.
    if (UserName.empty()) throw EDatabaseError("The connection names no user");
    // A server database an earlier version made lacks what this one relies on (the key that stores
    // a course once): refused until it is upgraded, as an earlier version's SQLite file is.
    if (const String outdated =
            OutdatedServerDatabase(ADOConnection1->DbConnection(), ADOConnection1->ConnectionString());
        !outdated.empty())
      throw EDatabaseError(outdated);
    // A database that cannot be written to does not stop the program; the finding is only kept.
    // The return after it is the one successful way out of the connecting part.
    ReadOnlyProblem = ReadOnlyDatabaseProblem(ADOConnection1->ConnectionString());
    return;
  } catch (const Exception& e) {
    // The handlers only record the reason, so all failures share the ending below. They differ in
    // how the text is obtained: the platform's exceptions carry a String, standard ones UTF-8
    // bytes that need converting.
    reason = e.Message();
  } catch (const std::exception& e) {
    reason = Utf8ToString(e.what());
  } catch (...) {
    reason = u"an unknown error";
  }
  // The failure may have come after the connection was made, for instance from the check for an
  // outdated database, so it is closed before the message is shown.
  ADOConnection1->SetConnected(false);
  // The untranslated reason is reported first; the message box then shows the Russian wording from
  // ConnectFailureText.
  SayStartFailure(u"cannot connect to the database: " + reason);
  Application->MessageBox(String(kConnectErrorText) + u"\n\r" + ConnectFailureText(reason), kCancelCaption,
                          MB_OK | MB_ICONERROR);
  EndProgramWithError();
}

void TDataModule2::ADOConnection1AfterConnect(TObject*) {
  // The login as the provider reports it; the first connection that names one sets it for the run.
  if (UserName.empty()) UserName = ConnectionUserName(ADOConnection1->ConnectionString());
}

void TDataModule2::O_PEOPLEBeforeOpen(TDataSet*) {
  // Opening M_DEP runs its own BeforeOpen, which opens M_VIDDEP, so the first card opened can open
  // three datasets in turn.
  if (!M_DEP->Active()) M_DEP->Open();
}

// Reads the two place texts for one department. NameColumn becomes part of the statement itself,
// since a column name cannot be a parameter, so it must be a fixed column name such as the two
// passed by the callers below. The department's key does go in as a parameter.
TDataModule2::TPlaceTexts TDataModule2::ReadPlaceTexts(const Variant& PlaceId, const char16_t* NameColumn) {
  TPlaceTexts texts;
  Q->Close();
  Q->SQL()->SetText(String(u" select M_VIDDEPID,") + NameColumn +
                    u",[dbo].[GetfullParentNameDep] (M_RAYON_DEPID,0),[dbo].[GetfullParentNameDep] "
                    u"(M_RAYON_DEPID,1) from M_RAYON_DEP  where M_RAYON_DEPID = :M_RAYON_DEPID ");
  Q->Parameters()->ParamByName(u"M_RAYON_DEPID")->SetValue(PlaceId);
  Q->Open();
  if (!Q->Eof()) {
    const TFields& f = *Q->Fields();
    // The node's kind decides the texts. Kinds 1 and 2 give the node's own name and the full name
    // asked for with flag 0; kind 3 gives an empty text and the full name with flag 1. Kind 4
    // gives two empty texts that still count as known, so they are written. For another kind, or
    // when no row is found, texts stays as constructed.
    switch (f[0]->AsInteger()) {
      case 1:
      case 2:
        texts = {true, f[1]->AsString(), f[2]->AsString()};
        break;
      case 3:
        texts = {true, String(), f[3]->AsString()};
        break;
      case 4:
        texts = {true, String(), String()};
        break;
      default:
        break;
    }
  }
  Q->Close();
  return texts;
}

// Runs for each row whose calculated fields are needed, so the print list keeps the answers by
// department: 500 people in 12 departments cost 12 queries instead of 500. The key holds no column
// name, which works because PrintListCalcFields passes the same column each time. A card in
// O_PEOPLE is read afresh.
void TDataModule2::CalcPlaceOfWork(TDataSet* DataSet, const char16_t* NameColumn) {
  const Variant place = DataSet->FieldByName(u"M_RAYON_DEPID")->Value();
  TPlaceTexts texts;
  if (DataSet == PrintList && !VarIsNull(place)) {
    // try_emplace adds an entry only for a department not met before, and only then is the
    // database asked.
    auto [at, added] = printPlaces_.try_emplace(place.AsInt64());
    if (added) at->second = ReadPlaceTexts(place, NameColumn);
    texts = at->second;
  } else {
    // Also taken by a print row without a department: comparing a key with null matches no row, so
    // there is nothing worth keeping.
    texts = ReadPlaceTexts(place, NameColumn);
  }
  // D_NAME and R_NAME are left untouched for an unknown place, unlike kind 4, where they are set
  // to empty.
  if (!texts.Known) return;
  DataSet->FieldByName(u"D_NAME")->SetAsString(texts.DName);
  DataSet->FieldByName(u"R_NAME")->SetAsString(texts.RName);
}

void TDataModule2::O_PEOPLECalcFields(TDataSet* DataSet) { CalcPlaceOfWork(DataSet, u"SHORTNAME"); }

void TDataModule2::PrintListCalcFields(TDataSet* DataSet) { CalcPlaceOfWork(DataSet, u"LONGNAME"); }

// True when neither the original statement nor the current one has a condition and the part before
// it is unchanged. The sort order is ignored because it does not alter the number of rows.
// DISTINCT does not either, as the statement selects the card's key.
bool TDataModule2::ListReadsEveryCard() const {
  const TStatementParts parts = SplitStatement(OPEOPLE_LIST->CommandText());
  return BaseWhere.empty() && Trim(parts.Where).empty() && Trim(parts.Select) == Trim(BaseSelect);
}

void TDataModule2::OPEOPLE_LISTAfterOpen(TDataSet*) { ShowPeopleCount(); }

void TDataModule2::ShowPeopleCount() {
  // The status bar counts the whole table: rows the list read give it when the list reads every
  // card, which spares a count over a million cards on the server at every opening.
  String count;
  // With a filter that leaves 40 of 1000 cards, RecordCount would be 40, so the second branch asks
  // the table and the status bar still says 1000.
  if (ListReadsEveryCard()) {
    count = IntToStr(OPEOPLE_LIST->RecordCount());
  } else {
    Q->Close();
    Q->SQL()->Clear();
    Q->SQL()->SetText(u" select count(*) from O_PEOPLE ");
    Q->Open();
    count = Q->Fields()->Fields(0)->AsString();
    Q->Close();
  }
  if (MainForm) MainForm->SetStatusText(1, u"Всего записей - " + count);
}

void TDataModule2::OPEOPLE_LISTNewRecord(TDataSet* DataSet) {
  // A new card starts with department 0 instead of null.
  DataSet->FieldByName(u"M_RAYON_DEPID")->SetValue(Variant(0));
}

void TDataModule2::OPEOPLE_LISTAfterInsert(TDataSet* DataSet) {
  // In run mode 1 a new card is given record status 1; in other modes the field is left alone.
  // O_EDUNewRecord does the same for courses.
  if (CurrentRunMode() == 1) DataSet->FieldByName(u"M_RecordStatusID")->SetValue(Variant(1));
}

void TDataModule2::O_EDUNewRecord(TDataSet* DataSet) {
  if (CurrentRunMode() == 1) DataSet->FieldByName(u"M_RecordStatusID")->SetValue(Variant(1));
  // A course is tied to the card open in O_PEOPLE. The key is null when there is no saved card,
  // for instance while a new one still waits for its number. The row is then cancelled before the
  // message appears, so no course without an owner is left behind it.
  const Variant person = O_PEOPLE->FieldByName(u"O_PEOPLEID")->Value();
  if (VarIsNull(person)) {
    DataSet->Cancel();
    Application->MessageBox(kEduNeedsCardText, kCancelCaption, MB_OK | MB_ICONERROR);
    return;
  }
  DataSet->FieldByName(u"O_PEOPLEID")->SetValue(person);
}

void TDataModule2::M_DEPNewRecord(TDataSet* DataSet) {
  // NewNodeParentId has to be set before a row is inserted into M_DEP; it decides where in the
  // tree the new node hangs.
  DataSet->FieldByName(u"PARENT_ID")->SetValue(NewNodeParentId);
}

void TDataModule2::M_DEPAfterScroll(TDataSet* DataSet) {
  // The tree is also opened without the reference window, by O_PEOPLEBeforeOpen for one, so the
  // form may not exist here. When it does, its actions follow the kind of the node just reached.
  if (SpravForm) EnableNodeActionsForKind(SpravForm, DataSet->FieldByName(u"M_VIDDEPID")->AsInteger());
}

void TDataModule2::PrintListBeforeOpen(TDataSet*) {
  // The kept place texts last for one opening of the print list, so a department renamed in
  // between shows its new name the next time.
  printPlaces_.clear();
  PrintList->Parameters()->ParamByName(u"USER_NAME")->SetValue(Variant(UserName));
}

void TDataModule2::BUFFERBeforeOpen(TDataSet*) {
  // Limits the staging rows to those of the current login, as the print list does with its own
  // parameter.
  BUFFER->Parameters()->ParamByName(u"U")->SetValue(Variant(UserName));
}

// The staging rows are opened only by the import window, which shows how many the user has.
void TDataModule2::BUFFERAfterOpen(TDataSet* DataSet) {
  // Without the import window there is nowhere to show the count, so it is not taken.
  if (!TransferForm) return;
  TransferForm->BufferCount = DataSet->RecordCount();
  TransferForm->ShowBufferCount();
}
