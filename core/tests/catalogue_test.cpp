#include "core/catalogue.h"
#include "core/tests/designtables.h"

#include <charconv>
#include <gtest/gtest.h>
#include <string>

namespace varnholt {
namespace {

TEST(Catalogue, IsTheDesignsTableRowByRow) {
    static_assert(fixtureCount == design::catalogue.size());
    for (const design::CatalogueRow& expected : design::catalogue) {
        const Fixture& fixture = fixtureCatalogue[expected.row];
        EXPECT_EQ(fixture.name, expected.name) << "row " << expected.row;
        EXPECT_EQ(fixture.ratedFlowLps, expected.ratedFlowLps) << "row " << expected.row;
        EXPECT_EQ(fixture.flowCaption, expected.caption) << "row " << expected.row;
    }
}

// The caption shows the rated flow's shortest decimal form, so the two never disagree.
TEST(Catalogue, EveryCaptionShowsItsRatedFlow) {
    for (const Fixture& fixture : fixtureCatalogue) {
        char shortest[32];
        const auto end =
            std::to_chars(shortest, shortest + sizeof shortest, fixture.ratedFlowLps).ptr;
        const std::string unit = fixture.row == 13 ? "L/s.m" : "L/s";
        EXPECT_EQ(fixture.flowCaption, "流量:" + std::string(shortest, end) + unit)
            << "row " << fixture.row;
    }
}

TEST(Catalogue, NamesUseAsciiParenthesesAndTheIdeographicComma) {
    EXPECT_EQ(fixtureCatalogue[1].name, "\xe6\xb1\xa1\xe6\xb0\xb4\xe7\x9b\x86(\xe6\xb1\xa0)");
    EXPECT_EQ(fixtureCatalogue[2].name, "洗涤盆(盆)");
    EXPECT_NE(fixtureCatalogue[3].name.find("、"), std::string_view::npos);
    EXPECT_EQ(fixtureCatalogue[13].flowCaption, "流量:0.05L/s.m");
}

} // namespace
} // namespace varnholt
