#pragma once

#include "client/lobby/private_tables/sliding_popup.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {

// Joins a private table by the code a friend shared ("JPR").
class JoinTable : public SlidingPopup {
  public:
    explicit JoinTable(DashboardUI& dashboard) : SlidingPopup(dashboard) {}

    void onTableJoin();
    engine::gfx::InputField& joinCodeField() const { return *joinCodeField_; }
    bool joinAdShown() const { return joinAdObj_->activeSelf(); }

  protected:
    void Awake() override;

  private:
    engine::gfx::InputField* joinCodeField_ = nullptr;
    engine::Node* joinAdObj_ = nullptr;
};

}  // namespace corvanta
