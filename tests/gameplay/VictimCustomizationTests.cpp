// Random looks: what a look shows and hides, the body's skin slot and shape weights, the extras
// of a randomizing skin (face accessory; hair, or a hat on a high draw, never over a shown
// hair), nose and brows by sex, the skin and drawn face on the other renderers, and the
// grey-out through the authored controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/FacePainter.h"
#include "gameplay/FaceSkinTextureSetter.h"
#include "gameplay/HSV_Controller.h"
#include "gameplay/VictimCustomization.h"
#include "gameplay/prefabs/EnemyLooks.h"

namespace {

using namespace Engine;
using Objects = std::vector<Ref<GameObject>>;

// Counts by each object's own flag, not its parents': most tests leave the root inactive, and a
// look must still be countable there. Entries whose object is gone are passed over.
int CountShown(const Objects& objects) {
    int n = 0;
    for (const auto& go : objects)
        if (go && go->activeSelf()) ++n;
    return n;
}

// A character with three hairs, two hats and two face accessories for each sex, plus one outfit.
// Tests give it skins and then either call SkinningRandomizer directly, which works while the root
// is inactive, or call Create to go through Awake.
class LooksTest : public ::testing::Test {
protected:
    LooksTest() {
        Random::InitState(7);
        root = GameObject::Create("Character");
        body = GameObject::Create("Body", root->transform())->AddComponent<MeshRenderer>();
        body->SetMesh(EnemyLooks::TorsoMesh());
        // Four separate materials, so that a test can tell a replaced slot from one left alone by
        // comparing pointers.
        for (int i = 0; i < 4; ++i)
            slots.push_back(Material::Create("Slot" + std::to_string(i), Color::white()));
        body->SetSharedMaterials(slots);
        // Added inactive so nothing runs before a test has set it up.
        root->SetActive(false);
        vc = root->AddComponent<VictimCustomization>();
        vc->characterSkinnedMeshRenderer = body;
        vc->maleHairs = Group("MaleHair", 3);
        vc->femaleHairs = Group("FemaleHair", 3);
        vc->maleFaceAccessories = Group("MaleFace", 2);
        vc->femaleFaceAccessories = Group("FemaleFace", 2);
        vc->maleTopHeadAccessories = Group("MaleHat", 2);
        vc->femaleTopHeadAccessories = Group("FemaleHat", 2);
        // Noses and brows are kept out of allSkinGameObjects. They follow the sex alone, and
        // counts of shown parts over that list must not include them.
        vc->maleNose = Part("MaleNose", false);
        vc->femaleNose = Part("FemaleNose", false);
        vc->maleEyebrows = Part("MaleBrows", false);
        vc->femaleEyebrows = Part("FemaleBrows", false);
        outfit = Part("Outfit");
    }

    // An optional part also joins allSkinGameObjects, the list whose members are hidden before a
    // look is put on. All parts start out shown, so a look has to hide what it doesn't want.
    GameObject* Part(const std::string& name, bool optional = true) {
        GameObject* go = GameObject::Create(name, root->transform());
        if (optional) vc->allSkinGameObjects.emplace_back(go);
        return go;
    }
    // Members join allSkinGameObjects as well, through Part, so a hair or hat shown by one draw is
    // hidden again by the next.
    Objects Group(const std::string& name, int n) {
        Objects out;
        for (int i = 0; i < n; ++i) out.emplace_back(Part(name + std::to_string(i)));
        return out;
    }
    // The size and build flags keep their defaults here; a test that needs them sets them on the
    // returned skin. All skins share the one skinMat, which lets tests check for it by pointer.
    Skins Skin(bool female, bool randomizing, Objects parts = {}) {
        Skins s;
        s.name = female ? "F" : "M";
        s.gameObjects = std::move(parts);
        s.bodySkinMat = skinMat;
        s.female = female;
        s.randomizing = randomizing;
        return s;
    }
    // These three pick a list by sex, so a test can ask for a skin's own extras and, with the flag
    // negated, for those it must not get.
    const Objects& Hairs(bool female) const { return female ? vc->femaleHairs : vc->maleHairs; }
    const Objects& Hats(bool female) const {
        return female ? vc->femaleTopHeadAccessories : vc->maleTopHeadAccessories;
    }
    const Objects& Faces(bool female) const {
        return female ? vc->femaleFaceAccessories : vc->maleFaceAccessories;
    }
    // Activating the character wakes it: the look is drawn in Awake.
    void Create() { root->SetActive(true); }

    // First of the members, so it is up before the constructor creates objects in it and goes down
    // after the materials and references below.
    World world;
    GameObject* root = nullptr;
    MeshRenderer* body = nullptr;
    std::vector<std::shared_ptr<Material>> slots;
    std::shared_ptr<Material> skinMat = Material::Create("Skin", Color(0.6f, 0.4f, 0.3f));
    VictimCustomization* vc = nullptr;
    GameObject* outfit = nullptr;
};

TEST_F(LooksTest, NothingHappensWithoutSkinsOrParts) {
    for (bool noSkins : {true, false}) {
        SCOPED_TRACE(noSkins ? "no skins" : "no parts");
        GameObject* go = GameObject::Create("C");
        // Hidden while it is being set up, since activating it is what runs Awake.
        go->SetActive(false);
        auto* c = go->AddComponent<VictimCustomization>();
        GameObject* hair = GameObject::Create("Hair", go->transform());
        c->maleHairs = {hair};
        // Each round leaves out one of the two things a look needs. Without skins the hair is
        // still listed as a part, so it would be hidden if the run got as far as clearing the old
        // look.
        if (noSkins)
            c->allSkinGameObjects = {hair};
        else
            c->skins = {Skin(false, true)};
        go->SetActive(true);
        // An index of -1 means that no skin has been drawn.
        EXPECT_EQ(c->randomID, -1);
        EXPECT_TRUE(hair->activeSelf());
    }
}

TEST_F(LooksTest, ShowsOnlyTheChosenSkinsPartsAndWearsItsBody) {
    // Over the four cases each flag is seen both on and off, so a weight or part stuck at one
    // value fails somewhere.
    struct Case {
        bool female, big, muscled;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false},
                         Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.female << c.big << c.muscled);
        Skins s = Skin(c.female, false, {outfit});
        s.big = c.big;
        s.muscled = c.muscled;
        vc->skins = {s};
        // Everything is shown first, so the count of one below proves that the run hides the rest
        // and doesn't merely show the outfit.
        for (const auto& go : vc->allSkinGameObjects) go->SetActive(true);
        vc->SkinningRandomizer();
        EXPECT_EQ(vc->randomID, 0);
        EXPECT_EQ(CountShown(vc->allSkinGameObjects), 1);
        EXPECT_TRUE(outfit->activeSelf());
        const auto& mats = body->sharedMaterials();
        ASSERT_EQ(mats.size(), 4u);
        EXPECT_EQ(mats[3], skinMat);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mats[i], slots[i]) << "slot " << i;
        // Shape 2 is the female body, 3 the big one and 4 the muscled one, each at 0 or 100. The
        // same renderer goes through all the cases, so weights must also be taken back: shape 2 is
        // 100 after the second case and has to return to 0 in the third.
        EXPECT_EQ(body->GetBlendShapeWeight(2), c.female ? 100.0f : 0.0f);
        EXPECT_EQ(body->GetBlendShapeWeight(3), c.big ? 100.0f : 0.0f);
        EXPECT_EQ(body->GetBlendShapeWeight(4), c.muscled ? 100.0f : 0.0f);
        // Nose and brows follow the sex, whatever the skin's parts.
        EXPECT_EQ(vc->maleNose->activeSelf(), !c.female);
        EXPECT_EQ(vc->maleEyebrows->activeSelf(), !c.female);
        EXPECT_EQ(vc->femaleNose->activeSelf(), c.female);
        EXPECT_EQ(vc->femaleEyebrows->activeSelf(), c.female);
    }
}

TEST_F(LooksTest, ANonRandomizingSkinGetsNothingBeyondItsOwnParts) {
    for (bool female : {false, true}) {
        vc->skins = {Skin(female, false, {outfit})};
        for (int seed = 0; seed < 20; ++seed) {
            Random::InitState(seed);
            vc->SkinningRandomizer();
            // The one part shown is the outfit the skin lists. Twenty seeds make it likely that a
            // high draw, which would bring a hat, is among them.
            ASSERT_EQ(CountShown(vc->allSkinGameObjects), 1) << female << " seed " << seed;
        }
    }
}

TEST_F(LooksTest, ARandomizingSkinGetsOneFaceAccessoryAndAHairOrAHatOfItsSex) {
    for (bool female : {false, true}) {
        SCOPED_TRACE(female ? "female" : "male");
        // The skin lists no parts of its own, so whatever is shown afterwards was added as an
        // extra.
        vc->skins = {Skin(female, true)};
        int hats = 0;
        constexpr int kDraws = 400;
        for (int seed = 0; seed < kDraws; ++seed) {
            Random::InitState(seed);
            vc->SkinningRandomizer();
            ASSERT_EQ(CountShown(Faces(female)), 1);
            const int hair = CountShown(Hairs(female)), hat = CountShown(Hats(female));
            // Exactly one of the two on every seed: never a hat over a hair, and never a bare
            // head.
            ASSERT_EQ(hair + hat, 1) << "seed " << seed;
            hats += hat;
            // Nothing of the other sex.
            ASSERT_EQ(
                CountShown(Faces(!female)) + CountShown(Hairs(!female)) + CountShown(Hats(!female)),
                0);
        }
        // A hat on draws of 0.7 and above: about three in ten.
        EXPECT_GT(hats, kDraws * 22 / 100);
        EXPECT_LT(hats, kDraws * 38 / 100);
    }
}

TEST_F(LooksTest, ASkinWithItsOwnHairOrAccessoryGetsNoSecondOne) {
    // Own hair: no extra hair and never a hat, but a face accessory still.
    const Ref<GameObject> ownHair = vc->maleHairs[1];
    vc->skins = {Skin(false, true, {ownHair})};
    for (int seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        vc->SkinningRandomizer();
        // A count of one together with the next check means that the hair shown is the skin's own,
        // not a drawn one beside it or in its place.
        ASSERT_EQ(CountShown(vc->maleHairs), 1);
        ASSERT_TRUE(ownHair->activeSelf());
        ASSERT_EQ(CountShown(vc->maleTopHeadAccessories), 0) << "seed " << seed;
        ASSERT_EQ(CountShown(vc->maleFaceAccessories), 1);
    }
    // Own face accessory and own hat: neither is doubled, and no hair goes under the hat on a
    // high draw (a low draw still adds a hair).
    const Ref<GameObject> ownFace = vc->femaleFaceAccessories[0];
    const Ref<GameObject> ownHat = vc->femaleTopHeadAccessories[1];
    vc->skins = {Skin(true, true, {ownFace, ownHat})};
    for (int seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        vc->SkinningRandomizer();
        ASSERT_EQ(CountShown(vc->femaleFaceAccessories), 1);
        ASSERT_TRUE(ownFace->activeSelf());
        ASSERT_EQ(CountShown(vc->femaleTopHeadAccessories), 1);
        // None on a high draw, where the hat is already there, and one on a low draw.
        ASSERT_LE(CountShown(vc->femaleHairs), 1);
    }
}

TEST_F(LooksTest, EmptyPartListsAreSkipped) {
    // Only the lists to draw from are emptied. The parts themselves stay in allSkinGameObjects, so
    // they are still hidden, and with nothing to pick from the count ends at zero instead of an
    // index being drawn from an empty list.
    vc->maleHairs.clear();
    vc->maleTopHeadAccessories.clear();
    vc->maleFaceAccessories.clear();
    vc->skins = {Skin(false, true)};
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        vc->SkinningRandomizer();
        EXPECT_EQ(CountShown(vc->allSkinGameObjects), 0);
    }
}

TEST_F(LooksTest, DrawsEachSkinAndAppliesItWhenCreated) {
    // The three skins can be told apart by what they show: only the second brings the female nose
    // and only the third the outfit.
    vc->skins = {Skin(false, false), Skin(true, false), Skin(false, false, {outfit})};
    std::vector<int> seen(3, 0);
    for (int seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        vc->SkinningRandomizer();
        ASSERT_GE(vc->randomID, 0);
        ASSERT_LT(vc->randomID, 3);
        ++seen[static_cast<size_t>(vc->randomID)];
        // Checked in both directions: the outfit must appear with the third skin and vanish again
        // when a later draw picks another.
        ASSERT_EQ(outfit->activeSelf(), vc->randomID == 2);
        ASSERT_EQ(vc->femaleNose->activeSelf(), vc->randomID == 1);
    }
    // Sixty draws over three skins give about 20 each; more than 8 leaves room for chance yet
    // fails if one skin is hardly ever picked.
    for (int n : seen) EXPECT_GT(n, 8);

    // Clears the index left by the loop, so that only the draw made in Awake can bring it back to
    // zero or above.
    vc->randomID = -1;
    Create();
    EXPECT_GE(vc->randomID, 0);
}

TEST_F(LooksTest, ABodyWithFewerSlotsStillWearsTheSkinInSlotThree) {
    // The body starts with one material, so the list has to grow to four before slot 3 can be set,
    // and what was in slot 0 must survive that.
    body->SetSharedMaterials({slots[0]});
    vc->skins = {Skin(false, false)};
    vc->SkinningRandomizer();
    const auto& mats = body->sharedMaterials();
    ASSERT_EQ(mats.size(), 4u);
    EXPECT_EQ(mats[0], slots[0]);
    EXPECT_EQ(mats[3], skinMat);
}

TEST_F(LooksTest, HandsWearTheSkinAndTheHeadADrawnFaceSharedByLikeHeads) {
    auto* hand = GameObject::Create("Hand", root->transform())->AddComponent<MeshRenderer>();
    hand->SetSharedMaterial(Material::Create("Old", Color::white()));
    // Renderers listed here take the skin material whole, unlike the body, where it goes into one
    // slot.
    vc->skinRenderers = {hand};
    GameObject* head = GameObject::Create("Head", root->transform());
    auto* headRenderer = head->AddComponent<MeshRenderer>();
    headRenderer->SetSharedMaterial(Material::Create("Old", Color::white()));
    auto* face = head->AddComponent<FaceSkinTextureSetter>();
    vc->face = face;
    vc->skins = {Skin(false, false)};
    vc->SkinningRandomizer();
    EXPECT_EQ(hand->sharedMaterial(), skinMat);
    ASSERT_TRUE(face->faceTexture);
    // The setter must put the texture on the head's own renderer, not just hold on to it.
    EXPECT_EQ(headRenderer->sharedMaterial()->mainTexture(), face->faceTexture);
    // The face is drawn over the skin tone: its back is the tone.
    const Color back =
        face->faceTexture->GetPixel(FacePainter::kWidth * 3 / 4, FacePainter::kHeight / 2);
    EXPECT_NEAR(back.r, skinMat->color().r, 0.01f);
    EXPECT_NEAR(back.g, skinMat->color().g, 0.01f);

    // The same face on the same tone is the same texture: a crowd shares its faces.
    const int before = FacePainter::CachedCount();
    for (int i = 0; i < 40; ++i) vc->SkinningRandomizer();
    const int added = FacePainter::CachedCount() - before;
    // One skin means one tone, so the forty redraws differ only in the face's style. They may add
    // at most one texture for each pairing of eyes and mouth, however many draws are made.
    EXPECT_LE(added,
              static_cast<int>(FaceStyle::Eyes::Count) * static_cast<int>(FaceStyle::Mouth::Count));
    // These compare pointers, not pixels: equal requests must return the very same texture. The
    // next check shows that the tone is part of what tells faces apart.
    EXPECT_EQ(FacePainter::Texture(FaceStyle{}, skinMat->color()),
              FacePainter::Texture(FaceStyle{}, skinMat->color()));
    EXPECT_NE(FacePainter::Texture(FaceStyle{}, skinMat->color()),
              FacePainter::Texture(FaceStyle{}, Color(0.3f, 0.2f, 0.1f)));
}

TEST_F(LooksTest, DesaturationGreysThroughTheAuthoredControllers) {
    auto* part = GameObject::Create("Part", root->transform())->AddComponent<MeshRenderer>();
    part->SetSharedMaterial(Material::Create("Part", Color::white()));
    auto* hsv = part->gameObject()->AddComponent<HSV_Controller>();
    hsv->targetS = 0.0f;
    hsv->targetV = 0.5f;
    auto* untouched = GameObject::Create("Other", root->transform())->AddComponent<MeshRenderer>();
    untouched->SetSharedMaterial(Material::Create("Other", Color::white()));
    // Wants zero saturation too, but is left out of the list below. It shows that Desaturation
    // goes by allHsvControllers and doesn't search the children.
    untouched->gameObject()->AddComponent<HSV_Controller>()->targetS = 0.0f;
    // There are no skins here, so waking the character draws no look; it only brings the
    // components to life before the grey-out.
    Create();
    vc->allHsvControllers = {hsv};
    vc->Desaturation();
    EXPECT_EQ(part->sharedMaterial()->GetFloat("_HSV_S"), 0.0f);
    EXPECT_EQ(part->sharedMaterial()->GetFloat("_HSV_V"), 0.5f);
    // Still at full saturation, as its controller was never asked to apply its target.
    EXPECT_EQ(untouched->sharedMaterial()->GetFloat("_HSV_S"), 1.0f);
}

struct ActiveCase {
    const char* name;
    std::vector<int> shown;  // which of three objects are shown
    // Destroys the first object once it is in the list, leaving an entry that refers to nothing.
    bool destroyFirst;
    bool expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// the raw bytes of the struct.
void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class ContainActiveTest : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(ContainActiveTest, TellsWhetherAnyIsShown) {
    const ActiveCase c = GetParam();
    World world;
    // Under a hidden parent: "shown" is the object's own state.
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    Objects objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("O" + std::to_string(i), parent->transform());
        go->SetActive(std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end());
        objects.emplace_back(go);
    }
    // Done after the list is filled, so the dead entry stays in it. With only object 0 shown the
    // answer turns to false; with 0 and 1 shown the search must step over the dead entry and still
    // find 1.
    if (c.destroyFirst) DestroyImmediate(objects[0].get());
    EXPECT_EQ(VictimCustomization::GameObjectArrayContainActive(objects), c.expected);
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores; a new case needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainActiveTest,
    ::testing::Values(ActiveCase{"none", {}, false, false}, ActiveCase{"first", {0}, false, true},
                      ActiveCase{"last", {2}, false, true},
                      ActiveCase{"shownButDestroyed", {0}, true, false},
                      ActiveCase{"destroyedAndOtherShown", {0, 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainActive, AnEmptyListHasNothingShown) {
    EXPECT_FALSE(VictimCustomization::GameObjectArrayContainActive({}));
}

}  // namespace

namespace {

TEST(FacePainter, KeepsOnlyAFewFacesThatNoHeadWears) {
    using namespace Engine;
    // Holding the shared pointers is what marks these textures as worn; the others lose their last
    // outside owner at the end of each pass.
    std::vector<std::shared_ptr<Texture2D>> worn;
    // Every face in many tones, each dropped at once but the first few, as heads come and go.
    int made = 0;
    // Red runs from 0.2 to 0.75 in steps of 0.05, so each of the twelve tones asks for a fresh set
    // of faces.
    for (int tone = 0; tone < 12; ++tone)
        for (int e = 0; e < static_cast<int>(FaceStyle::Eyes::Count); ++e)
            for (int m = 0; m < static_cast<int>(FaceStyle::Mouth::Count); ++m) {
                FaceStyle s{static_cast<FaceStyle::Eyes>(e), static_cast<FaceStyle::Mouth>(m),
                            false};
                auto tex = FacePainter::Texture(s, Color(0.2f + 0.05f * tone, 0.3f, 0.4f));
                if (made++ < 5) worn.push_back(tex);
                // Checked after each request, not just at the end. The one above the limit leaves
                // room for the newest texture, which tex still holds at this point.
                ASSERT_LE(FacePainter::CachedCount(),
                          static_cast<int>(FacePainter::kMaxCached) + 1);
            }
    // The worn ones were kept: asking again gives the same texture.
    FaceStyle first{FaceStyle::Eyes::Round, FaceStyle::Mouth::Smile, false};
    // This must ask for the first face the loops made: tone 0 gives red 0.2, and Round and Smile
    // have to be the zero values of their enums. Reordering either enum would make it a different
    // face from worn.front().
    EXPECT_EQ(FacePainter::Texture(first, Color(0.2f, 0.3f, 0.4f)), worn.front());
}

}  // namespace
