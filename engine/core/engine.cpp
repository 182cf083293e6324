#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// Fixed steps are counted, not summed, so the step grid never drifts.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

void Engine::RunDestroyHooks(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) node.components_[i]->RunDestroy();
    for (std::size_t i = 0; i < node.children_.size(); ++i) RunDestroyHooks(*node.children_[i]);
}

// Components a destroy hook added to a dying subtree die with it, hooks or not.
void Engine::MarkDestroyed(Node& node) {
    for (auto& c : node.components_) c->destroyed_ = true;
    for (auto& child : node.children_) MarkDestroyed(*child);
}

Engine::Engine(Clock& clock)
    : clock_(clock),
      lastNow_(clock.Now()),
      root_(std::make_unique<Node>(Node::ConstructionKey{}, *this, nullptr, "Canvas")) {
    root_->SetSize(kCanvasSize);
}

Engine::~Engine() {
    routines_.StopAll();
    RunDestroyHooks(*root_);
    routines_.StopAll();  // anything the destroy hooks started
    tweens_.Clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    root_.reset();
}

std::function<void(std::function<void()>)> Engine::Poster() const {
    return [queue = std::weak_ptr<MainQueue>(queue_)](std::function<void()> work) {
        if (auto q = queue.lock()) q->Post(std::move(work));
    };
}

void Engine::SetTimeScale(double scale) {
    time_.timeScale = std::max(0.0, scale);
}

void Engine::Frame() {
    if (inFrame_) {
        LogError("Frame called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    struct FrameMark {  // cleared however the frame ends
        bool& flag;
        ~FrameMark() { flag = false; }
    } mark{inFrame_};
    const double now = clock_.Now();
    const double realDelta = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;

    queue_->Drain();
    if (inputStage_) inputStage_();
    RunStarts();
    RunFixedSteps();
    RunHook(updaters_, Component::kUpdate, [](Component& c) { c.Update(); });
    routines_.ResumeFrameWaits();
    tweens_.Step(time_.deltaTime, time_.unscaledDeltaTime, time_.frameCount);
    RunHook(lateUpdaters_, Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    if (renderStage_) renderStage_();
    routines_.ResumeEndOfFrame();
    RunDestroys();
}

void Engine::Register(Component& component) {
    fixedUpdaters_.push_back(&component);
    updaters_.push_back(&component);
    lateUpdaters_.push_back(&component);
}

void Engine::QueueStart(Component& component) {
    startsDue_ = true;
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStart_.emplace_back(component);
}

void Engine::RunStarts() {
    // Those waiting are disabled or inactive until one is enabled again.
    if (!startsDue_) return;
    startsDue_ = false;
    // Start may enable further components; they join the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Those disabled before their Start keep their place until they are enabled again.
    std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h || h->started_; });
}

template <class Hook>
void Engine::RunHook(std::vector<Component*>& list, std::uint8_t absentBit, Hook hook) {
    const std::size_t count = list.size();  // components added meanwhile wait a frame
    bool anyAbsent = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *list[i];  // destroys wait for the frame's end
        if (!c.started_ || !c.isActiveAndEnabled()) continue;
        hook(c);
        anyAbsent = anyAbsent || (c.absentHooks_ & absentBit) != 0;
    }
    if (anyAbsent) {
        std::erase_if(list,
                      [absentBit](const Component* c) { return c->absentHooks_ & absentBit; });
    }
}

void Engine::RunFixedSteps() {
    const double frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    while (static_cast<double>(fixedSteps_ + 1) * time_.fixedDeltaTime <=
           time_.time + kStepEpsilon) {
        ++fixedSteps_;
        time_.fixedTime = static_cast<double>(fixedSteps_) * time_.fixedDeltaTime;
        RunHook(fixedUpdaters_, Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        routines_.ResumeFixedStep();
    }
    time_.deltaTime = frameDelta;
}

void Engine::Destroy(Node& node, double delaySeconds) {
    if (&node == root_.get()) {
        LogError("the root canvas cannot be destroyed");
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Handle<Node>(node), time_.time + delaySeconds});
        return;
    }
    node.MarkDestroyRequested();
    pendingNodeDestroys_.emplace_back(node);
}

void Engine::Destroy(Component& component) {
    component.destroyRequested_ = true;
    pendingComponentDestroys_.emplace_back(component);
}

void Engine::DestroyNow() {
    if (inFrame_) return;
    for (auto& delayed : delayedDestroys_) delayed.at = time_.time;
    RunDestroys();
}

void Engine::RunDestroys() {
    for (auto& delayed : delayedDestroys_) {
        if (Node* node = delayed.node.get(); node && delayed.at <= time_.time + kStepEpsilon) {
            Destroy(*node);
            delayed.node = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.node; });
    // Hooks, routine frames and destructors may ask for more destroys; those form the next
    // batch of this same stage.
    while (!pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        nodeBatch_.swap(pendingNodeDestroys_);
        componentBatch_.swap(pendingComponentDestroys_);
        DestroyBatch();
        nodeBatch_.clear();
        componentBatch_.clear();
    }
}

void Engine::DestroyBatch() {
    // Hooks first, while everything still exists.
    for (auto& handle : nodeBatch_)
        if (Node* node = handle.get()) RunDestroyHooks(*node);
    for (auto& handle : componentBatch_)
        if (Component* c = handle.get()) c->RunDestroy();
    for (auto& handle : nodeBatch_)
        if (Node* node = handle.get()) MarkDestroyed(*node);
    for (auto& handle : componentBatch_)
        if (Component* c = handle.get()) c->destroyed_ = true;
    // Routine frames may refer to their owners, so they go before the owners do.
    routines_.StopOrphans();
    const auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h || h->destroyed_; });

    for (auto& handle : componentBatch_) {
        Component* c = handle.get();
        if (!c) continue;
        std::unique_ptr<Component> owned;
        auto& list = c->node_->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                owned = std::move(*it);
                list.erase(it);
                SceneChanged();
                break;
            }
        }
    }
    for (auto& handle : nodeBatch_) {
        Node* node = handle.get();
        if (node && node->parent_) node->parent_->DetachChild(*node);
    }
}

void Destroy(Node& node, double delaySeconds) {
    node.engine().Destroy(node, delaySeconds);
}
void Destroy(Component& component) {
    component.engine().Destroy(component);
}

}  // namespace engine
