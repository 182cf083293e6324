#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {

// Mixin for components the game reaches as `T::Inst()`: set when one is created, null once
// it is destroyed. The newest instance wins. This is the engine's only process-wide state.
//   class Dashboard : public engine::SingleInstance<Dashboard> { ... };
template <class T>
class SingleInstance : public Component {
  public:
    static Handle<T> Inst() { return current_.template As<T>(); }

  protected:
    SingleInstance() { current_ = Handle<Component>(*this); }
    ~SingleInstance() override {
        if (current_.get() == this) current_ = nullptr;
    }

  private:
    static inline Handle<Component> current_;
};

}  // namespace engine
