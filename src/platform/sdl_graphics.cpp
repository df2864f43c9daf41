/*
 * Carries out the game's drawing calls on an SDL renderer: pictures, rotated and textured
 * polygons, plain shapes and text. loadFile reads only a picture's header, and SdlTexture decodes
 * it on first draw. A blend mode with its parameter and a per-channel brightness are kept as
 * state. prepare, setShapeColor and drawString apply that state to each draw, because textures and
 * the renderer are shared by every caller. Text is rendered once per font, colour and string, then
 * kept in a least-recently-used cache of SDL textures.
 */
#include "platform/sdl_graphics.h"

#include "platform/files.h"
#include "platform/font_faces.h"
#include "platform/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

namespace {

// When the cache holds this many rendered strings, the least recently used one is destroyed before
// another is added.
constexpr size_t kTextCacheLimit = 512;

// A picture is decoded when it is first drawn, not when it is loaded: the
// game loads every picture a screen might show when the screen is made, and
// most are never shown in a session. Until then only its size is known.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Renderer* renderer, std::string gamePath, int w, int h)
        : Texture(w, h), renderer_(renderer), gamePath_(std::move(gamePath)) {}
    ~SdlTexture() override {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    // Null when the picture cannot be decoded; it is then not tried again.
    SDL_Texture* get() {
        if (!texture_ && !failed_) {
            texture_ = decode();
            failed_ = texture_ == nullptr;
        }
        return texture_;
    }

private:
    // Both intermediate surfaces are freed on every path. Linear scaling smooths the picture when
    // drawRotatedPivot scales or turns it.
    SDL_Texture* decode() const {
        SDL_Surface* loaded = loadPictureFile(gamePath_);
        if (!loaded) return nullptr;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    SDL_Renderer* renderer_;
    std::string gamePath_;
    SDL_Texture* texture_ = nullptr;
    bool failed_ = false;
};

// body and edge are two opens of the same file at the same size; edge is outlined by one pixel and
// is null for fonts without an edge. antialiased picks Blended over Solid rendering. Both fonts
// are closed here.
class SdlFont final : public FontFace {
public:
    SdlFont(TTF_Font* body, TTF_Font* edge, bool antialiased) : body_(body), edge_(edge), antialiased_(antialiased) {}
    ~SdlFont() override {
        if (body_) TTF_CloseFont(body_);
        if (edge_) TTF_CloseFont(edge_);
    }
    TTF_Font* body() const { return body_; }
    TTF_Font* edge() const { return edge_; }
    bool antialiased() const { return antialiased_; }

private:
    TTF_Font* body_;
    TTF_Font* edge_;
    bool antialiased_;
};

// Color holds 0xRRGGBB: 0x336699 gives r 0x33, g 0x66, b 0x99. The top byte is dropped, and alpha
// is always opaque.
SDL_Color toSdl(Color c) {
    return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255};
}

// An empty Image gives null. Otherwise the texture is cast to SdlTexture, the type loadFile makes,
// and decoded on first use.
SDL_Texture* native(const Image& img) { return img ? static_cast<SdlTexture*>(img.texture())->get() : nullptr; }

// SDL's rotating copy takes degrees; pi / 2 gives 90.
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

} // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, TextCodec& codec) : renderer_(renderer), codec_(codec) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Only the cached text textures are owned here; picture textures are destroyed by their
// SdlTexture.
SdlGraphics::~SdlGraphics() {
    for (auto& [key, text] : textCache_) SDL_DestroyTexture(text.texture);
}

Image SdlGraphics::loadFile(std::string_view gamePath) {
    // Only the header is read, so the picture's size is known without decoding it; an unreadable
    // file gives an empty Image.
    std::optional<CheckedPicture> picture = readPictureFile(gamePath);
    if (!picture) return {};
    int w = picture->header.width, h = picture->header.height;
    return Image(std::make_shared<SdlTexture>(renderer_, std::string(gamePath), w, h), 0, 0, w, h);
}

void SdlGraphics::clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The draw blend mode is saved and restored around the clear, so later shapes keep the mode
    // setShapeColor chose.
    SDL_BlendMode saved;
    SDL_GetRenderDrawBlendMode(renderer_, &saved);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, saved);
}

// Texture modes stay set on the texture and are shared by every Image cut from it, so they are set
// again on each draw. None copies opaquely unless transparent asks for the picture's own alpha.
// Alpha blends at blendParam_, so setBlend(Alpha, 128) draws at half opacity. Add adds the
// colours, scaled by blendParam_. Brightness is applied as a colour modulation.
SDL_Texture* SdlGraphics::prepare(const Image& img, bool transparent) {
    SDL_Texture* t = native(img);
    if (!t) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;
    switch (blend_) {
    case BlendMode::None:
        mode = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        break;
    case BlendMode::Alpha:
        alpha = static_cast<Uint8>(blendParam_);
        break;
    case BlendMode::Add:
        mode = SDL_BLENDMODE_ADD;
        alpha = static_cast<Uint8>(blendParam_);
        break;
    }
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_), static_cast<Uint8>(brightB_));
    return t;
}

void SdlGraphics::draw(const Image& img, int x, int y, bool transparent) {
    SDL_Texture* t = prepare(img, transparent);
    if (!t) return;
    // The image's own sub-rectangle of the texture, drawn at 1:1.
    SDL_Rect src{img.srcX(), img.srcY(), img.width(), img.height()};
    SDL_Rect dst{x, y, img.width(), img.height()};
    SDL_RenderCopy(renderer_, t, &src, &dst);
}

void SdlGraphics::drawRotated(const Image& img, float cx, float cy, double scale, double angle, bool transparent) {
    // The pivot is the image's centre, so (cx, cy) is where the centre lands.
    drawRotatedPivot(img, cx, cy, img.width() / 2.0f, img.height() / 2.0f, scale, angle, transparent);
}

void SdlGraphics::drawRotatedPivot(const Image& img, float x, float y, float px, float py, double scale, double angle,
                                   bool transparent) {
    SDL_Texture* t = prepare(img, transparent);
    if (!t) return;
    SDL_Rect src{img.srcX(), img.srcY(), img.width(), img.height()};
    auto s = static_cast<float>(scale);
    // Placed so that the pivot lands on (x, y). Example: a 32 x 32 image, pivot (16, 16), scale 2,
    // at (100, 100) gives dst (68, 68, 64, 64) with the pivot at (32, 32) inside it.
    SDL_FRect dst{x - px * s, y - py * s, img.width() * s, img.height() * s};
    if (angle == 0.0) {
        // Plain copies take the renderer's fast path; the picture is the same.
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        return;
    }
    SDL_FPoint pivot{px * s, py * s};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, degrees(angle), &pivot, SDL_FLIP_NONE);
}

void SdlGraphics::drawQuad(const Image& img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, bool transparent) {
    // Two triangles, corners 1-2-3 and 1-3-4, with the image's corners (0,0), (1,0), (1,1), (0,1)
    // as texture coordinates in the order the corners are given.
    Vertex v[6] = {{x1, y1, 0, 0}, {x2, y2, 1, 0}, {x3, y3, 1, 1}, {x1, y1, 0, 0}, {x3, y3, 1, 1}, {x4, y4, 0, 1}};
    drawTriangles(img, v, 6, transparent);
}

void SdlGraphics::drawPart(const Image& img, int x, int y, int sx, int sy, int w, int h, bool transparent) {
    draw(img.part(sx, sy, w, h), x, y, transparent);
}

// Brightness and opacity go into the vertex colour here. The texture's own colour and alpha
// modulation are reset to full, so that each is applied once; the blend mode still comes from
// prepare.
void SdlGraphics::drawTriangles(const Image& img, const Vertex* vertices, int count, bool transparent) {
    SDL_Texture* t = prepare(img, transparent);
    if (!t || count < 3) return;
    Texture* whole = img.texture();
    float tw = static_cast<float>(whole->width()), th = static_cast<float>(whole->height());
    SDL_Color tint{static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_), static_cast<Uint8>(brightB_), 255};
    SDL_SetTextureColorMod(t, 255, 255, 255);
    if (blend_ != BlendMode::None) tint.a = static_cast<Uint8>(blendParam_);
    SDL_SetTextureAlphaMod(t, 255);
    std::vector<SDL_Vertex>& out = vertices_;
    // Only whole triangles are drawn: a count of 7 draws 6 vertices. vertices_ is reused to avoid
    // an allocation per call.
    out.resize(static_cast<size_t>(count - count % 3));
    for (size_t i = 0; i < out.size(); ++i) {
        const Vertex& in = vertices[i];
        out[i].position = {in.x, in.y};
        out[i].color = tint;
        // u and v run over the image's sub-rectangle and are mapped onto the whole texture.
        // Example: srcX 64, width 32, u 0.5 and texture width 256 give (64 + 16) / 256 = 0.3125.
        out[i].tex_coord = {(img.srcX() + in.u * img.width()) / tw, (img.srcY() + in.v * img.height()) / th};
    }
    SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

// Shapes have no texture, so the state goes into the renderer's draw colour. Each channel is
// scaled by its brightness: r 200 with brightR_ 128 gives 100. None overwrites opaquely, while
// Alpha and Add use blendParam_ as alpha.
void SdlGraphics::setShapeColor(Color color) {
    SDL_Color c = toSdl(color);
    Uint8 a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (blend_ == BlendMode::Alpha) {
        mode = SDL_BLENDMODE_BLEND;
        a = static_cast<Uint8>(blendParam_);
    } else if (blend_ == BlendMode::Add) {
        mode = SDL_BLENDMODE_ADD;
        a = static_cast<Uint8>(blendParam_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * brightR_ / 255),
                           static_cast<Uint8>(c.g * brightG_ / 255), static_cast<Uint8>(c.b * brightB_ / 255), a);
}

void SdlGraphics::box(int x1, int y1, int x2, int y2, Color color, bool filled) {
    setShapeColor(color);
    // The corners may come in any order: (20, 30) and (10, 10) give the rectangle {10, 10, 10,
    // 20}.
    SDL_Rect r{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (filled)
        SDL_RenderFillRect(renderer_, &r);
    else
        SDL_RenderDrawRect(renderer_, &r);
}

void SdlGraphics::circle(int x, int y, int r, Color color, bool filled) {
    setShapeColor(color);
    if (r <= 0) return;
    // Twice the radius, held to 12..128 segments: r 3 gives 12, r 20 gives 40, r 100 gives 128.
    // The ring has one more point than segments, and the last repeats the first, closing the
    // outline.
    int segments = std::clamp(r * 2, 12, 128);
    std::vector<SDL_FPoint> ring(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        double a = 2.0 * std::numbers::pi * i / segments;
        ring[i] = {static_cast<float>(x + r * std::cos(a)), static_cast<float>(y + r * std::sin(a))};
    }
    if (!filled) {
        SDL_RenderDrawLinesF(renderer_, ring.data(), static_cast<int>(ring.size()));
        return;
    }
    Uint8 cr, cg, cb, ca;
    // The draw colour is read back, so that the fan uses the brightness-scaled colour
    // setShapeColor set.
    SDL_GetRenderDrawColor(renderer_, &cr, &cg, &cb, &ca);
    std::vector<SDL_Vertex> fan;
    fan.reserve(static_cast<size_t>(segments) * 3);
    for (int i = 0; i < segments; ++i) {
        for (SDL_FPoint p : {SDL_FPoint{static_cast<float>(x), static_cast<float>(y)}, ring[i], ring[i + 1]})
            fan.push_back(SDL_Vertex{p, SDL_Color{cr, cg, cb, ca}, SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
}

void SdlGraphics::triangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color, bool filled) {
    setShapeColor(color);
    // The first point is repeated so that the outline closes.
    SDL_FPoint p[4] = {{static_cast<float>(x1), static_cast<float>(y1)},
                       {static_cast<float>(x2), static_cast<float>(y2)},
                       {static_cast<float>(x3), static_cast<float>(y3)},
                       {static_cast<float>(x1), static_cast<float>(y1)}};
    if (!filled) {
        SDL_RenderDrawLinesF(renderer_, p, 4);
        return;
    }
    Uint8 cr, cg, cb, ca;
    SDL_GetRenderDrawColor(renderer_, &cr, &cg, &cb, &ca);
    SDL_Vertex v[3];
    for (int i = 0; i < 3; ++i) v[i] = SDL_Vertex{p[i], SDL_Color{cr, cg, cb, ca}, SDL_FPoint{0, 0}};
    SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
}

void SdlGraphics::setBlend(BlendMode mode, int param) {
    blend_ = mode;
    // The value is clamped to 0..255 (300 gives 255) and holds for every later draw until it is
    // set again.
    blendParam_ = std::clamp(param, 0, 255);
}

void SdlGraphics::setBright(int r, int g, int b) {
    brightR_ = std::clamp(r, 0, 255);
    brightG_ = std::clamp(g, 0, 255);
    brightB_ = std::clamp(b, 0, 255);
}

void SdlGraphics::setClip(int x1, int y1, int x2, int y2) {
    // x2 and y2 are exclusive; inverted corners give a zero-sized rectangle, not a negative one.
    SDL_Rect r{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlGraphics::resetClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

// type 1 and 3 add an outlined edge, and type 2 and up are antialiased, so 0 is plain, 1 edged, 2
// smooth and 3 both. An empty file name or a size of zero or less gives null. If the edge font
// fails to open, the font is made without an edge.
Font SdlGraphics::createFont(std::string_view face, int size, int /*thickness*/, int type) {
    std::string file = fontFileFor(face);
    if (file.empty() || size <= 0) return nullptr;
    TTF_Font* body = TTF_OpenFont(file.c_str(), size);
    if (!body) return nullptr;
    TTF_Font* edge = nullptr;
    if (type == 1 || type == 3) {
        edge = TTF_OpenFont(file.c_str(), size);
        if (edge) TTF_SetFontOutline(edge, 1);
    }
    return std::make_shared<SdlFont>(body, edge, type >= 2);
}

SDL_Texture* SdlGraphics::textTexture(std::string_view text, Color color, const Font& font, Color edge, int* w,
                                      int* h) {
    auto* f = static_cast<SdlFont*>(font.get());
    std::string key;
    key.reserve(text.size() + 32);
    // The key is the font pointer, the text colour and the edge colour as raw bytes, then the
    // text. The fixed-size prefix makes keys of different strings distinct.
    key.append(reinterpret_cast<const char*>(&f), sizeof f);
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    key.append(reinterpret_cast<const char*>(&edge), sizeof edge);
    key.append(text);
    if (auto it = textCache_.find(key); it != textCache_.end()) {
        // A hit moves the key to the front of textAges_, so the back is always the least recently
        // used.
        textAges_.splice(textAges_.begin(), textAges_, it->second.age);
        *w = it->second.w;
        *h = it->second.h;
        return it->second.texture;
    }
    const std::string& utf8 = codec_.toUtf8(text);
    auto render = [&](TTF_Font* ttf, Color c) {
        // Blended gives smooth alpha edges; Solid gives hard-edged pixels.
        return f->antialiased() ? TTF_RenderUTF8_Blended(ttf, utf8.c_str(), toSdl(c))
                                : TTF_RenderUTF8_Solid(ttf, utf8.c_str(), toSdl(c));
    };
    SDL_Surface* body = render(f->body(), color);
    if (!body) return nullptr;
    SDL_Surface* result = body;
    if (f->edge()) {
        // The edge is the outlined text behind the body, one pixel larger all round.
        SDL_Surface* outline = render(f->edge(), edge);
        if (outline) {
            SDL_Surface* both = SDL_ConvertSurfaceFormat(outline, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(outline);
            if (both) {
                // The body goes at (1, 1) on the outline, which is larger by one pixel on every
                // side; if the outline fails, the body is used alone.
                SDL_Rect at{1, 1, body->w, body->h};
                SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(body, nullptr, both, &at);
                SDL_FreeSurface(body);
                result = both;
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, result);
    int rw = result->w, rh = result->h;
    SDL_FreeSurface(result);
    if (!texture) return nullptr;
    if (textCache_.size() >= kTextCacheLimit) {
        // Every key in textAges_ has its entry in textCache_, so the oldest key is always found
        // here.
        auto oldest = textCache_.find(textAges_.back());
        SDL_DestroyTexture(oldest->second.texture);
        textCache_.erase(oldest);
        textAges_.pop_back();
    }
    textAges_.push_front(key);
    textCache_.emplace(key, CachedText{texture, rw, rh, textAges_.begin()});
    *w = rw;
    *h = rh;
    return texture;
}

void SdlGraphics::drawString(int x, int y, std::string_view text, Color color, const Font& font, Color edge) {
    if (!font || text.empty()) return;
    int w = 0, h = 0;
    SDL_Texture* t = textTexture(text, color, font, edge, &w, &h);
    if (!t) return;
    Uint8 alpha = blend_ == BlendMode::None ? 255 : static_cast<Uint8>(blendParam_);
    // Text is always alpha blended for its own transparency; None only means full opacity here.
    SDL_SetTextureBlendMode(t, blend_ == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_), static_cast<Uint8>(brightB_));
    // The edge surface puts the body at (1, 1), so the copy moves up and left by one pixel and the
    // body lands on (x, y).
    int shift = static_cast<SdlFont*>(font.get())->edge() ? 1 : 0;
    SDL_Rect dst{x - shift, y - shift, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

int SdlGraphics::stringWidth(std::string_view text, const Font& font) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // Measures the body font alone, without the edge, and does not touch the text cache.
    TTF_SizeUTF8(static_cast<SdlFont*>(font.get())->body(), codec_.toUtf8(text).c_str(), &w, &h);
    return w;
}

std::vector<uint32_t> SdlGraphics::readScreen() {
    // The full 640 x 480 target as ARGB pixels, 4 bytes each per row; empty on failure.
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    SDL_Rect all{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4) != 0)
        return {};
    return pixels;
}

std::vector<uint8_t> SdlGraphics::encodeBmp(int x1, int y1, int x2, int y2) {
    // x2 and y2 are exclusive; an empty or inverted area gives no bytes.
    int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
    if (!surface) return {};
    SDL_Rect area{x1, y1, w, h};
    // A 24-bit BMP is its headers and the rows padded to four bytes; the room
    // for a 32-bit one with the larger header is plenty.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(w) * h * 4 + 1024);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // Each step runs only if the one before it worked; the read fills the surface, which is then
    // saved into the buffer.
    bool ok = out &&
              SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_BGR24, surface->pixels, surface->pitch) == 0 &&
              SDL_SaveBMP_RW(surface, out, 0) == 0;
    Sint64 written = ok ? SDL_RWtell(out) : -1;
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (written <= 0) return {};
    // The stream position after saving is the file's length, so the buffer is trimmed to it.
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

} // namespace vesk
