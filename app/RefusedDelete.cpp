/*
 * Rewrites the error of a refused delete to list what still refers to the row.
 * ExplainRefusedDeletes hangs a handler on the datasets in its table; when a delete fails, the
 * handler passes its table name and the row's key to ExplainRefusedDelete, which asks
 * RowsReferringTo over the data module's connection.
 */
#include "app/RefusedDelete.h"

#include "app/DataModule.h"
#include "db/Schema.h"
#include "platform/data/Field.h"

void ExplainRefusedDelete(EDatabaseError& E, const String& Table, const Variant& Key) {
  String holders;
  try {
    holders = RowsReferringTo(DataModule2->ADOConnection1->DbConnection(), Table, Key);
  } catch (const std::exception&) {
    return;  // the server's own text is the best there is
  }
  if (!holders.empty()) E.SetMessage(u"Запись не удалена: на неё ссылаются " + holders + u".");
}

void ExplainRefusedDeletes(TDataModule2* Module) {
  struct TGuarded {
    TDataSet* DataSet;
    const char16_t* Table;
    const char16_t* Key;
  };
  // The handler belongs to a dataset and not to a table, so a table with two datasets is listed
  // twice, as O_PEOPLE is.
  const TGuarded guarded[] = {
      {Module->OPEOPLE_LIST, u"O_PEOPLE", u"O_PEOPLEID"},   {Module->O_PEOPLE, u"O_PEOPLE", u"O_PEOPLEID"},
      {Module->M_DEP, u"M_RAYON_DEP", u"M_RAYON_DEPID"},    {Module->M_RAYON_DEP, u"M_RAYON_DEP", u"M_RAYON_DEPID"},
      {Module->M_VIDDEP, u"M_VIDDEP", u"M_VIDDEPID"},       {Module->M_KAT, u"M_KAT", u"M_KATID"},
      {Module->M_SEX, u"M_SEX", u"M_SEXID"},                {Module->M_COLLAGE, u"M_COLLAGE", u"M_COLLAGEID"},
      {Module->M_ASSESS, u"M_ASSESS", u"M_ASSESSID"},       {Module->M_KATEDU, u"M_KATEDU", u"M_KATEDUID"},
  };
  // The names are captured as String copies because g and the array are gone by the time a delete
  // fails.
  for (const TGuarded& g : guarded)
    g.DataSet->OnDeleteError = [table = String(g.Table), key = String(g.Key)](TDataSet* DataSet, EDatabaseError& E,
                                                                              TDataAction&) {
      ExplainRefusedDelete(E, table, DataSet->FieldByName(key)->Value());
    };
}
