/*
 * Serves signed-in requests to log out, delete the account, switch notifications and store a push
 * token. Register hands the router lambdas that capture this, so the object must outlive their
 * use. Bad input and seated players are refused by throwing RequestRefused, and a deletion ends in
 * the same Logout as a plain sign-out.
 */
#include "server/services/account_services.hpp"

#include "server/core/fields.hpp"
#include "server/core/message.hpp"

namespace corvanta::server {

namespace {
constexpr std::size_t kMaxTokenLength = 4096;
}  // namespace

AccountServices::AccountServices(ConnectionRegistry& registry, Ledger& ledger, PushOutbox& push,
                                 SeatedCheck seated)
    : registry_(registry), ledger_(ledger), push_(push), seated_(std::move(seated)) {}

void AccountServices::Register(Router& router) {
    using A = Router::Access;
    router.Register("userLogout", A::SignedIn,
                    [this](const Request& q) { Logout(q, "You have been logged out."); });
    router.Register("deleteAccount", A::SignedIn, [this](const Request& q) { Delete(q); });
    router.Register("notiManage", A::SignedIn, [this](const Request& q) {
        const auto field = q.data.find("isNotification");
        // Only a real boolean passes; the text "true" is refused before get<bool> reads it.
        if (field == q.data.end() || !field->is_boolean())
            throw RequestRefused{"Malformed request data."};
        push_.SetEnabled(q.account, field->get<bool>());
        registry_.SendToConnection(q.connection,
                                   Message("notiManage", {{"isNotification", field->get<bool>()}}));
    });
    router.Register("saveFirebaseTokenId", A::SignedIn, [this](const Request& q) {
        const std::string token = RequireText(q.data, "firebaseTokenId", "Malformed request data.");
        if (token.empty() || token.size() > kMaxTokenLength)
            throw RequestRefused{"Malformed request data."};
        push_.SaveToken(q.account, token);
    });
}

void AccountServices::Logout(const Request& request, const std::string& text) {
    auto message = Message("userLogout");
    message["message"] = text;
    registry_.SendToConnection(request.connection, message);
    // Unbinding comes last, so the reply is sent while the connection is still bound to the
    // account.
    registry_.Unbind(request.connection);
}

void AccountServices::Delete(const Request& request) {
    // An empty seated_ skips the check, since calling an empty std::function would throw.
    if (seated_ && seated_(request.account))
        throw RequestRefused{"Please leave the table before deleting your account."};
    // The chips leave circulation with the account, so the ledger still adds up.
    if (const std::int64_t balance = ledger_.Balance(request.account); balance > 0) {
        ledger_.Charge(request.account, balance, "account deleted");
    }
    // Handlers run in the order OnDelete added them, after the balance is charged. An exception
    // from one stops the rest and the logout.
    for (const auto& forget : forgetters_) forget(request.account);
    Logout(request, "Your account has been deleted.");
}

}  // namespace corvanta::server
