/*
 * Tests the node tree in three respects: the order and lookup of children, the transforms that
 * chain from parent to child, and the rotation maths beneath them. Sibling and Euler cases are
 * table-driven; the rest build small trees under the engine's root. World values are derived from
 * the local ones along the parent chain, so many checks set one side and read the other.
 */
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

using NodeTest = testing::EngineTest;

// Joins the names without a separator, so with one-letter names the position in the string is the
// sibling index.
std::string ChildNames(const Node& parent) {
    std::string out;
    for (std::size_t i = 0; i < parent.childCount(); ++i) out += parent.child(i).name();
    return out;
}

// Rotations go through float trigonometry, so results such as cos 90 degrees are only close to
// zero and exact comparison would fail.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct SiblingCase {
    const char* label;
    char mover;
    int op;  // -1 first, -2 last, otherwise SetSiblingIndex(op)
    const char* expected;
};

class SiblingOrder : public NodeTest, public ::testing::WithParamInterface<SiblingCase> {};

// Five children "abcde" are made, one is moved, and both the full order and the mover's own index
// are compared with the expected string.
TEST_P(SiblingOrder, ReordersChildren) {
    const SiblingCase& c = GetParam();
    Node& parent = engine.root().AddChild("parent");
    for (char name : std::string("abcde")) parent.AddChild(std::string(1, name));
    Node& mover = *parent.FindChild(std::string(1, c.mover));
    if (c.op == -1)
        mover.SetAsFirstSibling();
    else if (c.op == -2)
        mover.SetAsLastSibling();
    else
        mover.SetSiblingIndex(static_cast<std::size_t>(c.op));
    EXPECT_EQ(ChildNames(parent), c.expected) << c.label;
    EXPECT_EQ(parent.FindChild(std::string(1, c.mover))->GetSiblingIndex(),
              std::string(c.expected).find(c.mover));
}

// The index given is the final position, counted with the mover taken out: 'a' to 2 leaves "bcde"
// and lands after 'c', giving "bcade". An index past the end means last.
INSTANTIATE_TEST_SUITE_P(Operations, SiblingOrder,
                         ::testing::Values(SiblingCase{"first", 'd', -1, "dabce"},
                                           SiblingCase{"last", 'b', -2, "acdeb"},
                                           SiblingCase{"forward", 'a', 2, "bcade"},
                                           SiblingCase{"backward", 'e', 1, "aebcd"},
                                           SiblingCase{"same place", 'c', 2, "abcde"},
                                           SiblingCase{"past the end clamps", 'b', 99, "acdeb"},
                                           SiblingCase{"already first", 'a', -1, "abcde"}),
                         testing::LabelName());

TEST_F(NodeTest, FindFollowsPathsByName) {
    Node& a = engine.root().AddChild("a");
    Node& b = a.AddChild("b");
    Node& c = b.AddChild("c");
    a.AddChild("b2");
    EXPECT_EQ(engine.root().Find("a/b/c"), &c);
    EXPECT_EQ(a.Find("b/c"), &c);
    // A path fails as a whole when one step has no match, whether in the middle or past a leaf.
    EXPECT_EQ(engine.root().Find("a/missing/c"), nullptr);
    EXPECT_EQ(engine.root().Find("a/b/c/d"), nullptr);
    // An empty path is the node itself, and Path leaves out the root's name, so its result can be
    // passed to Find on the root.
    EXPECT_EQ(a.Find(""), &a);
    EXPECT_EQ(c.Path(), "a/b/c");
}

TEST_F(NodeTest, WorldPositionComposesParentTransforms) {
    Node& parent = engine.root().AddChild("parent");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalEulerAngles({0, 0, 90});  // counter-clockwise
    Node& child = parent.AddChild("child");
    child.SetLocalPosition({10, 0, 0});

    // Scale, then rotate, then translate: (10, 0) becomes (20, 0), turns to (0, 20), and adding
    // (100, 50) gives (100, 70).
    ExpectNear(child.position(), {100, 70, 0});
    // The same chain backwards: (80, 50) minus (100, 50) is (-20, 0), turned back by 90 degrees it
    // is (0, 20), and halved it is (0, 10).
    child.SetPosition({80, 50, 0});
    ExpectNear(child.localPosition(), {0, 10, 0});
    ExpectNear(child.eulerAngles(), {0, 0, 90});

    Node& other = engine.root().AddChild("other");
    other.SetLocalPosition({-20, 0, 0});
    // Goes through world space: the child's origin is at (80, 50), and relative to a node at (-20,
    // 0) that is (100, 50).
    ExpectNear(Node::ConvertPoint(child, other, {0, 0, 0}), {100, 50, 0});
    ExpectNear(Node::ConvertPoint(other, child, {100, 50, 0}), {0, 0, 0});
}

TEST_F(NodeTest, CardTurnedEdgeOnHasNoWidth) {
    Node& card = engine.root().AddChild("card");
    card.SetLocalEulerAngles({0, 90, 0});
    // A quarter turn about y sends the x axis into depth and leaves y alone. ApplyLinear skips the
    // translation, so these are pure directions.
    const Affine3 m = card.LocalToWorld();
    EXPECT_NEAR(m.ApplyLinear({50, 0, 0}).x, 0, 1e-4f);
    EXPECT_NEAR(m.ApplyLinear({0, 50, 0}).y, 50, 1e-4f);
}

TEST_F(NodeTest, SetParentKeepsWorldPlacementWhenAsked) {
    Node& from = engine.root().AddChild("from");
    from.SetLocalPosition({200, 0, 0});
    Node& to = engine.root().AddChild("to");
    to.SetLocalPosition({-100, 100, 0});
    to.SetLocalEulerAngles({0, 0, 30});
    to.SetLocalScale({0.5f, 0.5f, 1});
    Node& card = from.AddChild("card");
    card.SetLocalPosition({10, 20, 0});

    // World placement is kept by default, so the local values must absorb the new parent's 30
    // degree turn and half scale; position, angles and scale all read as before.
    card.SetParent(to);
    EXPECT_EQ(card.parent(), &to);
    EXPECT_EQ(to.childCount(), 1u);
    EXPECT_EQ(from.childCount(), 0u);
    ExpectNear(card.position(), {210, 20, 0});
    ExpectNear(card.eulerAngles(), {0, 0, 0});
    ExpectNear(card.lossyScale(), {1, 1, 1});

    // With false the local values stay and the world position follows: the new parent's (200, 0)
    // plus whatever local position the card had.
    card.SetParent(from, false);
    ExpectNear(card.position(), {200 + card.localPosition().x, card.localPosition().y, 0});

    engine.root().SetParent(to);  // the root has no parent to leave
    EXPECT_EQ(engine.root().parent(), nullptr);
    // The card is a child of this node at this point, so the move would put the node beneath its
    // own descendant.
    from.SetParent(card);  // would make a cycle: refused
    EXPECT_EQ(from.parent(), &engine.root());
}

struct EulerCase {
    const char* label;
    Vec3 euler;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// World rotations and re-parenting go through quaternions and back to euler angles.
TEST_P(EulerRoundTrip, ReadsBackTheSameRotation) {
    const Vec3 e = GetParam().euler;
    const Quat q = Quat::FromEuler(e);
    const Vec3 back = q.ToEuler();
    const Quat again = Quat::FromEuler(back);
    for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(again.Rotate(v), q.Rotate(v));
    // Angles read back lie in [0, 360): -30 comes back as 330 and 450 as 90.
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{"none", {0, 0, 0}},
                                           EulerCase{"tilt", {0, 0, 30}},
                                           EulerCase{"negative tilt", {0, 0, -30}},
                                           EulerCase{"card edge on", {0, 90, 0}},
                                           EulerCase{"all axes", {20, 40, 60}},
                                           EulerCase{"gimbal lock", {90, 30, 0}},
                                           EulerCase{"past a full turn", {0, 0, 450}}),
                         testing::LabelName());

TEST(Rotation, PositiveAnglesFollowTheRightHand) {
    ExpectNear(Quat::FromEuler({0, 0, 90}).Rotate({1, 0, 0}),
               {0, 1, 0});  // counter-clockwise on screen
    ExpectNear(Quat::FromEuler({0, 90, 0}).Rotate({1, 0, 0}), {0, 0, -1});  // edge on, width gone
    ExpectNear(Quat::FromEuler({90, 0, 0}).Rotate({0, 1, 0}), {0, 0, 1});
    ExpectNear(Quat::FromEuler({0, 0, -30}).ToEuler(), {0, 0, 330});
}

TEST_F(NodeTest, LocalRectSitsAroundPivot) {
    Node& n = engine.root().AddChild("n");
    n.SetSize({100, 40});
    // The rectangle starts at minus pivot times size. The default pivot is the centre, giving
    // (-50, -20); pivot (0, 1) gives (0, -40).
    EXPECT_EQ(n.localRect(), (Rect{-50, -20, 100, 40}));
    n.SetPivot({0, 1});
    EXPECT_EQ(n.localRect(), (Rect{0, -40, 100, 40}));
    EXPECT_EQ(engine.root().size(), kCanvasSize);
}

}  // namespace
}  // namespace engine
