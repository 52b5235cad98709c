// Records of the data storage: their count and places, the order of records with and without
// values, kept display texts, readers that fill a record, and the internal record space.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/TestHelpers.h"

namespace {

// Integer, string (keeping its display text) and float fields.
struct DsrStorage {
  DsrStorage() {
    number = storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, nullptr, false);
    name = storage.ValueDefs()->Add(TcxStringValueType::Class(), true, nullptr, true);
    amount = storage.ValueDefs()->Add(TcxFloatValueType::Class(), true, nullptr, false);
  }
  std::vector<int> Numbers() {
    std::vector<int> result;
    for (int i = 0; i < storage.RecordCount(); ++i) {
      Variant v = storage.GetValue(i, number);
      result.push_back(VarIsNull(v) ? -1 : v.AsInteger());
    }
    return result;
  }
  TcxDataStorage storage;
  TcxValueDef* number;
  TcxValueDef* name;
  TcxValueDef* amount;
};

// Keyed by the ordinary definitions; an internal record's mirror of a definition asks for its values.
class DsrReader : public TcxValueDefReader {
 public:
  explicit DsrReader(TcxDataStorage* AStorage) : storage(AStorage) {}
  String GetDisplayText(TcxValueDef* ADef) override { return texts[Ordinary(ADef)]; }
  Variant GetValue(TcxValueDef* ADef) override {
    return values.count(Ordinary(ADef)) ? values[Ordinary(ADef)] : Null();
  }
  bool IsValueSkipped(TcxValueDef* ADef) override { return Ordinary(ADef) == skipped; }
  TcxValueDef* Ordinary(TcxValueDef* ADef) {
    if (ADef->Owner() != storage->InternalValueDefs()) return ADef;
    for (int i = 0; i < storage->ValueDefs()->Count(); ++i)
      if (storage->InternalValueDefs()->FindByLink(storage->ValueDefs()->Items(i)) == ADef)
        return storage->ValueDefs()->Items(i);
    return nullptr;
  }
  TcxDataStorage* storage;
  std::map<TcxValueDef*, Variant> values;
  std::map<TcxValueDef*, String> texts;
  TcxValueDef* skipped = nullptr;
};

}  // namespace

TEST(cxDataStorageRecords, CountInsertAndDeleteKeepEachRecordWithItsValues) {
  DsrStorage s;
  s.storage.SetRecordCount(-3);
  EXPECT_EQ(s.storage.RecordCount(), 0);
  s.storage.SetRecordCount(3);
  for (int i = 0; i < 3; ++i) s.storage.SetValue(i, s.number, i + 1);
  s.storage.InsertRecord(1);
  EXPECT_EQ(s.Numbers(), (std::vector<int>{1, -1, 2, 3}));
  EXPECT_EQ(s.storage.Buffer(1), nullptr);
  EXPECT_EQ(s.storage.AppendRecord(), 4);
  s.storage.DeleteRecord(0);
  EXPECT_EQ(s.Numbers(), (std::vector<int>{-1, 2, 3, -1}));
  s.storage.SetRecordCount(2);
  EXPECT_EQ(s.Numbers(), (std::vector<int>{-1, 2}));
  s.storage.SetRecordCount(4);
  EXPECT_EQ(s.Numbers(), (std::vector<int>{-1, 2, -1, -1}));

  s.storage.ClearRecords(false);
  EXPECT_EQ(s.storage.RecordCount(), 4);
  EXPECT_EQ(s.Numbers(), (std::vector<int>{-1, -1, -1, -1}));
  s.storage.ClearRecords(true);
  EXPECT_EQ(s.storage.RecordCount(), 0);
}

TEST(cxDataStorageRecords, RecordsWithoutValuesOrderFirst) {
  DsrStorage s;
  s.storage.SetRecordCount(4);
  s.storage.SetValue(2, s.number, -100);
  s.storage.SetValue(3, s.name, Ansi("x"));  // a buffer, but no number
  EXPECT_EQ(s.storage.CompareRecords(0, 1, s.number), 0);
  EXPECT_LT(s.storage.CompareRecords(0, 2, s.number), 0);
  EXPECT_GT(s.storage.CompareRecords(2, 0, s.number), 0);
  EXPECT_LT(s.storage.CompareRecords(3, 2, s.number), 0);
  EXPECT_GT(s.storage.CompareRecords(2, 3, s.number), 0);

  const void* p = nullptr;
  EXPECT_TRUE(s.storage.GetValuePointer(0, s.number, p));
  EXPECT_TRUE(s.storage.GetValuePointer(3, s.number, p));
  ASSERT_FALSE(s.storage.GetValuePointer(2, s.number, p));
  EXPECT_EQ(s.number->TypeClass()->LoadValueFromData(p).AsInteger(), -100);
  ASSERT_FALSE(s.storage.GetValuePointer(3, s.name, p));
  EXPECT_EQ(s.name->TypeClass()->LoadValueFromData(p).AsString(), u"x");
}

TEST(cxDataStorageRecords, KeptTextsStandBesideTheValue) {
  DsrStorage s;
  s.storage.SetRecordCount(3);
  EXPECT_EQ(s.storage.GetDisplayText(0, s.name), u"");
  EXPECT_EQ(s.storage.Buffer(0), nullptr);
  s.storage.SetDisplayText(0, s.name, u"shown");
  EXPECT_EQ(s.storage.GetDisplayText(0, s.name), u"shown");  // kept even while the value is Null
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(0, s.name)));
  s.storage.SetValue(0, s.name, Ansi("stored"));
  EXPECT_EQ(s.storage.GetDisplayText(0, s.name), u"shown");

  // A field that keeps no text shows its value's text, and ignores a text given to it.
  s.storage.SetValue(1, s.number, 12);
  s.storage.SetDisplayText(1, s.number, u"ignored");
  EXPECT_EQ(s.storage.GetDisplayText(1, s.number), u"12");
  EXPECT_EQ(s.storage.GetDisplayText(2, s.number), u"");
}

TEST(cxDataStorageRecords, ReadingARecordTakesValuesAndTextsFromTheReader) {
  DsrStorage s;
  s.storage.SetRecordCount(2);
  s.storage.SetValue(0, s.amount, 9.5);
  DsrReader reader(&s.storage);
  reader.values[s.number] = 7;
  reader.values[s.name] = Ansi("Omsk");
  reader.texts[s.name] = u"OMSK";
  reader.texts[s.number] = u"never kept";
  reader.skipped = s.amount;
  s.storage.ReadRecord(0, &reader, true);
  EXPECT_EQ(s.storage.GetValue(0, s.number).AsInteger(), 7);
  EXPECT_EQ(s.storage.GetValue(0, s.name).AsString(), u"Omsk");
  EXPECT_EQ(s.storage.GetDisplayText(0, s.name), u"OMSK");
  EXPECT_EQ(s.storage.GetDisplayText(0, s.number), u"7");
  EXPECT_EQ(s.storage.GetValue(0, s.amount).AsDouble(), 9.5);  // skipped: left alone

  s.storage.ReadRecord(0, &reader, false);
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(0, s.amount)));  // not skipped: the reader's Null

  // The internal record space reads through the mirrors of the same fields.
  int probe = s.storage.AddInternalRecord();
  s.storage.ReadRecord(probe, &reader, true);
  EXPECT_EQ(s.storage.GetValue(probe, s.number).AsInteger(), 7);
  EXPECT_EQ(s.storage.GetDisplayText(probe, s.name), u"OMSK");
}

TEST(cxDataStorageRecords, ChangingAFieldsInRecordFlagDiscardsTheLoadedValues) {
  DsrStorage s;
  s.storage.SetRecordCount(2);
  s.storage.SetValue(0, s.number, 1);
  s.storage.SetValue(1, s.amount, 2.5);
  s.storage.AddInternalRecord();
  s.storage.AddInternalRecord();
  s.storage.SetValue(-1, s.number, 9);
  s.number->SetInRecord(true);  // no change: nothing happens
  EXPECT_EQ(s.storage.GetValue(0, s.number).AsInteger(), 1);
  s.amount->SetInRecord(false);
  EXPECT_EQ(s.storage.Buffer(0), nullptr);
  EXPECT_EQ(s.storage.Buffer(1), nullptr);
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(1, s.amount)));
  s.storage.CheckStructure();  // the internal records are cleared too: the first entry is free again
  EXPECT_EQ(s.storage.AddInternalRecord(), -1);
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(-1, s.number)));
  // Stored values only are off: the field still has its slot, and is written again after the reload.
  EXPECT_GT(s.amount->SlotSize(), 0);
  s.storage.SetValue(1, s.amount, 3.5);
  EXPECT_EQ(s.storage.GetValue(1, s.amount).AsDouble(), 3.5);
}

TEST(cxDataStorageRecords, RemovingFieldsKeepsTheOthersUntilTheLastGoes) {
  DsrStorage s;
  s.storage.SetRecordCount(2);
  for (int i = 0; i < 2; ++i) {
    s.storage.SetValue(i, s.number, i);
    s.storage.SetValue(i, s.name, Ansi("n"));
    s.storage.SetValue(i, s.amount, 1.5);
  }
  delete s.amount;
  EXPECT_EQ(s.storage.GetValue(1, s.number).AsInteger(), 1);
  EXPECT_EQ(s.storage.GetValue(1, s.name).AsString(), u"n");
  delete s.name;  // the last but one: two stored fields before it leaves, so the values stay
  EXPECT_EQ(s.storage.ValueDefs()->Count(), 1);
  EXPECT_EQ(s.storage.GetValue(1, s.number).AsInteger(), 1);
  delete s.number;  // the last: the buffers go, the records stay
  EXPECT_EQ(s.storage.RecordCount(), 2);
  EXPECT_EQ(s.storage.Buffer(0), nullptr);
  EXPECT_EQ(s.storage.Buffer(1), nullptr);
  TcxValueDef* again = s.storage.ValueDefs()->Add(TcxIntegerValueType::Class(), true, nullptr, false);
  EXPECT_TRUE(VarIsNull(s.storage.GetValue(1, again)));
  s.storage.SetValue(1, again, 3);
  EXPECT_EQ(s.storage.GetValue(1, again).AsInteger(), 3);
}

TEST(cxDataStorageRecords, ForEachValueDefVisitsTheIndexsOwnSpace) {
  DsrStorage s;
  std::vector<TcxValueDef*> visited;
  auto collect = [](TcxValueDef* ADef, void* AParam) {
    static_cast<std::vector<TcxValueDef*>*>(AParam)->push_back(ADef);
  };
  s.storage.SetRecordCount(1);
  s.storage.ForEachValueDef(0, &visited, collect);
  EXPECT_EQ(visited, (std::vector<TcxValueDef*>{s.number, s.name, s.amount}));
  visited.clear();
  s.storage.ForEachValueDef(-1, &visited, collect);
  ASSERT_EQ(visited.size(), 3u);
  EXPECT_EQ(visited[0]->Link(), nullptr);  // a mirror of a definition without a link
  EXPECT_EQ(s.storage.InternalValueDefs()->FindByLink(s.name), visited[1]);
  EXPECT_TRUE(visited[1]->KeepsText());
}

TEST(cxDataStorageRecords, LookupListFindsKeysOfMixedKinds) {
  TcxLookupList list;
  int index = -1;
  EXPECT_FALSE(list.Find(1, index));
  EXPECT_EQ(index, 0);
  list.Insert(0, 1, u"one");
  list.Insert(1, 3, u"three");
  list.Insert(2, 5, u"five");
  struct Case {
    Variant key;
    bool found;
    int index;
  } cases[] = {{0, false, 0}, {1, true, 0}, {2, false, 1}, {3.0, true, 1}, {4, false, 2}, {5, true, 2}, {6, false, 3},
               {Null(), false, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(list.Find(cases[i].key, index), cases[i].found) << "case " << i;
    EXPECT_EQ(index, cases[i].index) << "case " << i;
  }
  EXPECT_EQ(list.Items(1).DisplayText, u"three");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}
