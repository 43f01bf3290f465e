// Selector indexes to item fields and back.
#include "model/selector_codes.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/errors.h"

namespace pw {
namespace {

TEST(SelectorCodes, TypeAndViewCodes) {
  EXPECT_EQ(TypeCodeFromIndex(0), u"253");
  EXPECT_EQ(TypeCodeFromIndex(2), u"255");
  EXPECT_EQ(TypeIndexFromCode(u"254"), 1);
  EXPECT_EQ(ViewCodeFromIndex(0), u"1");
  EXPECT_EQ(ViewCodeFromIndex(5), u"6");
  EXPECT_EQ(ViewIndexFromCode(u"4"), 3);
  EXPECT_THROW(ViewIndexFromCode(u"four"), ConversionError);
}

// A file may hold any 32-bit code; those outside a selector select none of its entries.
TEST(SelectorCodes, CodesOutsideTheSelectors) {
  for (const auto& [code, type, view] : {std::tuple{u"-2147483648", -1, -1},
                                         {u"0", -1, -1},
                                         {u"252", -1, 251},
                                         {u"2147483647", 2147483394, 2147483646}}) {
    EXPECT_EQ(TypeIndexFromCode(code), type) << "type code";
    EXPECT_EQ(ViewIndexFromCode(code), view) << "view code";
  }
}

TEST(SelectorCodes, SeparatorRoundTrip) {
  EXPECT_EQ(SeparatorCode(u","), u"44");
  EXPECT_EQ(SeparatorFromCode(u"44"), u",");
  EXPECT_EQ(SeparatorCode(u""), u"0");
  EXPECT_EQ(SeparatorFromCode(u"0"), u"");
  EXPECT_EQ(SeparatorFromCode(u"65580"), u",");  // only the low 16 bits count
}

TEST(SelectorCodes, PathKind) {
  EXPECT_EQ(PathKindCode(1), u"1");
  EXPECT_EQ(PathKindFromCode(u"1"), 1);
}

}  // namespace
}  // namespace pw
