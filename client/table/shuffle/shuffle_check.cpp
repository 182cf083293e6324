/*
 * Checks a revealed shoe in three steps, each resting on the one before: the hash ties it to the
 * commitment, a sorted comparison shows it holds the right cards, and a replay of the deal ties it
 * to the hand and open card this player saw. CheckShuffle stops at the first step that fails and
 * records it as the verdict, which Explain puts into words. Nothing is kept between calls.
 */
#include "client/table/shuffle/shuffle_check.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "cards/shoe.hpp"

namespace corvanta {
namespace {

constexpr std::size_t kHandSize = 13;

// Sorting both lists makes order irrelevant, while a missing, extra or doubled code still makes
// them differ. The shoe is taken by value because the caller's copy must keep its order for the
// deal check.
bool IsWholeShoe(std::vector<std::string> shoe) {
    std::vector<std::string> whole;
    for (const cards::CardCode& card : cards::Shoe()) whole.push_back(cards::Format(card));
    std::sort(shoe.begin(), shoe.end());
    std::sort(whole.begin(), whole.end());
    return shoe == whole;
}

bool DealsTheSeenCards(const DealSeen& deal, const std::vector<std::string>& shoe) {
    // The place in the dealing order counts, not the seat number: with seats 2, 0, 1, seat 0 has k
    // = 1.
    const auto at = std::find(deal.seats.begin(), deal.seats.end(), deal.seat);
    if (at == deal.seats.end() || deal.hand.size() != kHandSize) return false;
    const std::size_t seats = deal.seats.size();
    const auto k = static_cast<std::size_t>(at - deal.seats.begin());
    // One card must remain after the hands, because the open card is read there: three seats need
    // at least 40 cards.
    if (shoe.size() <= kHandSize * seats) return false;
    std::vector<std::string> dealt;
    // With three seats and k = 1 this takes indices 1, 4, 7 and so on to 37; the open card is then
    // at 39.
    for (std::size_t c = 0; c < kHandSize; ++c) dealt.push_back(shoe[c * seats + k]);
    std::vector<std::string> seen = deal.hand;
    // The hand is compared as a set: the client may show it in any order.
    std::sort(dealt.begin(), dealt.end());
    std::sort(seen.begin(), seen.end());
    return dealt == seen && shoe[kHandSize * seats] == deal.openCard;
}

}  // namespace

std::string ShoeCommitment(std::string_view salt, const std::vector<std::string>& shoe) {
    std::string text(salt);
    for (const std::string& code : shoe) text += ":" + code;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; a failure gives an empty string, which CheckShuffle counts
    // as a mismatch.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 58 gives 3 and then 10, written "3a".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

ShuffleCheck CheckShuffle(const DealSeen& deal, const std::optional<RevealedShoe>& reveal) {
    ShuffleCheck check{ShuffleVerdict::NoReveal, deal.commitment, reveal};
    if (!reveal) return check;
    const std::string computed = ShoeCommitment(reveal->salt, reveal->shoe);
    // Without the empty test, a failed hash would match a deal that carried no commitment.
    if (computed.empty() || computed != deal.commitment) {
        check.verdict = ShuffleVerdict::WrongCommitment;
    } else if (!IsWholeShoe(reveal->shoe)) {
        check.verdict = ShuffleVerdict::NotAFullShoe;
    } else if (!DealsTheSeenCards(deal, reveal->shoe)) {
        check.verdict = ShuffleVerdict::NotTheDealtCards;
    } else {
        check.verdict = ShuffleVerdict::Verified;
    }
    return check;
}

std::string ShuffleCheck::Explain() const {
    switch (verdict) {
        case ShuffleVerdict::Verified:
            return "The shoe revealed after the round is the one the server committed to before "
                   "the deal, and it dealt exactly your cards.";
        case ShuffleVerdict::NoReveal:
            return "The server did not reveal the shoe for this round.";
        case ShuffleVerdict::WrongCommitment:
            return "The revealed shoe and salt do not match the commitment sent with the deal.";
        case ShuffleVerdict::NotAFullShoe:
            return "The revealed shoe is not two full decks with two jokers.";
        case ShuffleVerdict::NotTheDealtCards:
            return "The revealed shoe does not deal the cards you were dealt.";
    }
    return {};
}

}  // namespace corvanta
