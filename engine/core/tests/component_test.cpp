/*
 * Checks when component hooks run and when destroyed objects really go, by stepping an engine
 * through short frames. Recorders append their hooks to a journal that the tests compare as a
 * whole, so a missing, extra or misplaced hook fails. Most tests clear the journal between phases
 * to look at one phase alone. The step lengths matter, because they decide whether a fixed step
 * falls into a frame.
 */
#include "engine/core/component.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/single_instance.hpp"
#include "engine/core/tests/engine_fixture.hpp"

namespace engine {
namespace {

using ComponentTest = testing::EngineTest;

// Writes each hook it receives, tagged with its name, into a shared journal.
class Recorder : public Component {
  public:
    // The journal is held by reference and must outlive the recorder, which still writes to it
    // from its disable and destroy hooks.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

  protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST_F(ComponentTest, HooksRunInLifeCycleOrder) {
    Node& n = engine.root().AddChild("n");
    n.AddComponent<Recorder>(journal, "r");
    // Awake and enable run inside AddComponent; start waits for the next frame.
    EXPECT_EQ(journal, (Journal{"r:awake", "r:enable"}));

    journal.clear();
    Step(0.02);  // exactly one fixed step is due
    EXPECT_EQ(journal, (Journal{"r:start", "r:fixed", "r:update", "r:late"}));

    journal.clear();
    Destroy(n);
    EXPECT_TRUE(journal.empty());
    // Too short for another fixed step, so no "r:fixed" appears. The node still gets its updates
    // in this frame and is torn down only after them.
    Step(0.001);
    EXPECT_EQ(journal, (Journal{"r:update", "r:late", "r:disable", "r:destroy"}));
}

// Adds a recorded component from its own Update, once.
struct Spawner : Component {
    // Set by the test after AddComponent, and needed before the first step, since Update
    // dereferences it.
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        node().AddChild("spawned").AddComponent<Recorder>(*journal, "new");
    }
};

TEST_F(ComponentTest, ComponentAddedDuringUpdateStartsNextFrame) {
    engine.root().AddChild("spawner").AddComponent<Spawner>().journal = &journal;
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"new:awake", "new:enable"}));
    journal.clear();
    // The two steps of 0.01 add up to 0.02, so the fixed step falls into this second frame.
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"new:start", "new:fixed", "new:update", "new:late"}));
}

TEST_F(ComponentTest, InactiveNodeDefersAwakeAndSkipsUpdates) {
    Node& parent = engine.root().AddChild("parent");
    parent.SetActive(false);
    Node& child = parent.AddChild("child");
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Step(0.01);
    EXPECT_TRUE(journal.empty());

    // The hooks arrive within SetActive itself, with no frame in between. The child was active all
    // along; only its parent kept it from waking.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:awake", "c:enable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c:disable"}));
    journal.clear();

    // A destroyed component that never woke gets no destroy hook.
    Node& sleeper = parent.AddChild("sleeper");
    sleeper.AddComponent<Recorder>(journal, "s");
    Destroy(sleeper);
    Step(0.01);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ComponentTest, DisabledComponentStartsOnlyOnceEnabled) {
    Node& n = engine.root().AddChild("n");
    auto& r = n.AddComponent<Recorder>(journal, "r");
    r.SetEnabled(false);
    journal.clear();
    Step(0.01);
    EXPECT_TRUE(journal.empty());
    r.SetEnabled(true);
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
    journal.clear();
    // Turning it off and on again repeats the disable and enable hooks but not start. The clock
    // goes from 0.02 to 0.03 here, so no fixed step is due either.
    r.SetEnabled(false);
    r.SetEnabled(true);
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"r:disable", "r:enable", "r:update", "r:late"}));
}

TEST_F(ComponentTest, DestroyIsDeferredAndHandlesClearAtFrameEnd) {
    Node& victim = engine.root().AddChild("victim");
    Node& child = victim.AddChild("child");
    Handle<Node> victimHandle(victim);
    Handle<Node> childHandle(child);

    // Asks for the destroy in Update and looks again in LateUpdate of the same frame, which shows
    // that the removal waits. Later frames find the handle empty and ask for nothing.
    struct Killer : Component {
        Handle<Node> target;
        bool sawTargetAlive = false;
        void Update() override {
            if (target) Destroy(*target);
        }
        void LateUpdate() override { sawTargetAlive = static_cast<bool>(target); }
    };
    auto& killer = engine.root().AddChild("killer").AddComponent<Killer>();
    killer.target = victimHandle;
    Handle<Component> killerHandle(killer);

    Step(0.01);
    EXPECT_TRUE(killer.sawTargetAlive);  // still there later in the same frame
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(engine.root().FindChild("victim"), nullptr);

    // Destroying a component, unlike a node, leaves its node in the tree, as the count of 0 below
    // shows.
    Destroy(killer);
    EXPECT_TRUE(killerHandle);
    Step(0.01);
    EXPECT_FALSE(killerHandle);
    EXPECT_EQ(engine.root().FindChild("killer")->componentCount(), 0u);
}

TEST_F(ComponentTest, DelayedDestroyWaitsForGameTime) {
    Handle<Node> n(engine.root().AddChild("n"));
    Destroy(*n, 0.5);
    // This brings game time to 0.4, short of the 0.5 delay; the next 0.1 reaches it.
    Step(0.2, 2);
    EXPECT_TRUE(n);
    Step(0.1);
    EXPECT_FALSE(n);
}

TEST_F(ComponentTest, DestroyHookMayDestroyMore) {
    struct Chain : Component {
        Handle<Node> next;
        void OnDestroy() override {
            if (next) Destroy(*next);
        }
    };
    Handle<Node> a(engine.root().AddChild("a"));
    Handle<Node> b(engine.root().AddChild("b"));
    a->AddComponent<Chain>().next = b;
    Destroy(*a);
    // One frame must suffice for both: the destroy that a's hook asks for is carried out at the
    // same frame end, not a frame later.
    Step(0.01);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// An owner leaving between frames has its scene go at once, delayed destroys and the ones
// hooks ask for included; inside a frame the destroys still wait for its end.
TEST_F(ComponentTest, DestroyNowCarriesOutTheAskedDestroysBetweenFrames) {
    struct Chain : Component {
        Handle<Node> next;
        void OnDestroy() override {
            if (next) Destroy(*next);
        }
    };
    Handle<Node> a(engine.root().AddChild("a"));
    Handle<Node> b(engine.root().AddChild("b"));
    Handle<Node> later(engine.root().AddChild("later"));
    a->AddComponent<Chain>().next = b;
    b->AddComponent<Recorder>(journal, "b");
    Destroy(*a);
    Destroy(*later, 5);
    // No step has run, so both the plain destroy and the one due in 5 seconds are carried out by
    // this call. For the same reason the journal below holds no "b:start".
    engine.DestroyNow();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(later);
    EXPECT_EQ(journal, (Journal{"b:awake", "b:enable", "b:disable", "b:destroy"}));

    // Makes the same call from inside a frame, where it must leave the target alive until the
    // frame ends.
    struct InFrame : Component {
        Handle<Node> target;
        bool aliveAfterCall = false;
        void Update() override {
            if (!target) return;
            Destroy(*target);
            engine().DestroyNow();
            aliveAfterCall = static_cast<bool>(target);
        }
    };
    Handle<Node> victim(engine.root().AddChild("victim"));
    auto& caller = engine.root().AddChild("caller").AddComponent<InFrame>();
    caller.target = victim;
    Step(0.01);
    EXPECT_TRUE(caller.aliveAfterCall);
    EXPECT_FALSE(victim);
}

TEST_F(ComponentTest, FindsComponentsAcrossTheTree) {
    struct Marker : Component {};
    Node& top = engine.root().AddChild("top");
    Node& mid = top.AddChild("mid");
    Node& low = mid.AddChild("low");
    auto& lowMarker = low.AddComponent<Marker>();
    EXPECT_EQ(top.GetComponentInChildren<Marker>(), &lowMarker);
    // The upward search begins at the node itself, so low finds its own marker, while GetComponent
    // on top looks at that node alone.
    EXPECT_EQ(low.GetComponentInParent<Marker>(), &lowMarker);
    EXPECT_EQ(top.GetComponent<Marker>(), nullptr);
    // An inactive node hides its whole subtree from the downward search unless true is passed to
    // include it.
    mid.SetActive(false);
    EXPECT_EQ(top.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(top.GetComponentInChildren<Marker>(true), &lowMarker);
    EXPECT_EQ(top.GetComponentsInChildren<Marker>(true).size(), 1u);
}

class Screen : public SingleInstance<Screen> {};

TEST_F(ComponentTest, SingleInstanceIsSetOnCreationAndNullAfterDestruction) {
    EXPECT_FALSE(Screen::Inst());
    Node& first = engine.root().AddChild("first");
    Screen& one = first.AddComponent<Screen>();
    EXPECT_EQ(Screen::Inst().get(), &one);

    Node& second = engine.root().AddChild("second");
    Screen& two = second.AddComponent<Screen>();
    EXPECT_EQ(Screen::Inst().get(), &two);  // the newest wins

    // The destructor clears the shared handle only if it still refers to the instance being
    // destroyed; without that test, first would take second's entry with it.
    Destroy(first);
    Step(0.01);
    EXPECT_EQ(Screen::Inst().get(), &two);  // the older one leaving does not clear it
    Destroy(second);
    Step(0.01);
    EXPECT_FALSE(Screen::Inst());
}

TEST_F(ComponentTest, EngineTeardownRunsDestroyHooks) {
    {
        // The clock is declared before the engine that uses it and so is destroyed after it. The
        // journal lives outside the block, which lets it be read once the engine is gone. With no
        // frame run, there is no start hook.
        VirtualClock localClock;
        Engine local(localClock);
        local.root().AddChild("n").AddComponent<Recorder>(journal, "r");
    }
    EXPECT_EQ(journal, (Journal{"r:awake", "r:enable", "r:disable", "r:destroy"}));
}

}  // namespace
}  // namespace engine
