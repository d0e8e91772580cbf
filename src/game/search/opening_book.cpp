/*
 * Holds the book as one sorted array of 64-bit words, each a position's key with its score in the
 * low byte, and looks positions up by binary search. serialize writes a header, those words and a
 * checksum; parse accepts bytes only after checking each of these, and load and fromBytes add the
 * book's name to its complaint. The sorted, duplicate-free order is what lookup relies on, so the
 * constructor establishes it and parse insists on it.
 */
#include "game/search/opening_book.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vantoro::search {

namespace {

constexpr std::array<char, 8> kMagic{'V', 'N', 'T', 'R', 'B', 'O', 'O', 'K'};
// Magic, version, four single bytes (width, height, depth, a spare 0) and the entry count: 24
// bytes, so an empty book takes 32 with its hash.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8;
constexpr std::size_t kHashBytes = 8;
constexpr std::uint64_t kScoreMask = 0xFF;

std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Byte by byte, lowest first, so the file does not depend on the machine's byte order: 0x0102 in
// two bytes becomes 02 01.
void putLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t getLittle(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[i]} << (8 * i);
    return value;
}

// The offset makes the score an unsigned byte: key 5 with score -3 packs to 5 * 256 + 125 = 1405.
// The key must fit in 56 bits and the score in -128 to 127, or they spill into each other or are
// lost.
std::uint64_t pack(std::uint64_t key, int score) { return key << 8 | static_cast<std::uint64_t>(score + 128); }

}  // namespace

OpeningBook::OpeningBook(int depth, std::vector<Entry> entries) : depth_(depth) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    packed_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Of equal keys only the last is kept, and the stable sort leaves them in the order given,
        // so a later entry overrides an earlier one: scores 2 then 3 for one key leave 3.
        if (i + 1 < entries.size() && entries[i + 1].key == entries[i].key) continue;
        packed_.push_back(pack(entries[i].key, entries[i].score));
    }
}

std::optional<int> OpeningBook::find(const Position& position) const {
    if (position.moves() > depth_) return std::nullopt;
    const std::uint64_t key = position.canonicalKey();
    // The key with a zero low byte is the smallest word that key can have, so the search lands on
    // its entry if there is one, whatever the score. Otherwise it lands on a larger key or the
    // end.
    const auto it = std::lower_bound(packed_.begin(), packed_.end(), key << 8);
    if (it == packed_.end() || (*it >> 8) != key) return std::nullopt;
    return static_cast<int>(*it & kScoreMask) - 128;
}

std::vector<std::uint8_t> OpeningBook::serialize() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + packed_.size() * 8 + kHashBytes);
    for (const char ch : kMagic) out.push_back(static_cast<std::uint8_t>(ch));
    putLittle(out, kVersion, 4);
    out.push_back(Position::kWidth);
    out.push_back(Position::kHeight);
    out.push_back(static_cast<std::uint8_t>(depth_));
    out.push_back(0);
    putLittle(out, packed_.size(), 8);
    for (const std::uint64_t entry : packed_) putLittle(out, entry, 8);
    // The hash covers everything before it, header included, and is computed before its own bytes
    // are appended.
    putLittle(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

std::optional<OpeningBook> OpeningBook::parse(std::span<const std::uint8_t> bytes, std::string& why) {
    // The size comes first: the fixed header offsets read below lie within the bytes only because
    // of it.
    if (bytes.size() < kHeaderBytes + kHashBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        why = "not an opening book";
        return std::nullopt;
    }
    const std::uint8_t* header = bytes.data();
    if (const auto version = getLittle(header + 8, 4); version != kVersion) {
        why = "version " + std::to_string(version) + ", this game reads version " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (header[12] != Position::kWidth || header[13] != Position::kHeight) {
        why = "made for a " + std::to_string(header[12]) + " x " + std::to_string(header[13]) + " grid";
        return std::nullopt;
    }
    const int depth = header[14];
    const std::uint64_t count = getLittle(header + 16, 8);
    if (depth > Position::kCells || header[15] != 0) {
        why = "damaged (a depth of " + std::to_string(depth) + " stones or a spare header byte that is not 0)";
        return std::nullopt;
    }
    // The division guards the multiplication: a count of 2^61 times 8 wraps to 0, and a 32-byte
    // file would pass the second test alone. That test then demands the exact size, so trailing
    // bytes are refused too.
    if (count > (bytes.size() - kHeaderBytes - kHashBytes) / 8 ||
        kHeaderBytes + count * 8 + kHashBytes != bytes.size()) {
        why = "truncated or damaged (its size does not match its header)";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - kHashBytes;
    if (fnv1a(bytes.data(), body) != getLittle(bytes.data() + body, 8)) {
        why = "damaged (checksum mismatch)";
        return std::nullopt;
    }
    OpeningBook book;
    book.depth_ = depth;
    book.packed_.resize(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = getLittle(header + kHeaderBytes + i * 8, 8);
        const int score = static_cast<int>(entry & kScoreMask) - 128;
        // Keys must rise strictly, which also rules out duplicates. Scores must lie from -21 to 21
        // on 42 cells.
        const bool ordered = i == 0 || (book.packed_[i - 1] >> 8) < (entry >> 8);
        if (!ordered || score < -Position::kCells / 2 || score > (Position::kCells + 1) / 2) {
            why = "damaged (entry " + std::to_string(i) + " is out of order or out of range)";
            return std::nullopt;
        }
        book.packed_[i] = entry;
    }
    return book;
}

OpeningBook::Loaded OpeningBook::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "opening book " + path.string() + " cannot be read: " + std::strerror(errno)};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {std::nullopt, "opening book " + path.string() + " cannot be read"};
    return fromBytes(bytes, path.string());
}

OpeningBook::Loaded OpeningBook::fromBytes(std::string_view bytes, std::string_view name) {
    Loaded loaded;
    std::string why;
    loaded.book = parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, why);
    // Each `why` is worded to follow "is".
    if (!loaded.book) loaded.error = "opening book " + std::string(name) + " is " + why;
    return loaded;
}

bool OpeningBook::save(const std::filesystem::path& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = serialize();
    // Written beside the target and renamed over it at the end, so a failed write leaves an
    // existing book as it was.
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites `ec`.
        error = "cannot move " + temporary.string() + " to " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace vantoro::search
