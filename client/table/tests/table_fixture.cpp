#include "client/table/tests/table_fixture.hpp"

namespace corvanta::testing {

void TableFixture::Tap(const std::string& code) {
    CardCell* card = HandCard(code);
    ASSERT_NE(card, nullptr) << code;
    card->Release(card->node().localPosition());
}

}  // namespace corvanta::testing
