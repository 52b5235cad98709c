// The demo people, their training records and synonyms, kept compactly as they are made and sent
// once all are made: the people first, then the rows naming them. For name indexes made after the
// load (PostgresBulkLoadEnd) the people can go in the indexes' order: each index's sort then finds
// the rows sorted instead of sorting a million names.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/Variant.h"

class TDbConnection;

// The texts the people's values are picked from; a person names each of its texts by an index.
struct TDemoTexts {
  std::vector<Variant> Surnames, FirstNames, Patronymics, Positions, Programmes;
};

struct TDemoPerson {
  uint32_t Surname = 0, FirstName = 0, Patronymic = 0, Position = 0;  // indexes in TDemoTexts
  double Born = 0;  // a day number; NaN for none
  int32_t Workplace = 0;
  uint8_t Sex = 0, Category = 0;
};

struct TDemoTraining {
  uint32_t Person = 0;  // the person's key
  uint32_t Programme = 0;
  double Finished = 0;
  uint8_t College = 0, Kind = 0, Assessment = 0;
};

class TDemoPeopleRows {
 public:
  // The people's keys follow lastKey, the highest one the table holds already.
  TDemoPeopleRows(TDemoTexts texts, uint32_t lastKey) : texts_(std::move(texts)), lastKey_(lastKey) {}
  // Returns the person's key: lastKey + 1, + 2, ... in the order they are added.
  uint32_t AddPerson(const TDemoPerson& person);
  void AddTraining(const TDemoTraining& training) { trainings_.push_back(training); }
  // A synonym repeats the person's names and birth date.
  void AddSynonym(uint32_t person) { synonyms_.push_back(person); }
  // Sends every row, many to a statement: the people in the order of their keys, numbered by the
  // database; or in the order of their names, each with its key.
  void Send(TDbConnection& connection, bool inNameOrder) const;

 private:
  // The people's positions in the order they are sent.
  std::vector<uint32_t> SendingOrder(bool byName) const;
  void SendPeople(TDbConnection& connection, bool inNameOrder) const;
  void SendTrainings(TDbConnection& connection) const;
  void SendSynonyms(TDbConnection& connection) const;

  TDemoTexts texts_;
  uint32_t lastKey_;
  std::vector<TDemoPerson> people_;
  std::vector<TDemoTraining> trainings_;
  std::vector<uint32_t> synonyms_;
};
