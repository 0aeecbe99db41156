/*
 * Checks when pixel writes reach the uploaded copy of a texture and which accesses are refused.
 * GetPixel shows the written state and UploadedPixel the state at the last Apply, so comparing
 * them separates the two copies.
 */
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace {

using engine::Color32;
using engine::Texture2D;

TEST(Texture2DTest, ApplyUploadsWhatWasWrittenAndMayDropTheProcessorCopy) {
    Texture2D texture(3, 2, "Probe");
    const Color32 red{255, 0, 0, 255};
    texture.SetPixel(2, 1, red);
    EXPECT_EQ(texture.GetPixel(2, 1), red);
    EXPECT_EQ(texture.GetPixel(0, 0), Color32{});
    EXPECT_TRUE(texture.UploadedPixels().empty());

    texture.Apply();
    texture.SetPixel(0, 0, red);  // still readable: the upload is the earlier state
    EXPECT_EQ(texture.UploadedPixel(0, 0), Color32{});
    // Passing true uploads once more and then gives up the written copy, which is why reading,
    // writing and another Apply all throw below.
    texture.Apply(true);

    EXPECT_FALSE(texture.IsReadable());
    EXPECT_EQ(texture.UploadedPixel(0, 0), red);
    EXPECT_EQ(texture.UploadedPixel(2, 1), red);
    EXPECT_EQ(texture.UploadedPixels().size(), 6u);
    EXPECT_THROW(texture.GetPixel(0, 0), std::logic_error);
    EXPECT_THROW(texture.SetPixel(0, 0, red), std::logic_error);
    EXPECT_THROW(texture.Apply(), std::logic_error);
}

TEST(Texture2DTest, PixelsOutsideAreRefused) {
    Texture2D texture(2, 2);
    for (const auto& [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        EXPECT_THROW(texture.SetPixel(x, y, {}), std::out_of_range) << x << ", " << y;
        EXPECT_THROW(texture.GetPixel(x, y), std::out_of_range) << x << ", " << y;
    }
    // Nothing has been applied yet, so even a pixel inside the 2 by 2 size has no uploaded value
    // to return.
    EXPECT_THROW(texture.UploadedPixel(0, 0), std::logic_error);
}

}  // namespace
