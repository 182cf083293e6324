#pragma once

#include "server/social/shop_catalogue.hpp"
#include "server/social/social_context.hpp"

namespace corvanta::server {

// What players send each other at a table: phrases and emoji ("COR"), gifts ("buyGift"), and the
// phrase list ("RML") every client is given when it signs in.
class TableChat {
  public:
    TableChat(SocialContext& ctx, const ShopCatalogue& catalogue);
    void Register();

    nlohmann::json PhraseListMessage() const;  // "RML"

  private:
    void Relay(const Request& request);
    void Gift(const Request& request);
    TableInfo RequireTable(const Request& request, int& ownSeat) const;
    void SendToTable(const TableInfo& table, const nlohmann::json& message) const;

    SocialContext& ctx_;
    const ShopCatalogue& catalogue_;
};

}  // namespace corvanta::server
