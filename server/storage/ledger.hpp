#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"

namespace corvanta::server {

// Where a movement's chips come from or go to, outside the accounts and pots.
//   Transfer: between accounts and pots; sums to zero.
//   Credit:   chips created for an account (sign-up grant, bonuses, rewards).
//   Fee:      chips taken out of circulation (house fees, purchases in the shop).
enum class Flow { Transfer, Credit, Fee };

struct LedgerEntry {
    std::int64_t id = 0;
    std::int64_t atMs = 0;
    std::string account;  // empty when the row moves a pot
    std::string pot;      // empty when the row moves an account
    std::int64_t delta = 0;
    Flow flow = Flow::Transfer;
    std::string reason;
    std::string ref;
};

// Every chip movement, each in one SQLite transaction with its reason. The sum of all balances
// and pots equals the sum of credits minus the fees taken; nothing else changes it.
class Ledger {
  public:
    Ledger(Database& db, const Clock& clock);

    std::int64_t Balance(std::string_view account);
    std::int64_t PotBalance(std::string_view pot);

    // Creates chips for the account; returns the new balance. `amount` must be positive.
    std::int64_t Credit(std::string_view account, std::int64_t amount, std::string_view reason,
                        std::string_view ref = {});
    // Takes chips out of the account for good (a purchase); nothing when the balance is short.
    std::optional<std::int64_t> Charge(std::string_view account, std::int64_t amount,
                                       std::string_view reason, std::string_view ref = {});
    // Moves chips between two accounts; false (and nothing moved) when `from` is short.
    bool Transfer(std::string_view from, std::string_view to, std::int64_t amount,
                  std::string_view reason, std::string_view ref = {});

    using Shares = std::vector<std::pair<std::string, std::int64_t>>;
    // Every payer pays its share into the pot, or nobody does (false) when one of them is short.
    bool PayIntoPot(std::string_view pot, const Shares& payers, std::string_view reason);
    // Pays the shares out of the pot; false (nothing moved) when they exceed it.
    bool PayOutOfPot(std::string_view pot, const Shares& payees, std::string_view reason);
    // Takes a house fee out of the pot.
    bool TakeFee(std::string_view pot, std::int64_t amount, std::string_view reason);

    // Every pot holding chips, with what each payer has in it since the pot was last empty.
    std::vector<std::pair<std::string, Shares>> OpenPots();

    std::vector<LedgerEntry> Entries(std::string_view account);
    std::int64_t SumOfBalances();
    std::int64_t SumOfPots();
    std::int64_t SumOfFlow(Flow flow);

  private:
    struct Holder;
    static const Holder kAccountHolder;
    static const Holder kPotHolder;
    void Add(const Holder& holder, std::string_view id, std::int64_t delta, Flow flow,
             std::string_view reason, std::string_view ref);
    void AddAccount(std::string_view account, std::int64_t delta, Flow flow,
                    std::string_view reason, std::string_view ref);
    void AddPot(std::string_view pot, std::int64_t delta, Flow flow, std::string_view reason,
                std::string_view ref);

    Database& db_;
    const Clock& clock_;
};

}  // namespace corvanta::server
