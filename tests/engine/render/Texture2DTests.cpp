/*
 * Checks when a Texture2D holds its pixels on the CPU and what a read gives once they are dropped.
 * A lazy texture runs its fill callback at the first read, and PixelsUploaded discards the copy
 * unless the texture is readable. A later read runs the callback again, or gives zeros where there
 * is none.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace {

using namespace Engine;

TEST(Texture2DTest, ALazyTextureIsFilledOnceWhenItsPixelsAreFirstNeeded) {
    int fills = 0;
    auto t = Texture2D::Lazy(4, 2, TextureFormat::RGBA32, [&](Texture2D& self) {
        ++fills;
        self.SetPixel(1, 1, Color::red());  // writing inside the fill does not fill again
    });
    EXPECT_EQ(t->width(), 4);
    EXPECT_FALSE(t->hasPixels());
    EXPECT_TRUE(t->canRemakePixels());
    EXPECT_EQ(fills, 0) << "made with the texture";
    EXPECT_EQ(t->GetPixel(1, 1), Color::red());
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 0, 0));
    // 4 x 2 pixels of 4 bytes, 32 in all.
    EXPECT_EQ(t->pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(fills, 1);
}

// What a backend's upload leaves on the CPU, by kind of texture.
TEST(Texture2DTest, AnUploadDropsTheCpuCopyOfTexturesThatAreNotReadable) {
    struct Case {
        const char* name;
        bool lazy, readable;
        bool keptAfterUpload;
        Color readAfterUpload;  // at (0, 0)
    };
    const Case cases[] = {
        {"readable", false, true, true, Color::green()},
        {"lazy, not readable", true, false, false, Color::green()},  // made again on reading
        {"plain, not readable", false, false, false, Color(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        int fills = 0;
        std::shared_ptr<Texture2D> t =
            c.lazy ? Texture2D::Lazy(2, 2, TextureFormat::RGBA32,
                                     [&](Texture2D& self) {
                                         ++fills;
                                         self.SetPixel(0, 0, Color::green());
                                     })
                   : std::make_shared<Texture2D>(2, 2);
        if (!c.lazy) t->SetPixel(0, 0, Color::green());
        // Has to be set before PixelsUploaded, which decides by it whether to keep the copy.
        t->readable = c.readable;
        t->pixels();  // the backend reads them to upload
        t->PixelsUploaded();
        EXPECT_EQ(t->hasPixels(), c.keptAfterUpload) << c.name;
        EXPECT_EQ(t->GetPixel(0, 0), c.readAfterUpload) << c.name;
        if (c.lazy) {
            // One fill for the upload and one for GetPixel after the drop; hasPixels in between
            // must not cause another.
            EXPECT_EQ(fills, 2) << c.name;
        }
    }
}

TEST(Texture2DTest, ACoverageTextureMadeLazilyReadsAsWhiteWithItsAlpha) {
    auto t =
        Texture2D::Lazy(3, 1, TextureFormat::R8, [](Texture2D& self) { self.pixels()[2] = 255; });
    // The single stored byte becomes the alpha, 255 giving 1 and 0 giving 0, while the colour
    // stays white.
    EXPECT_EQ(t->GetPixel(2, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 1, 1, 0));
    EXPECT_EQ(t->pixels().size(), 3u);
}

}  // namespace
