/*
 * Turns a picture path and an optional glyph into a shared Sprite, reading the file only to learn
 * the picture's size. LoadAsset and FromInline both end in Get, which asks the Assets cache first,
 * then passes the file's bytes to ReadPictureSize. A bad path fails the load through ctx, whereas
 * an unreadable picture gives a placeholder and the load goes on.
 */
#include "platform/assets/Sprite.h"

#include <cstdlib>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace {
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
  size_t at = 0;
  while ((at = tag.find(name + "=", at)) != std::string::npos) {
    // A whole attribute name, not the tail of another ("stroke-width").
    if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
      // Moves past this match and keeps looking, since the real attribute may follow later in the
      // tag.
      at += name.size();
      continue;
    }
    size_t q = at + name.size() + 1;
    if (q >= tag.size()) return false;
    char quote = tag[q];
    size_t end = tag.find(quote, q + 1);
    if (end == std::string::npos) return false;
    value = tag.substr(q + 1, end - q - 1);
    return true;
  }
  return false;
}
}  // namespace

bool ReadPictureSize(const std::string& bytes, bool svg, Vector2& size) {
  if (!svg) {
    // Width and height are four bytes each at offsets 16 and 20, so 24 bytes are the least that
    // can be read.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    // PNG stores numbers with the high byte first: 00 00 01 2C gives 300. The unsigned char cast
    // keeps bytes above 127 from turning negative.
    auto be = [&](size_t i) {
      return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 24) |
             (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 16) |
             (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2])) << 8) |
             static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3]));
    };
    size = {static_cast<float>(be(16)), static_cast<float>(be(20))};
    return size.x > 0 && size.y > 0;
  }
  size_t open = bytes.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = bytes.find('>', open);
  std::string tag = bytes.substr(open, close == std::string::npos ? std::string::npos : close - open);
  std::string w, h, box;
  if (Attribute(tag, "width", w) && Attribute(tag, "height", h)) {
    // strtof stops at the first character that is not part of a number, so "120px" gives 120. A
    // zero or unreadable value falls through to viewBox.
    size = {std::strtof(w.c_str(), nullptr), std::strtof(h.c_str(), nullptr)};
    if (size.x > 0 && size.y > 0) return true;
  }
  if (Attribute(tag, "viewBox", box)) {
    float v[4] = {0, 0, 0, 0};
    char* p = box.data();
    // Takes spaces or commas as separators: "0 0 200 150" and "0,0,200,150" both give 200 x 150
    // from the last two numbers.
    for (float& f : v) f = std::strtof(p, &p), p += (*p == ',');
    size = {v[2], v[3]};
    return size.x > 0 && size.y > 0;
  }
  return false;
}

std::shared_ptr<Sprite> Sprite::Get(const std::string& picture, const std::string& glyph, LoadContext& ctx) {
  // The glyph is part of the key, so "pictures/a.svg" and "pictures/a.svg#A" are separate sprites.
  std::string key = glyph.empty() ? picture : picture + "#" + glyph;
  if (auto found = Assets::Find(typeid(Sprite), key)) return std::static_pointer_cast<Sprite>(found);
  if (picture.find("..") != std::string::npos || picture.empty() || picture[0] == '/') {
    ctx.Fail("picture path \"" + picture + "\" must stay inside the content folder");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->picture = picture;
  sprite->glyph = glyph;
  // A picture already found bad (under another glyph) is not read or reported again.
  auto bare = glyph.empty() ? nullptr : std::static_pointer_cast<Sprite>(Assets::Find(typeid(Sprite), picture));
  std::string why;
  // "known" still makes this sprite a placeholder below, but skips the log line.
  if (bare && bare->placeholder) {
    why = "known";
  } else if (auto bytes = Storage::ReadText(Storage::ContentPath(picture), &why); !bytes) {
    why = "cannot be read (" + why + ")";
  } else if (bool svg = picture.size() > 4 && picture.compare(picture.size() - 4, 4, ".svg") == 0;
             !ReadPictureSize(*bytes, svg, sprite->pixelSize)) {
    why = "has no readable size";
  }
  if (!why.empty()) {
    if (why != "known") {
      Log::Error((ctx.file.empty() ? "" : ctx.file + ": ") + "picture \"" + picture + "\" " + why +
                 "; a placeholder is drawn instead");
      // Stored under the bare path, where a request for the same picture with another glyph will
      // look.
      auto mark = std::make_shared<Sprite>();
      mark->picture = picture;
      mark->placeholder = true;
      mark->pixelSize = {100, 100};
      Assets::Remember(typeid(Sprite), picture, mark, mark.get());
    }
    sprite->placeholder = true;
    sprite->pixelSize = {100, 100};
  }
  // Placeholders are remembered too, so asking again for the same key does not reread the file.
  Assets::Remember(typeid(Sprite), key, sprite, sprite.get());
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, LoadContext& ctx) { return Get(path, "", ctx); }

std::shared_ptr<Sprite> Sprite::FromInline(const json& v, LoadContext& ctx) {
  if (!v.contains("picture") || !v["picture"].is_string()) {
    ctx.Fail("a sprite needs a \"picture\"");
    return nullptr;
  }
  std::string glyph;
  if (v.contains("glyph")) {
    if (!v["glyph"].is_string()) {
      ctx.Fail("a sprite's \"glyph\" must be a string");
      return nullptr;
    }
    glyph = v["glyph"].get<std::string>();
  }
  return Get(v["picture"].get<std::string>(), glyph, ctx);
}
