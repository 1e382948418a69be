// Contact sheet of our pictures: every SVG under a folder, each fitted into a cell over a
// checkerboard (so transparency shows), written as one PNG. The cell order is printed so a
// picture on the sheet can be traced back to its file.
//
//   artpreview <folder> <out.png> [cell size in px, default 256] [columns, default 6]
//   artpreview --mock <content/pictures> <out.png> [category, default Bird]
// The second form lays out a rough game screen (background, header, grid with selected and
// tinted found tiles, word panel) to judge how the pictures read together.
#include "Raster.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void FillChecker(artpreview::Image& sheet) {
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      std::uint8_t* p = sheet.Pixel(x, y);
      p[0] = p[1] = p[2] = dark ? 150 : 205;
      p[3] = 255;
    }
  }
}

// A magenta cross marks a cell whose picture failed to load, so a broken file cannot hide.
void MarkBroken(artpreview::Image& sheet, int x0, int y0, int cell) {
  for (int i = 0; i < cell; ++i) {
    for (int t = -2; t <= 2; ++t) {
      for (int yy : {i, cell - 1 - i}) {
        const int x = x0 + i + t;
        if (x < x0 || x >= x0 + cell) continue;
        std::uint8_t* p = sheet.Pixel(x, y0 + yy);
        p[0] = 255;
        p[1] = 0;
        p[2] = 255;
        p[3] = 255;
      }
    }
  }
}

// Multiplies colour by a tint, as the game does for found tiles.
artpreview::Image Tinted(artpreview::Image image, std::uint32_t rgb) {
  const int tint[3] = {static_cast<int>(rgb >> 16) & 0xFF, static_cast<int>(rgb >> 8) & 0xFF,
                       static_cast<int>(rgb) & 0xFF};
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      image.rgba[i + c] = static_cast<std::uint8_t>(image.rgba[i + c] * tint[c] / 255);
    }
  }
  return image;
}

int Mock(const std::filesystem::path& pictures, const char* out, const std::string& category) {
  auto load = [&](const std::string& name) {
    auto image = artpreview::LoadPicture(pictures / name);
    if (!image) std::fprintf(stderr, "cannot load %s\n", name.c_str());
    return image.value_or(artpreview::Image{});
  };
  artpreview::Image screen = load("backgrounds/" + category + ".svg");
  if (screen.width == 0) return 1;
  artpreview::Composite(screen, load("ui/header.svg"), 0, 0);
  const auto round = artpreview::FitInto(load("ui/button_round.svg"), 130, 130);
  artpreview::Composite(screen, round, 40, 25);
  artpreview::Composite(screen, artpreview::FitInto(load("ui/icon_pause.svg"), 80, 80), 65, 45);
  artpreview::Composite(screen, load("ui/bar_back.svg"), 250, 60);
  auto fill = load("ui/bar_fill.svg");
  fill.width = fill.width * 6 / 10;  // cropped from the right, as a 60 % bar
  artpreview::Image cropped;
  cropped.width = fill.width;
  cropped.height = fill.height;
  for (int y = 0; y < fill.height; ++y) {
    const std::uint8_t* row = fill.rgba.data() + static_cast<size_t>(y) * 700 * 4;
    cropped.rgba.insert(cropped.rgba.end(), row, row + cropped.width * 4);
  }
  artpreview::Composite(screen, cropped, 250, 60);

  const auto normal = load("tiles/normal.svg");
  const auto selected = load("tiles/selected.svg");
  const auto found = load("tiles/found.svg");
  const std::uint32_t tints[7] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7};
  const int cols = 7, rows = 8, size = 140, x0 = (1080 - cols * size) / 2, y0 = 260;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const artpreview::Image* tile = &normal;
      artpreview::Image tinted;
      if (r == 2 && c > 0 && c < 6) tile = &selected;
      if (r >= 4 && r - 4 + c < 7 && c < 4 && r < 8) {
        tinted = Tinted(found, tints[(r - 4 + c) % 7]);
        tile = &tinted;
      }
      if (r == 0) {
        tinted = Tinted(found, tints[c]);
        tile = &tinted;
      }
      artpreview::Composite(screen, *tile, x0 + c * size, y0 + r * size);
    }
  }
  artpreview::Composite(screen, load("ui/word_panel.svg"), 40, 1430);
  const bool saved = artpreview::SavePng(screen, out);
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--mock") {
    SDL_Init(0);
    const int rc = Mock(argv[2], argv[3], argc > 4 ? argv[4] : "Bird");
    SDL_Quit();
    return rc;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder> <out.png> [cell] [columns]\n", argv[0]);
    return 2;
  }
  const int cell = argc > 3 ? std::max(32, std::atoi(argv[3])) : 256;
  const int columns = argc > 4 ? std::max(1, std::atoi(argv[4])) : 6;
  const int gap = 8;
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  const auto files = artpreview::FindPictures(argv[1]);
  if (files.empty()) {
    std::fprintf(stderr, "no .svg files under %s\n", argv[1]);
    return 1;
  }
  const int rows = static_cast<int>((files.size() + columns - 1) / columns);
  artpreview::Image sheet;
  sheet.width = columns * (cell + gap) + gap;
  sheet.height = rows * (cell + gap) + gap;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  FillChecker(sheet);

  int broken = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const int x0 = gap + static_cast<int>(i % columns) * (cell + gap);
    const int y0 = gap + static_cast<int>(i / columns) * (cell + gap);
    std::string error;
    const auto picture = artpreview::LoadPicture(files[i], &error);
    if (!picture) {
      ++broken;
      MarkBroken(sheet, x0, y0, cell);
      std::printf("%3zu  %s  BROKEN: %s\n", i, files[i].string().c_str(), error.c_str());
      continue;
    }
    const auto fitted = artpreview::FitInto(*picture, cell, cell);
    artpreview::Composite(sheet, fitted, x0 + (cell - fitted.width) / 2, y0 + (cell - fitted.height) / 2);
    const auto cover = artpreview::Measure(*picture);
    std::printf("%3zu  %s  %dx%d  covered %.0f%%  luma %.2f\n", i, files[i].string().c_str(), picture->width,
                picture->height, cover.opaqueShare * 100, cover.meanLuminance);
  }
  const bool saved = artpreview::SavePng(sheet, argv[2]);
  if (!saved) std::fprintf(stderr, "could not write %s: %s\n", argv[2], SDL_GetError());
  SDL_Quit();
  return saved && broken == 0 ? 0 : 1;
}
