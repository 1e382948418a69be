// Loads our SVG pictures the way the game does (SDL_image's built-in nanosvg) into plain RGBA
// pixel buffers, and measures them. Shared by the contact-sheet tool and the picture tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace artpreview {

// Straight (non-premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct ViewBox {
  double minX = 0, minY = 0, width = 0, height = 0;
};

// Rasterises an SVG file at its own width/height through IMG_Load. Empty when SDL_image refuses
// it; `error` then holds SDL's message.
std::optional<Image> LoadPicture(const std::filesystem::path& file, std::string* error = nullptr);

// The viewBox attribute of the root <svg> element; empty when missing or malformed.
std::optional<ViewBox> ReadViewBox(const std::string& svgText);

// Whole-file read; empty string when the file cannot be opened.
std::string ReadText(const std::filesystem::path& file);

// Every .svg below `root`, sorted by path so sheets and test output keep a stable order.
std::vector<std::filesystem::path> FindPictures(const std::filesystem::path& root);

struct Coverage {
  double opaqueShare = 0;                  // share of pixels with alpha > 0
  double meanLuminance = 0;                // alpha-weighted mean of Rec. 709 luma, 0..1; 0 when fully clear
  double meanR = 0, meanG = 0, meanB = 0;  // alpha-weighted mean colour, 0..1
};
Coverage Measure(const Image& image);

// Box-filtered resize that keeps the aspect ratio and fits inside maxW x maxH.
Image FitInto(const Image& source, int maxW, int maxH);

// Draws `top` over `base` at (x, y) with straight-alpha "over"; parts outside are clipped.
void Composite(Image& base, const Image& top, int x, int y);

// Writes the image as PNG through IMG_SavePNG; false on failure.
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace artpreview
