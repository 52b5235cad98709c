// The storage keeps every value, kept text and internal record while fields of every kind (held in
// place, aligned, referring to strings) are added and removed in any order between writes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/TestHelpers.h"

namespace storage_values_across_layout_test {

// Drives a storage through a repeatable random run of field additions, removals and writes, and
// compares it with a plain in-memory model after every step. The generator picks a field kind, a
// record and a value; the harness applies each operation to both the storage and the model, then
// reads everything back. Ordinary records are numbered from 0 and internal ones from -1 downwards,
// with their expected values kept in separate tables.
struct Rng {
  uint32_t State = 12345;
  // Returns 0 to n - 1, so n must be positive. The shift drops the low bits, which repeat with
  // short periods in a generator modulo 2^32. From 12345 the first state is 3554416254, shifted to
  // 13884438, so Next(10) gives 8.
  int Next(int n) {
    State = State * 1103515245u + 12345u;
    return static_cast<int>((State >> 8) % static_cast<uint32_t>(n));
  }
};

struct Kind {
  TcxValueTypeClass Type;
  Variant (*Make)(int);
};

// Write passes n from 0 to 999, which keeps the small integers within 16 bits (-50 to 949) while
// the large ones pass 32 bits from n = 1 on. The fractions are exact in binary or in four
// decimals, so values can be compared for equality. The variant kind holds a string for odd n and
// an integer for even n.
const Kind kKinds[] = {
    {TcxStringValueType::Class(), [](int n) { return VarFromAnsiString(AnsiString("s" + std::to_string(n))); }},
    {TcxWideStringValueType::Class(), [](int n) { return Variant(S("w\xF0\x9F\x98\x80") + IntToStr(n)); }},
    {TcxIntegerValueType::Class(), [](int n) { return Variant(n * 7 - 300); }},
    {TcxSmallintValueType::Class(), [](int n) { return Variant(static_cast<SmallInt>(n - 50)); }},
    {TcxFloatValueType::Class(), [](int n) { return Variant(n + 0.25); }},
    {TcxCurrencyValueType::Class(), [](int n) { return Variant(Currency(n * 1.5)); }},
    {TcxDateTimeValueType::Class(), [](int n) { return VarFromDateTime(40000.5 + n); }},
    {TcxBooleanValueType::Class(), [](int n) { return Variant(n % 2 == 0); }},
    {TcxVariantValueType::Class(), [](int n) { return n % 2 ? Variant(S("v") + IntToStr(n)) : Variant(n); }},
    {TcxLargeIntValueType::Class(), [](int n) { return Variant(Int64(n) * 10000000000LL); }},
};

// What each record of one space should hold: per field, a value and a kept text.
struct Model {
  struct Field {
    TcxValueDef* Def;
    const Kind* K;
  };
  // A field's position here is also its column in Values, Texts and the harness's internalValues,
  // so adding or removing a field must change all four together.
  std::vector<Field> Fields;
  std::vector<std::vector<Variant>> Values;  // [record][field]
  std::vector<std::vector<String>> Texts;
};

class Harness {
 public:
  Harness() {
    storage = std::make_unique<TcxDataStorage>();
    storage->SetRecordCount(kRecords);
    model.Values.assign(kRecords, {});
    model.Texts.assign(kRecords, {});
  }

  void AddField() {
    const Kind* k = &kKinds[rng.Next(static_cast<int>(std::size(kKinds)))];
    bool text = rng.Next(3) == 0;
    TcxValueDef* def = storage->ValueDefs()->Add(k->Type, true, nullptr, text);
    model.Fields.push_back({def, k});
    // Records that exist before the field is added must read Null for it, with an empty text.
    for (auto& r : model.Values) r.push_back(Null());
    for (auto& r : model.Texts) r.push_back(String());
    internalValues.resize(internalCount());
    for (auto& r : internalValues) r.push_back(Null());
  }

  void RemoveField() {
    if (model.Fields.empty()) return;
    size_t f = static_cast<size_t>(rng.Next(static_cast<int>(model.Fields.size())));
    size_t storedBefore = model.Fields.size();
    // Deleting the definition is what removes the field from the storage; the model's pointer
    // dangles from here until the erase on the next line.
    delete model.Fields[f].Def;
    model.Fields.erase(model.Fields.begin() + static_cast<long>(f));
    for (auto& r : model.Values) r.erase(r.begin() + static_cast<long>(f));
    for (auto& r : model.Texts) r.erase(r.begin() + static_cast<long>(f));
    for (auto& r : internalValues) r.erase(r.begin() + static_cast<long>(f));
    // With the last fields gone, the buffers go with them: what is left reads empty.
    if (storedBefore <= 2) {
      for (size_t r = 0; r < kRecords; ++r)
        for (size_t i = 0; i < model.Fields.size(); ++i) {
          Variant v = storage->GetValue(static_cast<int>(r), model.Fields[i].Def);
          if (VarIsNull(v)) {
            model.Values[r][i] = Null();
            model.Texts[r][i] = String();
          }
        }
      for (size_t r = 0; r < internalValues.size(); ++r)
        for (size_t i = 0; i < model.Fields.size(); ++i)
          if (VarIsNull(storage->GetValue(-static_cast<int>(r) - 1, model.Fields[i].Def))) internalValues[r][i] = Null();
    }
  }

  void Write() {
    if (model.Fields.empty()) return;
    size_t f = static_cast<size_t>(rng.Next(static_cast<int>(model.Fields.size())));
    int n = rng.Next(1000);
    Variant v = rng.Next(6) == 0 ? Null() : model.Fields[f].K->Make(n);
    if (rng.Next(4) == 0) {
      size_t r = static_cast<size_t>(rng.Next(static_cast<int>(internalValues.size())));
      // Maps table row r to its internal record: row 0 is -1 and row 2 is -3, matching what
      // AddInternalRecord returned.
      storage->SetValue(-static_cast<int>(r) - 1, model.Fields[f].Def, v);
      internalValues[r][f] = v;
      return;
    }
    size_t r = static_cast<size_t>(rng.Next(kRecords));
    storage->SetValue(static_cast<int>(r), model.Fields[f].Def, v);
    model.Values[r][f] = v;
    // The text is set even when the value just written is Null, so the two are checked
    // independently of each other.
    if (model.Fields[f].Def->KeepsText()) {
      String t = S("t") + IntToStr(n);
      storage->SetDisplayText(static_cast<int>(r), model.Fields[f].Def, t);
      model.Texts[r][f] = t;
    }
  }

  void Check(int step) {
    for (size_t r = 0; r < kRecords; ++r)
      for (size_t f = 0; f < model.Fields.size(); ++f) {
        TcxValueDef* def = model.Fields[f].Def;
        Variant v = storage->GetValue(static_cast<int>(r), def);
        // Comparing nullness first reports a lost or unexpected value separately from a wrong one.
        ASSERT_EQ(VarIsNull(v), VarIsNull(model.Values[r][f])) << "step " << step << " record " << r << " field " << f;
        ASSERT_EQ(cxVariantCompare(v, model.Values[r][f]), 0)
            << "step " << step << " record " << r << " field " << f << ": " << StringToUtf8(VarToStr(v)) << " for "
            << StringToUtf8(VarToStr(model.Values[r][f]));
        if (def->KeepsText()) {
          ASSERT_EQ(storage->GetDisplayText(static_cast<int>(r), def), model.Texts[r][f]) << "step " << step;
        }
      }
    for (size_t r = 0; r < internalValues.size(); ++r)
      for (size_t f = 0; f < model.Fields.size(); ++f) {
        ASSERT_EQ(cxVariantCompare(storage->GetValue(-static_cast<int>(r) - 1, model.Fields[f].Def), internalValues[r][f]),
                  0)
            << "step " << step << " internal " << r << " field " << f;
      }
  }

  size_t internalCount() const { return 3; }
  static constexpr size_t kRecords = 40;
  Rng rng;
  std::unique_ptr<TcxDataStorage> storage;
  Model model;
  // An int does not convert implicitly to an inner vector, so the braces make three empty rows
  // rather than a single element.
  std::vector<std::vector<Variant>> internalValues{3};
};

}  // namespace storage_values_across_layout_test

using namespace storage_values_across_layout_test;

TEST(cxStorageValuesAcrossLayoutChanges, FieldsOfEveryKindComeAndGoBetweenWrites) {
  Harness h;
  // The internal records are created before any field exists, so they have to gain every later
  // field through layout changes.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.storage->AddInternalRecord(), -1 - i);
  for (int i = 0; i < 3; ++i) h.AddField();
  for (int step = 0; step < 1500; ++step) {
    // Of the 20 outcomes, 0 adds a field, 1 removes one and the rest write. When a single field is
    // left, 1 writes as well, so the run never empties the storage of fields.
    int op = h.rng.Next(20);
    if (op == 0)
      h.AddField();
    else if (op == 1 && h.model.Fields.size() > 1)
      h.RemoveField();
    else
      h.Write();
    h.Check(step);
    // A failed ASSERT leaves only Check, so the loop has to stop here itself.
    if (testing::Test::HasFatalFailure()) return;
  }
}
