#pragma once

namespace engine {

// Pixel layouts of render targets and textures; headless buffers hold 8 bits per channel.
enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

}  // namespace engine
