// The engine stops calling a per-frame hook a component's class does not have. These cases
// check that no component with a hook, its own or inherited, ever loses it that way, whatever
// happens to it and to its hookless neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes its per-frame hooks and its start into the journal.
class Ticker : public Component {
  public:
    Ticker(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  protected:
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }

  private:
    Journal& journal_;
    std::string name_;
};

// Has the hooks through its base only.
class InheritsTicks : public Ticker {
    using Ticker::Ticker;
};

// Update alone; its other per-frame hooks are the engine's empty ones.
class UpdateOnly : public Component {
  public:
    UpdateOnly(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  protected:
    void Update() override { journal_.push_back(name_ + ":update"); }

  private:
    Journal& journal_;
    std::string name_;
};

// No per-frame hook at all.
class Still : public Component {
  public:
    explicit Still(Journal& journal) : journal_(journal) {}

  protected:
    void Start() override { journal_.push_back("still:start"); }

  private:
    Journal& journal_;
};

enum class Kind { Own, Inherited, UpdateOnly };

enum class Change { None, DisableAndEnable, DeactivateParentAndBack, DestroyNeighbours };

struct HookCase {
    const char* label;
    Kind kind;
    Change change;
};

class FrameHooks : public testing::EngineTest, public ::testing::WithParamInterface<HookCase> {
  protected:
    Component& Add(Node& node, const std::string& name) {
        switch (GetParam().kind) {
            case Kind::Own:
                return node.AddComponent<Ticker>(journal, name);
            case Kind::Inherited:
                return node.AddComponent<InheritsTicks>(journal, name);
            case Kind::UpdateOnly:
                break;
        }
        return node.AddComponent<UpdateOnly>(journal, name);
    }
    // One frame with exactly one fixed step.
    Journal Frame() {
        journal.clear();
        Step(0.02);
        return journal;
    }
    Journal Expected(const std::vector<std::string>& names) const {
        Journal out;
        const bool all = GetParam().kind != Kind::UpdateOnly;
        if (all)
            for (const auto& n : names) out.push_back(n + ":fixed");
        for (const auto& n : names) out.push_back(n + ":update");
        if (all)
            for (const auto& n : names) out.push_back(n + ":late");
        return out;
    }
};

TEST_P(FrameHooks, EveryHookedComponentKeepsItsHooksInCreationOrder) {
    const HookCase& c = GetParam();
    Node& parent = engine.root().AddChild("parent");
    // Hookless neighbours before, between and after: they leave the hook lists around the
    // hooked ones.
    Node& stillFirst = parent.AddChild("still first");
    stillFirst.AddComponent<Still>(journal);
    Component& a = Add(parent.AddChild("a"), "a");
    Node& stillBetween = parent.AddChild("still between");
    stillBetween.AddComponent<Still>(journal);
    Add(parent.AddChild("b"), "b");
    parent.AddChild("still last").AddComponent<Still>(journal);

    journal.clear();
    Step(0.02);  // the starts, then the first hooks
    Frame();
    EXPECT_EQ(Frame(), Expected({"a", "b"})) << c.label;

    switch (c.change) {
        case Change::None:
            break;
        case Change::DisableAndEnable:
            a.SetEnabled(false);
            EXPECT_EQ(Frame(), Expected({"b"})) << c.label;
            a.SetEnabled(true);
            break;
        case Change::DeactivateParentAndBack:
            parent.SetActive(false);
            EXPECT_EQ(Frame(), Journal{}) << c.label;
            parent.SetActive(true);
            break;
        case Change::DestroyNeighbours:
            Destroy(stillFirst);
            Destroy(stillBetween);
            Frame();
            break;
    }
    EXPECT_EQ(Frame(), Expected({"a", "b"})) << c.label;

    // One made later goes after them.
    Add(parent.AddChild("c"), "c");
    Frame();
    EXPECT_EQ(Frame(), Expected({"a", "b", "c"})) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameHooks,
    ::testing::Values(
        HookCase{"own hooks", Kind::Own, Change::None},
        HookCase{"own hooks, disabled and enabled", Kind::Own, Change::DisableAndEnable},
        HookCase{"own hooks, parent hidden and shown", Kind::Own, Change::DeactivateParentAndBack},
        HookCase{"own hooks, neighbours destroyed", Kind::Own, Change::DestroyNeighbours},
        HookCase{"inherited hooks", Kind::Inherited, Change::None},
        HookCase{"inherited hooks, disabled and enabled", Kind::Inherited,
                 Change::DisableAndEnable},
        HookCase{"inherited hooks, parent hidden and shown", Kind::Inherited,
                 Change::DeactivateParentAndBack},
        HookCase{"update only", Kind::UpdateOnly, Change::None},
        HookCase{"update only, disabled and enabled", Kind::UpdateOnly, Change::DisableAndEnable},
        HookCase{"update only, parent hidden and shown", Kind::UpdateOnly,
                 Change::DeactivateParentAndBack},
        HookCase{"update only, neighbours destroyed", Kind::UpdateOnly, Change::DestroyNeighbours}),
    testing::LabelName());

using FrameStarts = testing::EngineTest;

// Those waiting for their Start are not looked at every frame; being enabled or shown, however
// long after, still starts them before their first hook.
TEST_F(FrameStarts, ComponentsWaitingLongStartWhenEnabledOrShown) {
    Node& hidden = engine.root().AddChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Ticker>(journal, "shown later");
    auto& disabled = engine.root().AddChild("n").AddComponent<Ticker>(journal, "enabled later");
    disabled.SetEnabled(false);
    Step(0.02, 30);
    EXPECT_EQ(journal, Journal{});

    disabled.SetEnabled(true);
    Step(0.02);
    EXPECT_EQ(journal, (Journal{"enabled later:start", "enabled later:fixed",
                                "enabled later:update", "enabled later:late"}));

    journal.clear();
    Step(0.02, 30);
    journal.clear();
    hidden.SetActive(true);
    Step(0.02);
    EXPECT_EQ(journal, (Journal{"shown later:start", "shown later:fixed", "enabled later:fixed",
                                "shown later:update", "enabled later:update", "shown later:late",
                                "enabled later:late"}));
}

}  // namespace
}  // namespace engine
