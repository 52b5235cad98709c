/*
 * Turns a refused post of a training record into a message naming the stored course it repeats.
 * The handler set on O_EDU runs when a post fails, looks for a matching row through
 * ScratchQueryRow and rewrites the error only if one is found. The lookup runs on the data
 * module's shared scratch query, so a result still open there is closed.
 */
#include "app/RefusedCourse.h"

#include "app/DataModule.h"
#include "app/ImportMatch.h"
#include "app/ScratchStatements.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateFormat.h"

void ExplainRefusedCourse(TDataSet* Edu, EDatabaseError& E) {
  TField* finishField = Edu->FieldByName(u"DATEFINISH");
  // A null end date becomes 0, so both take the same branch of the search and of the message.
  const TDateTime finish = finishField->IsNull() ? TDateTime(0) : finishField->AsDateTime();
  const Variant self = Edu->FieldByName(u"O_EDUID")->Value();
  std::vector<String> stored;
  try {
    // The record's own row is excluded by its key; compared with a null key no row would match,
    // hence the 0 sent for a new record.
    stored = ScratchQueryRow(
        u" select (select NAME from M_COLLAGE c where c.M_COLLAGEID = O_EDU.M_COLLAGEID),"
        u" (select M_KATEDUNAME from M_KATEDU k where k.M_KATEDUID = O_EDU.M_KATEDUID) from O_EDU where " +
            EduRecordWhere(finish != 0) + u" and O_EDUID <> :O_EDUID",
        {{u"O_PEOPLEID", Edu->FieldByName(u"O_PEOPLEID")->Value()},
         {u"M_COLLAGEID", Edu->FieldByName(u"M_COLLAGEID")->Value()},
         {u"M_KATEDUID", Edu->FieldByName(u"M_KATEDUID")->Value()},
         {u"DATEFINISH", VarFromDateTime(finish)},
         // A new record has no key yet.
         {u"O_EDUID", VarIsNull(self) ? Variant(0) : self}});
  } catch (const std::exception&) {
    return;  // the server's own text is the best there is
  }
  // No other row repeats the course, so the post failed for another reason.
  if (stored.empty()) return;
  E.SetMessage(u"Запись не сохранена: в карточке уже есть обучение в \u00ab" + stored[0] +
               u"\u00bb, вид обучения \u00ab" + stored[1] + u"\u00bb, " +
               (finish != 0 ? u"дата окончания " + DateToStr(finish) : String(u"без даты окончания")) + u".");
}

void ExplainRefusedCourses(TDataModule2* Module) {
  Module->O_EDU->OnPostError = [](TDataSet* DataSet, EDatabaseError& E, TDataAction&) {
    ExplainRefusedCourse(DataSet, E);
  };
}
