// A regular-expression mask no text can complete (a group holding only a reference to itself is an
// empty copy, so nothing after it is ever final) is refused when compiled or set; and completion
// never runs round a loop of forced characters that reaches no final position.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxRegExpr.h"

namespace regexpr_mask_without_end_test {

TEST(RegExprMaskWithoutEnd, IsRefusedWhenCompiled) {
  for (const char16_t* mask : {u"a*(\\1)", u"(\\1)", u"(a(\\2))", u"[0-9]+(\\1)"}) {
    SCOPED_TRACE(StringToUtf8(String(mask)));
    TcxRegExpr r;
    EXPECT_THROW(r.Compile(String(mask)), EcxRegExprError);
  }
}

TEST(RegExprMaskWithoutEnd, IsRefusedWhenSetAndTheMaskBeforeStays) {
  for (TcxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
    TcxMaskEditProperties properties(nullptr);
    properties.SetMaskKind(kind);
    properties.SetEditMask(u"a+");
    EXPECT_THROW(properties.SetEditMask(u"a*(\\1)"), EcxMaskEditError);
    EXPECT_EQ(properties.EditMask(), u"a+");
  }
}

// Compiles AMask with completion on and types AChar: what completion inserted after it.
std::u16string CompletedAfter(TcxRegExpr& r, const char16_t* AMask, Char AChar) {
  r.Compile(String(AMask));
  std::u16string inserted;
  r.OnAutoInsert = [&](Char c) { inserted.push_back(c); };
  r.SetUpdateOn(true);
  EXPECT_TRUE(r.Next(AChar));
  r.OnAutoInsert = nullptr;
  return inserted;
}

// The pattern completes through 'b'; after an 'a' the only forced character is another 'a' for ever.
TEST(RegExprMaskWithoutEnd, CompletionInsertsNothingOfALoopWithoutEnd) {
  TcxRegExpr r;
  EXPECT_EQ(CompletedAfter(r, u"a*(\\1)|b", u'a'), u"");
  EXPECT_FALSE(r.IsFinal());
  // The automaton is where the typed 'a' left it: one step back is the start.
  EXPECT_TRUE(r.Prev());
  EXPECT_TRUE(r.IsStart());
}

// A long chain of forced characters that ends is still completed whole.
TEST(RegExprMaskWithoutEnd, LongForcedChainsStillComplete) {
  TcxRegExpr r;
  EXPECT_EQ(CompletedAfter(r, u"[xy](ab)\\1\\1\\1c", u'x'),
            u"abababab"
            u"c");
  EXPECT_TRUE(r.IsFinal());
}

}  // namespace regexpr_mask_without_end_test
