#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace corvanta {

// Names the steps of the way from the start to the player's first card drawn, each once, as
// they happen: "sign-in screen", "signed in", "dashboard", "consent form", "table",
// "waiting for players", "round countdown", "deal", "my turn", "card drawn". A run can be
// timed by them without changing what it shows. It stops watching after the first draw.
class FirstSteps : public engine::Component {
  public:
    explicit FirstSteps(std::function<void(const std::string& step)> reached);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Reach(const std::string& step);
    void OnScreen(const std::string& name);
    void OnMessage(const nlohmann::json& message);
    void StopWatching();

    std::function<void(const std::string&)> reached_;
    std::set<std::string> seen_;
    bool watching_ = false;
    engine::SubscriptionId screens_ = 0;
    engine::SubscriptionId messages_ = 0;
};

}  // namespace corvanta
