// The ways a lookup list's dataset changes under an editor a user is typing into, each a step that
// a test runs in turn: a record added, renamed and deleted, the data refreshed, filtered and no
// more, closed and opened again.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

struct TListDataChange {
  const char* Name;
  std::function<void()> Change;
};

// AKeyField and ANameField are fields of AList; ANewKey is a key no record has yet, given to the
// added record unless the dataset gives keys itself; AFilter keeps some of the records.
inline std::vector<TListDataChange> ListDataChanges(TDataSet* AList, String AKeyField, String ANameField,
                                                    int ANewKey, String AFilter) {
  auto locateNamed = [=](const char16_t* AName) {
    if (!AList->Locate(ANameField, Variant(String(AName)), {})) throw Exception(u"the added list record is gone");
  };
  return {
      {"a record added",
       [=] {
         AList->Append();
         if (TField* key = AList->FieldByName(AKeyField); key->CanModify()) key->SetAsInteger(ANewKey);
         AList->FieldByName(ANameField)->SetAsString(u"Added");
         AList->Post();
       }},
      {"a record renamed",
       [=] {
         locateNamed(u"Added");
         AList->Edit();
         AList->FieldByName(ANameField)->SetAsString(u"Renamed");
         AList->Post();
       }},
      {"a record deleted",
       [=] {
         locateNamed(u"Renamed");
         AList->Delete();
       }},
      {"refreshed", [=] { AList->Refresh(); }},
      {"filtered",
       [=] {
         AList->SetFilter(AFilter);
         AList->SetFiltered(true);
       }},
      {"filtered no more", [=] { AList->SetFiltered(false); }},
      {"closed and opened again",
       [=] {
         AList->Close();
         AList->Open();
       }},
  };
}
