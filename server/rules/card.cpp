#include "server/rules/card.hpp"

#include <charconv>

namespace corvanta::server {

namespace {

char SuitLetter(Suit suit) {
  switch (suit) {
    case Suit::k: return 'k';
    case Suit::l: return 'l';
    case Suit::c: return 'c';
    case Suit::f: return 'f';
    case Suit::joker: return 'j';
  }
  return '?';
}

std::optional<Suit> SuitFromLetter(char letter) {
  switch (letter) {
    case 'k': return Suit::k;
    case 'l': return Suit::l;
    case 'c': return Suit::c;
    case 'f': return Suit::f;
    case 'j': return Suit::joker;
    default: return std::nullopt;
  }
}

}  // namespace

std::string Card::Code() const {
  std::string code;
  code += deck;
  code += '-';
  code += SuitLetter(suit);
  code += '-';
  code += std::to_string(rank);
  return code;
}

std::optional<Card> ParseCard(std::string_view code) {
  if (code.size() < 5 || code.size() > 6 || code[1] != '-' || code[3] != '-') return std::nullopt;
  if (code[0] != '1' && code[0] != '2') return std::nullopt;
  const auto suit = SuitFromLetter(code[2]);
  if (!suit) return std::nullopt;
  const std::string_view digits = code.substr(4);
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  int rank = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (*suit == Suit::joker ? rank != 0 : (rank < 1 || rank > 13)) return std::nullopt;
  return Card{code[0], *suit, rank};
}

Card Joker(char deck) { return Card{deck, Suit::joker, 0}; }

std::vector<Card> MakeShoe() {
  std::vector<Card> shoe;
  shoe.reserve(kShoeSize);
  for (const char deck : {'1', '2'}) {
    for (const Suit suit : {Suit::k, Suit::l, Suit::c, Suit::f}) {
      for (int rank = 1; rank <= 13; ++rank) shoe.push_back(Card{deck, suit, rank});
    }
    shoe.push_back(Joker(deck));
  }
  return shoe;
}

int DeadwoodValue(const Card& card) {
  if (card.IsJoker()) return 15;
  if (card.rank == 1) return 11;
  if (card.rank >= 10) return 10;
  return card.rank;
}

int DeadwoodTotal(const std::vector<Card>& hand) {
  int total = 0;
  for (const Card& card : hand) total += DeadwoodValue(card);
  return total;
}

}  // namespace corvanta::server
