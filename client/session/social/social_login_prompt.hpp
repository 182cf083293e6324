#pragma once

#include <functional>
#include <string>

#include "engine/core/single_instance.hpp"

namespace corvanta {

// The prompt offering a guest to sign in with a social account.
class SocialMediaLoginUI : public engine::SingleInstance<SocialMediaLoginUI> {
  public:
    void OnBtnClick(const std::string& key);
    void OpenScreen(bool open);
    float alpha() const { return alpha_; }
    // The panel the prompt scales in and out; the node itself when the view sets none.
    engine::Node* popup = nullptr;
    std::function<void()> onChanged;

  protected:
    void Start() override;

  private:
    void Fade(float from, float to, double seconds);

    float alpha_ = 0;
    bool closing_ = false;
};

}  // namespace corvanta
