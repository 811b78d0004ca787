// World values are cached per object: every way of moving an ancestor (or the object itself,
// or its place in the hierarchy) must show in the next read of a grandchild, matrix included,
// as a fresh walk up the chain computes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using namespace Engine;

// The world pose of `t` computed from local values only, with no cached state.
Vector3 WalkPoint(const Transform* t, Vector3 p) {
    for (const Transform* a = t; a; a = a->parent())
        p = a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), p);
    return p;
}
Vector3 WalkPosition(const Transform* t) { return WalkPoint(t, Vector3::zero()); }
Quaternion WalkRotation(const Transform* t) {
    return t->parent() ? WalkRotation(t->parent()) * t->localRotation() : t->localRotation();
}

// Root at (0, 1, 0), Mid 2 ahead of it, Leaf 1 to Mid's right; the tests add turns and scales.
struct Hierarchy {
    Transform* root;
    Transform* mid;
    Transform* leaf;
};
Hierarchy MakeHierarchy() {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    root->transform()->SetLocalPosition({0, 1, 0});
    mid->transform()->SetLocalPosition({0, 0, 2});
    leaf->transform()->SetLocalPosition({1, 0, 0});
    return {root->transform(), mid->transform(), leaf->transform()};
}

struct Move {
    std::string name;
    std::function<void(Transform* root, Transform* mid, Transform* leaf, Transform* other)> apply;
};

TEST(TransformCache, EveryChangeAboveShowsInTheNextReadBelow) {
    const std::vector<Move> moves = {
        {"root local position",
         [](auto* r, auto*, auto*, auto*) {
             r->SetLocalPosition({1, 2, 3});
         }},
        {"mid local rotation",
         [](auto*, auto* m, auto*, auto*) { m->SetLocalRotation(Quaternion::Euler(10, 70, 5)); }},
        {"mid local euler",
         [](auto*, auto* m, auto*, auto*) {
             m->SetLocalEulerAngles({0, 0, 45});
         }},
        {"root local scale",
         [](auto* r, auto*, auto*, auto*) {
             r->SetLocalScale({2, 1, 0.5f});
         }},
        {"mid world position",
         [](auto*, auto* m, auto*, auto*) {
             m->SetPosition({-4, 0, 9});
         }},
        {"root world position",
         [](auto* r, auto*, auto*, auto*) {
             r->SetPosition({3, -1, 6});
         }},
        {"root world rotation",
         [](auto* r, auto*, auto*, auto*) { r->SetRotation(Quaternion::Euler(0, -30, 0)); }},
        {"mid rotate self",
         [](auto*, auto* m, auto*, auto*) {
             m->Rotate({0, 20, 0});
         }},
        {"mid rotate about axis",
         [](auto*, auto* m, auto*, auto*) { m->Rotate(Vector3::right(), 35.0f); }},
        {"root translate",
         [](auto* r, auto*, auto*, auto*) {
             r->Translate({0, 1, 0});
         }},
        {"root look at", [](auto* r, auto*, auto*, auto*) { r->LookAt(Vector3(5, 1, -2)); }},
        {"mid reparented keeping world pose",
         [](auto*, auto* m, auto*, auto* o) { m->SetParent(o, true); }},
        {"mid reparented keeping local values",
         [](auto*, auto* m, auto*, auto* o) { m->SetParent(o, false); }},
        {"leaf reparented to the root",
         [](auto* r, auto*, auto* l, auto*) { l->SetParent(r, false); }},
        {"mid detached", [](auto*, auto* m, auto*, auto*) { m->SetParent(nullptr, false); }},
    };
    World world;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        const Hierarchy h = MakeHierarchy();
        GameObject* other = GameObject::Create("Other");
        h.root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        h.mid->SetLocalScale({1, 3, 1});
        other->transform()->SetLocalPosition({7, 0, 0});
        other->transform()->SetLocalRotation(Quaternion::Euler(45, 0, 0));
        Transform* l = h.leaf;
        // Read everything once so that it is cached, then move.
        (void)l->position();
        (void)l->rotation();
        (void)l->lossyScale();
        (void)l->localToWorldMatrix();
        move.apply(h.root, h.mid, l, other->transform());

        EXPECT_EQ(l->position(), WalkPosition(l));
        EXPECT_LT(Quaternion::Angle(l->rotation(), WalkRotation(l)), 1e-3f);
        EXPECT_LT(Vector3::Distance(l->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()),
                                    WalkPosition(l)),
                  1e-4f);
        Vector3 scale = l->localScale();
        for (const Transform* a = l->parent(); a; a = a->parent())
            scale = Vector3::Scale(a->localScale(), scale);
        EXPECT_EQ(l->lossyScale(), scale);
        DestroyImmediate(h.root->gameObject());
        DestroyImmediate(other);
    }
}

// Points and vectors map in one step from the cached pose while every scale above is uniform;
// a non-uniform scale under a rotation shears what lies below it, which only the walk gets
// right. Either way the result is the walk's, and the inverse maps back.
TEST(TransformCache, PointsMapLikeTheWalkWithUniformAndNonUniformScales) {
    struct Chain {
        const char* name;
        Vector3 rootScale, midScale, leafScale;
    };
    const Chain chains[] = {
        {"uniform", {2, 2, 2}, {0.5f, 0.5f, 0.5f}, {3, 3, 3}},
        {"non-uniform leaf", {2, 2, 2}, {1, 1, 1}, {1, 4, 0.5f}},
        {"non-uniform middle", {1, 1, 1}, {1, 3, 1}, {2, 2, 2}},
        {"non-uniform root", {2, 1, 0.5f}, {1, 1, 1}, {1, 1, 1}},
        {"zero scale", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
    };
    World world;
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        const Hierarchy h = MakeHierarchy();
        h.root->SetLocalRotation(Quaternion::Euler(0, 90, 30));
        h.root->SetLocalScale(c.rootScale);
        h.mid->SetLocalRotation(Quaternion::Euler(40, 0, 10));
        h.mid->SetLocalScale(c.midScale);
        h.leaf->SetLocalRotation(Quaternion::Euler(0, 0, 60));
        h.leaf->SetLocalScale(c.leafScale);
        Transform* l = h.leaf;
        const bool invertible = c.midScale.x != 0.0f;
        for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-0.5f, 0, 4)}) {
            const Vector3 world = l->TransformPoint(p);
            EXPECT_LT(Vector3::Distance(world, WalkPoint(l, p)), 1e-4f);
            EXPECT_LT(Vector3::Distance(world, l->localToWorldMatrix().MultiplyPoint3x4(p)), 1e-4f);
            const Vector3 dir = l->TransformVector(p);
            EXPECT_LT(Vector3::Distance(dir, WalkPoint(l, p) - WalkPoint(l, Vector3::zero())),
                      1e-4f);
            if (invertible) {
                EXPECT_LT(Vector3::Distance(l->InverseTransformPoint(world), p), 1e-4f);
                EXPECT_LT(Vector3::Distance(l->InverseTransformVector(dir), p), 1e-4f);
            }
        }
        // Back to uniform scales, the one-step mapping serves the leaf again.
        h.root->SetLocalScale(Vector3::one());
        h.mid->SetLocalScale(Vector3::one());
        EXPECT_LT(Vector3::Distance(l->TransformPoint({1, 2, 3}), WalkPoint(l, {1, 2, 3})), 1e-4f);
        DestroyImmediate(h.root->gameObject());
    }
}

}  // namespace
