// SDL_image does the rasterising; everything after the load works on plain buffers so that the
// measuring and compositing stay independent of SDL surface formats.
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace artpreview {

std::optional<Image> LoadPicture(const std::filesystem::path& file, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    if (error != nullptr) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return std::nullopt;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4, image.Pixel(0, y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<ViewBox> ReadViewBox(const std::string& svgText) {
  // Only the root element counts; a nested <svg> would be ignored by nanosvg anyway.
  const auto open = svgText.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const auto close = svgText.find('>', open);
  const std::string root = svgText.substr(open, close - open);
  static const std::regex attribute(R"re(viewBox\s*=\s*"([^"]*)")re");
  std::smatch match;
  if (!std::regex_search(root, match, attribute)) return std::nullopt;
  std::string numbers = match[1].str();
  std::replace(numbers.begin(), numbers.end(), ',', ' ');
  std::istringstream in(numbers);
  ViewBox box;
  if (!(in >> box.minX >> box.minY >> box.width >> box.height)) return std::nullopt;
  if (box.width <= 0 || box.height <= 0) return std::nullopt;
  return box;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> FindPictures(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

Coverage Measure(const Image& image) {
  Coverage c;
  const size_t count = static_cast<size_t>(image.width) * image.height;
  if (count == 0) return c;
  double alphaSum = 0, r = 0, g = 0, b = 0;
  size_t opaque = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    const double a = p[3] / 255.0;
    if (p[3] > 0) ++opaque;
    alphaSum += a;
    r += a * p[0] / 255.0;
    g += a * p[1] / 255.0;
    b += a * p[2] / 255.0;
  }
  c.opaqueShare = static_cast<double>(opaque) / count;
  if (alphaSum > 0) {
    c.meanR = r / alphaSum;
    c.meanG = g / alphaSum;
    c.meanB = b / alphaSum;
    c.meanLuminance = 0.2126 * c.meanR + 0.7152 * c.meanG + 0.0722 * c.meanB;
  }
  return c;
}

Image FitInto(const Image& source, int maxW, int maxH) {
  Image out;
  if (source.width == 0 || source.height == 0 || maxW <= 0 || maxH <= 0) return out;
  const double scale = std::min(static_cast<double>(maxW) / source.width, static_cast<double>(maxH) / source.height);
  out.width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
  out.height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  // Averaging premultiplied colour keeps transparent pixels from darkening soft edges.
  for (int y = 0; y < out.height; ++y) {
    const int sy0 = std::min(source.height - 1, static_cast<int>(y / scale));
    const int sy1 = std::max(sy0 + 1, std::min(source.height, static_cast<int>((y + 1) / scale)));
    for (int x = 0; x < out.width; ++x) {
      const int sx0 = std::min(source.width - 1, static_cast<int>(x / scale));
      const int sx1 = std::max(sx0 + 1, std::min(source.width, static_cast<int>((x + 1) / scale)));
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
          const std::uint8_t* p = source.Pixel(sx, sy);
          const double pa = p[3];
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      }
      const double n = static_cast<double>(sy1 - sy0) * (sx1 - sx0);
      std::uint8_t* q = out.Pixel(x, y);
      if (a > 0) {
        q[0] = static_cast<std::uint8_t>(std::lround(r / a));
        q[1] = static_cast<std::uint8_t>(std::lround(g / a));
        q[2] = static_cast<std::uint8_t>(std::lround(b / a));
      }
      q[3] = static_cast<std::uint8_t>(std::lround(a / n));
    }
  }
  return out;
}

void Composite(Image& base, const Image& top, int x, int y) {
  for (int ty = 0; ty < top.height; ++ty) {
    const int by = y + ty;
    if (by < 0 || by >= base.height) continue;
    for (int tx = 0; tx < top.width; ++tx) {
      const int bx = x + tx;
      if (bx < 0 || bx >= base.width) continue;
      const std::uint8_t* s = top.Pixel(tx, ty);
      std::uint8_t* d = base.Pixel(bx, by);
      const double sa = s[3] / 255.0;
      const double da = d[3] / 255.0;
      const double oa = sa + da * (1 - sa);
      if (oa <= 0) continue;
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
      }
      d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
  }
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  SDL_LockSurface(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::copy(image.Pixel(0, y), image.Pixel(0, y) + image.width * 4, row);
  }
  SDL_UnlockSurface(surface);
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace artpreview
