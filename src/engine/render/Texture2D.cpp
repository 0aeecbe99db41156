/*
 * Keeps two pixel buffers, a writable one and the last uploaded one, with Apply copying the first
 * to the second.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Sizes below 1 become 1, so a texture has at least one pixel and an empty uploaded_ can only mean
// Apply has not run.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    RequireReadable();
    pixels_[IndexOf(x, y)] = color;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return pixels_[IndexOf(x, y)];
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    // Refusing a dropped texture here keeps its emptied pixels_ from overwriting the uploaded
    // copy.
    RequireReadable();
    uploaded_ = pixels_;
    if (!makeNoLongerReadable) return;
    readable_ = false;
    pixels_ = {};
}

Color32 Texture2D::UploadedPixel(int x, int y) const {
    if (uploaded_.empty()) throw std::logic_error("Texture '" + Name() + "' has not been uploaded.");
    return uploaded_[IndexOf(x, y)];
}

std::size_t Texture2D::IndexOf(int x, int y) const {
    // Without this check x = 4 in a 4-wide texture would land on the next row's first pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Pixel outside texture '" + Name() + "'.");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

void Texture2D::RequireReadable() const {
    if (!readable_) throw std::logic_error("Texture '" + Name() + "' is not readable.");
}

}  // namespace engine
