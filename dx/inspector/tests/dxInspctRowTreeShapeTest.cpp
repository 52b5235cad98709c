// The row-tree stream read by name: row names matched without regard to letter case, an empty
// expanded list collapsing every node, an unknown name stopping the apply silently.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/rtl/Streams.h"

namespace {

// The stream as a test spells it: integers and names appended in order.
class TStreamBytes {
 public:
  TStreamBytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  TStreamBytes& Node(const std::string& name, int children) {
    return Int(8).Int(children).Int(static_cast<int32_t>(name.size())).Text(name);
  }
  TStreamBytes& Text(const std::string& s) {
    bytes += s;
    return *this;
  }
  // With the total length in front.
  std::string Whole() const {
    TStreamBytes w;
    w.Int(static_cast<int32_t>(bytes.size()));
    return w.bytes + bytes;
  }
  std::string bytes;
};

class RowTreeShape : public InspectorTest {
 protected:
  TCustomdxInspectorControl* MakeControl(const char* Name) {
    auto* insp = PlaceOnForm<TCustomdxInspectorControl>();
    insp->SetName(Utf8ToString(Name));
    return insp;
  }
  // A text row named Name on Insp's form.
  static TdxInspectorRow* Row(TCustomdxInspectorControl* Insp, const char* Name) {
    TdxInspectorRow* row = Insp->AddRow(TdxInspectorTextRow::StaticClass());
    row->SetName(Utf8ToString(Name));
    return row;
  }
  static void Apply(TCustomdxInspectorControl* Insp, const std::string& Whole) {
    TMemoryStream s;
    s.Write(Whole.data(), static_cast<Int64>(Whole.size()));
    s.SetPosition(0);
    Insp->ReadPendingRowTree(&s);
    Insp->ReadRowTree();
    Insp->FreePendingRowTree();
  }
  // "A(B(C+) D)" style: names in display order, children in brackets, "+" after an expanded node.
  static std::string Shape(const TdxInspectorNode* Node) {
    std::string s = StringToUtf8(TCustomdxInspectorControl::RowOf(const_cast<TdxInspectorNode*>(Node))->Name());
    if (Node->Expanded()) s += "+";
    if (Node->Count() == 0) return s;
    s += "(";
    for (int i = 0; i < Node->Count(); ++i) s += (i ? " " : "") + Shape(Node->Items(i));
    return s + ")";
  }
  static std::string Shape(TCustomdxInspectorControl* Insp) {
    std::string s;
    for (int i = 0; i < Insp->Count(); ++i) s += (i ? " " : "") + Shape(Insp->Items(i));
    return s;
  }
};

// Names match rows whatever their letter case; a record naming a row that is gone stops the apply
// silently, keeping the moves made before it; an empty expanded list still collapses every node.
TEST_F(RowTreeShape, MatchesNamesWithoutCaseAndStopsSilentlyAtAnUnknownRow) {
  auto* insp = MakeControl("Insp");
  TdxInspectorRow* c = Row(insp, "RowC");
  Row(insp, "RowB");
  Row(insp, "RowA");
  TdxInspectorRow* d = Row(insp, "RowD");
  d->Node()->MoveTo(c->Node(), inaAddChild);
  c->Node()->Expand(false);

  TStreamBytes caseless;
  caseless.Int(3).Node("rowa", 0).Node("ROWC", 1).Node("rowd", 0).Node("rowb", 0);
  caseless.Int(0);
  Apply(insp, caseless.Whole());
  EXPECT_EQ(Shape(insp), "RowA RowC(RowD) RowB");

  TStreamBytes gone;
  gone.Int(3).Node("rowA", 0).Node("RowDeleted", 0).Node("RowB", 0);
  gone.Int(0);
  EXPECT_NO_THROW(Apply(insp, gone.Whole()));
  EXPECT_EQ(Shape(insp), "RowC(RowD) RowB RowA") << "RowA moved to the end before the unknown name, RowB not";
}

}  // namespace
