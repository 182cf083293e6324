/*
 * Builds the social stores and handlers over one shared context, registers the handlers' requests,
 * and passes sign-in messages and account removal on to the parts concerned.
 */
#include "server/social/social_module.hpp"

namespace corvanta::server {

// Handlers keep references to the module's own context, stores and catalogue, so those members
// must stay declared before the handlers. That order also destroys the handlers first.
SocialModule::SocialModule(SocialContext ctx, ShopCatalogue catalogue)
    : ctx_(ctx),
      catalogue_(std::move(catalogue)),
      friendStore_(ctx_.db, ctx_.clock),
      chatStore_(ctx_.db, ctx_.clock),
      push_(ctx_.db, ctx_.clock),
      friends_(ctx_, friendStore_, push_),
      invitations_(ctx_, friendStore_),
      chat_(ctx_, friendStore_, chatStore_),
      leaderboard_(ctx_),
      profile_(ctx_, friendStore_, catalogue_),
      tableChat_(ctx_, catalogue_) {
    friends_.Register();
    invitations_.Register();
    chat_.Register();
    leaderboard_.Register();
    profile_.Register();
    tableChat_.Register();
}

void SocialModule::WelcomeSignedIn(const std::string& account) {
    ctx_.registry.SendToAccount(account, profile_.StoreMessage());
    ctx_.registry.SendToAccount(account, tableChat_.PhraseListMessage());
}

void SocialModule::Forget(std::string_view account) {
    friendStore_.Forget(account);
    chatStore_.Forget(account);
    push_.Forget(account);
    leaderboard_.Forget(account);
    profile_.Forget(account);
}

}  // namespace corvanta::server
