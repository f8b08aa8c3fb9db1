/*
 * Tests splitting a typed recipient line into items and joining items back into a line that splits
 * the same way. Commas and runs of blanks both separate items, and double quotes group text that
 * holds either. A join puts a bare comma between items and quotes an item only where a split would
 * otherwise cut it.
 */
#include "settings/message_recipients.h"

#include <gtest/gtest.h>

using namespace ocelot::settings;
using Items = std::vector<std::string>;

// The name only labels each parameterised case in the test output.
struct SplitCase {
  const char* name;
  const char* to;
  Items items;
};

class SplitRecipientsCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRecipientsCases, SplitsAsTyped) { EXPECT_EQ(SplitRecipients(GetParam().to), GetParam().items); }

// A comma always ends an item, so two commas, or a leading or trailing comma, leave an empty item;
// blanks only separate and never make one. A quote opens a group only at the start of an item, and
// a doubled quote inside a group is one literal quote. An unclosed group runs to the end of the
// line.
INSTANTIATE_TEST_SUITE_P(
    MessageRecipients, SplitRecipientsCases,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"OnlyBlanks", "   \t ", {}},
        SplitCase{"One", "jane@x.org", {"jane@x.org"}},
        SplitCase{"CommaAndBlank", "a@x.org, b@y.org", {"a@x.org", "b@y.org"}},
        SplitCase{"BlanksAroundComma", "a@x.org  ,   b@y.org", {"a@x.org", "b@y.org"}},
        SplitCase{"RunOfBlanks", "a@x.org    b@y.org", {"a@x.org", "b@y.org"}},
        SplitCase{"UnquotedNameIsTwo", "Jane Doe", {"Jane", "Doe"}},
        SplitCase{"QuotedNameBeforeAddress", "\"Jane Doe\" <jane@x.org>", {"Jane Doe", "<jane@x.org>"}},
        SplitCase{"QuotedNameThenComma", "\"Jane Doe\",bob@y.org", {"Jane Doe", "bob@y.org"}},
        SplitCase{"QuotedCommaStays", "\"Doe, Jane\" x@y.org", {"Doe, Jane", "x@y.org"}},
        SplitCase{"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "\"Jane Doe, bob", {"Jane Doe, bob"}},
        SplitCase{"EmptyQuotes", "\"\",a", {"", "a"}},
        SplitCase{"QuoteInsideAWordIsKept", "ab\"c d", {"ab\"c", "d"}},
        SplitCase{"TwoCommasLeaveAnEmptyItem", "a,,b", {"a", "", "b"}},
        SplitCase{"LeadingComma", ",a", {"", "a"}},
        SplitCase{"TrailingComma", "a, ", {"a", ""}},
        SplitCase{"OuterBlanksSeparateNothing", "  a  ", {"a"}},
        SplitCase{"TabIsABlank", "a\tb", {"a", "b"}},
        SplitCase{"HighBytesAreLetters", "J\xF6rg@x.de", {"J\xF6rg@x.de"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageRecipients, JoinUsesACommaAlone) {
  EXPECT_EQ(JoinRecipients({}), "");
  EXPECT_EQ(JoinRecipients({"a@x.org"}), "a@x.org");
  EXPECT_EQ(JoinRecipients({"a@x.org", "b@y.org", "c@z.org"}), "a@x.org,b@y.org,c@z.org");
}

// Items holding a blank, comma, quote or tab are quoted, with their inner quotes doubled, so
// splitting the joined line gives back the same list.
TEST(MessageRecipients, JoinQuotesWhatTheSplitWouldCutSoASecondSaveKeepsIt) {
  const std::vector<std::vector<std::string>> lists = {
      {"Jane Doe", "<jane@x.org>"}, {"Doe, Jane", "solo@x.org"}, {"say \"hi\"", "b@y.org"}, {"tab\there"}};
  for (const auto& list : lists) EXPECT_EQ(SplitRecipients(JoinRecipients(list)), list);
  EXPECT_EQ(JoinRecipients({"Jane Doe", "bob@y.org"}), "\"Jane Doe\",bob@y.org");
}

// The blank after a typed comma is not kept, so such a line is shown back in its shorter form.
TEST(MessageRecipients, AddressesTypedWithCommaAndBlankShowBackWithTheCommaAlone) {
  EXPECT_EQ(JoinRecipients(SplitRecipients("a@x.org, b@y.org")), "a@x.org,b@y.org");
}
