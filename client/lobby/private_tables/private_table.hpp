#pragma once

#include <string>

#include "client/lobby/private_tables/sliding_popup.hpp"

namespace corvanta {

// The private-table chooser: create a table or join one by its code, either perhaps after a
// rewarded video.
class PrivateTable : public SlidingPopup {
  public:
    explicit PrivateTable(DashboardUI& dashboard) : SlidingPopup(dashboard) {}

    void OnPrivateTableAction(const std::string& key);
    bool adButtonsShown() const { return AdCreteaBtn_->activeSelf(); }

  protected:
    void Awake() override;

  private:
    void OpenPopup(bool create);

    engine::Node* AdCreteaBtn_ = nullptr;
    engine::Node* AdJoinBtn_ = nullptr;
    engine::Node* createBtn_ = nullptr;
    engine::Node* joinBtn_ = nullptr;
};

}  // namespace corvanta
