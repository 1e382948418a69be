// Contact sheet of our pictures: every SVG under a folder, each fitted into a cell over a
// checkerboard (so transparency shows), written as one PNG. The cell order is printed so a
// picture on the sheet can be traced back to its file.
//
//   artpreview <folder> <out.png> [cell size in px, default 256] [columns, default 6]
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
                p[0] = 255; p[1] = 0; p[2] = 255; p[3] = 255;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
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
        artpreview::Composite(sheet, fitted, x0 + (cell - fitted.width) / 2,
                              y0 + (cell - fitted.height) / 2);
        const auto cover = artpreview::Measure(*picture);
        std::printf("%3zu  %s  %dx%d  covered %.0f%%  luma %.2f\n", i, files[i].string().c_str(),
                    picture->width, picture->height, cover.opaqueShare * 100,
                    cover.meanLuminance);
    }
    const bool saved = artpreview::SavePng(sheet, argv[2]);
    if (!saved) std::fprintf(stderr, "could not write %s: %s\n", argv[2], SDL_GetError());
    SDL_Quit();
    return saved && broken == 0 ? 0 : 1;
}
