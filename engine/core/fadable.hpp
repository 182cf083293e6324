#pragma once

namespace engine {

// Something with an opacity a fade tween can drive; the rendering layer's canvas group is
// one. A component implementing it is found on the node a fade targets.
class Fadable {
  public:
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

  protected:
    ~Fadable() = default;
};

}  // namespace engine
