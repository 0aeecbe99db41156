#pragma once
// A texture written pixel by pixel on the processor and uploaded with Apply. Apply may also drop the
// processor copy, after which reading or writing pixels is refused; what the last Apply uploaded stays
// inspectable, since that is what a draw samples.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

class Texture2D final : public Texture {
public:
    // 32-bit colour pixels, all clear; one level, no mip chain.
    Texture2D(int width, int height, std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    int MipmapCount() const { return 1; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Row y counts from the bottom. Throws std::logic_error once unreadable, std::out_of_range outside.
    void SetPixel(int x, int y, Color32 color);
    Color32 GetPixel(int x, int y) const;
    bool IsReadable() const { return readable_; }

    // Uploads the pixels; with makeNoLongerReadable the processor copy goes. Throws once unreadable.
    void Apply(bool makeNoLongerReadable = false);
    // Row by row from the bottom; empty before the first Apply.
    const std::vector<Color32>& UploadedPixels() const { return uploaded_; }
    Color32 UploadedPixel(int x, int y) const;

private:
    std::size_t IndexOf(int x, int y) const;
    void RequireReadable() const;

    int width_;
    int height_;
    bool readable_ = true;
    std::vector<Color32> pixels_;
    std::vector<Color32> uploaded_;
};

using Texture2DHandle = std::shared_ptr<const Texture2D>;

}  // namespace engine
