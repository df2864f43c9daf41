/*
 * Converts between CP932 and UTF-8 through iconv, with one descriptor per direction held for the
 * codec's lifetime. toUtf8 caches its results keyed by the input bytes and returns references into
 * the cache. The cache is emptied once it holds 4096 entries. toSjis puts '?' for unconvertible
 * input, while toSjisExact gives nothing instead.
 */
#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>

#include <unordered_map>

namespace vesk {

namespace {

constexpr size_t kCacheLimit = 4096;

// Converts the text. A byte that does not convert becomes the replacement,
// or, without one, fails the whole text (nothing is answered).
std::optional<std::string> convertWith(iconv_t cd, std::string_view in, std::optional<std::string_view> replacement) {
    // A descriptor iconv_open could not create passes the text through unchanged when a
    // replacement is given.
    if (cd == reinterpret_cast<iconv_t>(-1)) return replacement ? std::optional(std::string(in)) : std::nullopt;
    // Resets conversion state left by an earlier call on the shared descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[256];
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means the buffer filled; its output is already appended, so the loop simply
        // continues.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            if (!replacement) return std::nullopt;
            out.append(*replacement);
            // Skips a single input byte, so a bad multi-byte sequence yields one replacement per
            // byte.
            ++src;
            --left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    if (replacement) return out;
    // A stateful encoding would flush here; CP932 has no state, but ask anyway.
    char* dst = buffer;
    size_t room = sizeof buffer;
    if (iconv(cd, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1)) return std::nullopt;
    out.append(buffer, static_cast<size_t>(dst - buffer));
    return out;
}

std::string convert(iconv_t cd, std::string_view in, std::string_view replacement) {
    // Cannot be empty: with a replacement given, convertWith always answers.
    return *convertWith(cd, in, replacement);
}

} // namespace

struct TextCodec::Impl {
    iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    iconv_t toSjis = iconv_open("CP932", "UTF-8");
    // Looked up by string_view, so a cached text costs no allocation.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> cache;
};

TextCodec::TextCodec() : impl_(new Impl) {}

TextCodec::~TextCodec() {
    if (impl_->toUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(impl_->toUtf8);
    if (impl_->toSjis != reinterpret_cast<iconv_t>(-1)) iconv_close(impl_->toSjis);
}

const std::string& TextCodec::toUtf8(std::string_view sjis) {
    auto it = impl_->cache.find(sjis);
    if (it != impl_->cache.end()) return it->second;
    // Clearing invalidates every reference returned by earlier calls.
    if (impl_->cache.size() >= kCacheLimit) impl_->cache.clear();
    return impl_->cache.emplace(std::string(sjis), convert(impl_->toUtf8, sjis, "\xef\xbf\xbd")).first->second;
}

std::string TextCodec::toSjis(std::string_view utf8) { return convert(impl_->toSjis, utf8, "?"); }

std::optional<std::string> TextCodec::toSjisExact(std::string_view utf8) {
    return convertWith(impl_->toSjis, utf8, std::nullopt);
}

} // namespace vesk
