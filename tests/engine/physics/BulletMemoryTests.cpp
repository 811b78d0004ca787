// Bullet's blocks come from the engine's pool: freed small blocks are handed out again, so
// objects starting and stopping to move (tree nodes moving between Bullet's sets) take nothing
// new from the system heap once the pool has grown to fit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/physics/BulletMemory.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

TEST(BulletMemory, FreedBlocksAreHandedOutAgainAlignedAndApart) {
    BulletMemory::Install();
    const std::size_t sizes[] = {1, 16, 17, 79, 128, 200, 256, 257, 4096};
    std::vector<void*> blocks;
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = BulletMemory::SystemAllocations();
        blocks.clear();
        for (int k = 0; k < 50; ++k)
            for (std::size_t n : sizes) {
                void* p = BulletMemory::Allocate(n);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
                std::memset(p, static_cast<int>(blocks.size() & 0xff), n);
                blocks.push_back(p);
            }
        // Each block still holds its own fill: none overlaps another.
        for (size_t i = 0; i < blocks.size(); ++i) {
            const std::size_t n = sizes[i % std::size(sizes)];
            const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
            EXPECT_EQ(bytes[0], i & 0xff);
            EXPECT_EQ(bytes[n - 1], i & 0xff);
        }
        for (void* p : blocks) BulletMemory::Free(p);
        // The second round reuses every small block; only the large ones go to the heap.
        if (round == 1) {
            EXPECT_EQ(BulletMemory::SystemAllocations() - before, 2u * 50u);
        }
    }
    // A block from the plain heap (taken before the pool was installed) goes back to it.
    BulletMemory::Free(std::malloc(40));
    void* again = BulletMemory::Allocate(40);
    BulletMemory::Free(again);
    EXPECT_EQ(BulletMemory::Allocate(40), again);
}

class BulletMemoryWorld : public PhysicsFixture {};

TEST_F(BulletMemoryWorld, BodiesStartingAndStoppingTakeNothingNewFromTheHeap) {
    Ground();
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < 40; ++i) {
        Rigidbody* rb =
            Ball("Mover",
                 {static_cast<float>(i % 8) * 1.5f, 0.5f, static_cast<float>(i / 8) * 1.5f}, 0.3f);
        rb->SetIsKinematic(true);
        movers.push_back(rb);
    }
    world.Step();
    ASSERT_GT(BulletMemory::SystemAllocations(), 0u);  // Bullet allocates through the pool
    // Half of them move for a few steps, then all rest, over and over.
    auto cycle = [&](int c) {
        for (int s = 0; s < 6; ++s) {
            for (size_t i = (c % 2); i < movers.size(); i += 2)
                if (s < 3) movers[i]->transform()->Translate({0, 0.01f, 0});
            world.Step();
        }
    };
    for (int c = 0; c < 4; ++c) cycle(c);
    const std::size_t warm = BulletMemory::SystemAllocations();
    for (int c = 4; c < 40; ++c) cycle(c);
    EXPECT_EQ(BulletMemory::SystemAllocations(), warm);
}

}  // namespace
}  // namespace PhysicsTest
