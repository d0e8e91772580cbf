// The opening book's file: its layout, round trips through bytes and through a file, every kind of damage
// refused with a reason that names the file, and lookups that find a position's mirror image too.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "support/scratch_home.h"

namespace vantoro::search_test {
namespace {

using search::OpeningBook;
using search::Position;
using Bytes = std::vector<std::uint8_t>;

// The 24 bytes are 8 of magic, 4 of version, one each for width, height, depth and a spare, then 8
// of entry count. Entries of 8 bytes start right after, and 8 bytes of checksum end the book.
constexpr std::size_t kHeaderBytes = 24;

// Dereferences the result unchecked, so it is only for literals known to be legal games; columns
// are the digits 1 to 7.
Position at(std::string_view moves) { return *Position::fromMoves(moves); }

// The empty board and the first moves of one side of the board, with their real scores.
OpeningBook firstMovesBook() {
    // The keys are given out of order, the empty board second, so the layout test can show that
    // the bytes come out sorted. Columns 5 to 7 need no entry: their positions share canonical
    // keys with 3, 2 and 1.
    return OpeningBook(1, {{at("4").canonicalKey(), -1},
                           {at("").canonicalKey(), 1},
                           {at("1").canonicalKey(), 2},
                           {at("3").canonicalKey(), 0},
                           {at("2").canonicalKey(), 1}});
}

// Xor first, then multiply, with unsigned wraparound at 64 bits. It is computed here apart from
// the book's code, so that a book checked against it is not merely agreeing with itself.
std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
    return hash;
}

// Lowest byte first: the bytes 01 02 read as 0x0201, or 513. Each byte is widened to 64 bits
// before its shift, since an int could not hold shifts past the fourth byte. At most 8 bytes may
// be asked for.
std::uint64_t little(const Bytes& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
}

// The inverse of little. It overwrites bytes already there and never grows the buffer, so at +
// size must lie within it; bits of the value above the given size are dropped.
void putLittle(Bytes& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A change made on purpose: the checksum written again so that only the change is wrong.
void rehash(Bytes& bytes) {
    // The checksum covers everything before itself. The buffer must hold at least 8 bytes, or this
    // subtraction wraps; the damage cases that cut the book shorter do not call rehash.
    const std::size_t body = bytes.size() - 8;
    putLittle(bytes, body, fnv1a(bytes.data(), body), 8);
}

// Only composes a path and creates nothing, which the tests of a missing folder and an absent file
// depend on.
std::filesystem::path scratch(const std::string& name) { return test_support::ScratchHome::current()->path() / name; }

// Opening truncates, so a short damaged book leaves no tail of the longer one written before it.
// The stream closes on return, so the bytes are on file before load opens it.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(OpeningBookFile, LaysOutTheHeaderSortedEntriesAndTheChecksum) {
    const Bytes bytes = firstMovesBook().serialize();
    // Five entries make 24 + 40 + 8 = 72 bytes.
    ASSERT_EQ(bytes.size(), kHeaderBytes + std::size_t{5} * 8 + 8);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "VNTRBOOK");
    EXPECT_EQ(little(bytes, 8, 4), OpeningBook::kVersion);
    EXPECT_EQ(bytes[12], Position::kWidth);
    EXPECT_EQ(bytes[13], Position::kHeight);
    EXPECT_EQ(bytes[14], 1) << "depth";
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(little(bytes, 16, 8), 5u) << "count";
    // Whole entries are compared as numbers. The key fills the upper 56 bits, so this is the order
    // of the keys.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_LT(little(bytes, kHeaderBytes + (i - 1) * 8, 8), little(bytes, kHeaderBytes + i * 8, 8));
    // An entry is the key shifted up by 8 with the score plus 128 in the low byte: a score of 1 is
    // stored as 129, and -1 as 127.
    const std::uint64_t first = little(bytes, kHeaderBytes, 8);
    EXPECT_EQ(first >> 8, at("").canonicalKey()) << "the empty board's key is the smallest";
    EXPECT_EQ(static_cast<int>(first & 0xFF) - 128, 1);
    EXPECT_EQ(little(bytes, bytes.size() - 8, 8), fnv1a(bytes.data(), bytes.size() - 8));
}

TEST(OpeningBookFile, RoundTripsThroughBytesAndThroughAFile) {
    // Given out of order and with a key twice: the last of the two stands.
    const OpeningBook book(3, {{at("44").canonicalKey(), 5},
                               {at("4").canonicalKey(), -1},
                               {at("44").canonicalKey(), -2},
                               {at("443").canonicalKey(), 3}});
    // Four entries went in, but "44" twice, so three keys remain.
    EXPECT_EQ(book.size(), 3u);
    EXPECT_EQ(book.find(at("44")), -2);

    std::string why;
    const auto parsed = OpeningBook::parse(book.serialize(), why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_EQ(parsed->depth(), 3);
    EXPECT_EQ(parsed->size(), 3u);
    EXPECT_EQ(parsed->serialize(), book.serialize());
    // Equal bytes show what was stored; these lookups show that the parsed book also answers from
    // it.
    for (const char* moves : {"4", "44", "443"}) EXPECT_EQ(parsed->find(at(moves)), book.find(at(moves))) << moves;

    const auto path = scratch("opening.book");
    std::string error;
    ASSERT_TRUE(book.save(path, error)) << error;
    // A successful save leaves no .partial file beside the book.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    const auto loaded = OpeningBook::load(path);
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_EQ(loaded.book->serialize(), book.serialize());

    // Saved again over the first: replaced whole.
    ASSERT_TRUE(firstMovesBook().save(path, error)) << error;
    EXPECT_EQ(OpeningBook::load(path).book->serialize(), firstMovesBook().serialize());
}

TEST(OpeningBookFile, SavingIntoAMissingFolderFailsNamingThePath) {
    const auto path = scratch("no such folder") / "opening.book";
    std::string error;
    EXPECT_FALSE(firstMovesBook().save(path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

struct Damage {
    const char* name;
    // Changes a fresh copy of the good book in place.
    std::function<void(Bytes&)> apply;
    // Looked for as a part of the message, both from parse and from load, so the wording around it
    // may change.
    const char* reason;
};

TEST(OpeningBookFile, RefusesEveryDamageWithAReasonNamingTheFile) {
    const Bytes good = firstMovesBook().serialize();
    // Offset 56, the fifth and last entry. Its first byte is the score and the next seven are the
    // key, so the flip at lastEntry + 3 hits the key.
    const std::size_t lastEntry = kHeaderBytes + std::size_t{4} * 8;
    // Cases that keep the size right but skip rehash must fail on the checksum. Those that call it
    // have a matching checksum, so the refusal has to come from the check of the field itself.
    const Damage damages[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not an opening book"},
        {"half a header", [](Bytes& b) { b.resize(10); }, "not an opening book"},
        {"the last entry and checksum cut off", [](Bytes& b) { b.resize(b.size() - 12); }, "truncated"},
        {"the checksum cut off", [](Bytes& b) { b.resize(b.size() - 8); }, "truncated"},
        {"a byte too many", [](Bytes& b) { b.push_back(0); }, "truncated or damaged"},
        {"a flipped bit in an entry", [&](Bytes& b) { b[lastEntry + 3] ^= 0x10; }, "checksum"},
        {"a flipped bit in the checksum", [](Bytes& b) { b.back() ^= 0x01; }, "checksum"},
        {"another magic", [](Bytes& b) { b[7] = 'X'; }, "not an opening book"},
        {"version 2",
         [](Bytes& b) {
             putLittle(b, 8, 2, 4);
             rehash(b);
         },
         "version 2"},
        {"a grid 8 wide",
         [](Bytes& b) {
             // The grid must be the 7 x 6 of Position, and the message gives the width and height
             // found in the file.
             b[12] = 8;
             rehash(b);
         },
         "8 x 6"},
        {"a grid 7 high",
         [](Bytes& b) {
             b[13] = 7;
             rehash(b);
         },
         "7 x 7"},
        {"a depth past the full grid",
         [](Bytes& b) {
             // A grid of 7 x 6 holds 42 stones, so 43 is the first impossible depth.
             b[14] = 43;
             rehash(b);
         },
         "damaged"},
        {"the spare header byte set",
         [](Bytes& b) {
             b[15] = 1;
             rehash(b);
         },
         "damaged"},
        {"a count past the entries",
         [](Bytes& b) {
             // Six entries would need 24 + 48 + 8 = 80 bytes, and the book has 72.
             putLittle(b, 16, 6, 8);
             rehash(b);
         },
         "truncated"},
        {"a count near 2^64",
         [](Bytes& b) {
             // The count is 2^61 - 1. Times 8 that is 2^64 - 8, and adding the 32 bytes of header
             // and checksum wraps round to 24, so a size summed in 64 bits comes out small instead
             // of huge. The book must still be refused.
             putLittle(b, 16, ~std::uint64_t{0} / 8, 8);
             rehash(b);
         },
         "truncated"},
        {"two entries swapped",
         [](Bytes& b) {
             std::swap_ranges(b.begin() + kHeaderBytes, b.begin() + kHeaderBytes + 8, b.begin() + kHeaderBytes + 8);
             rehash(b);
         },
         "out of order"},
        {"a key twice",
         [](Bytes& b) {
             // The second entry becomes a copy of the first. Equal neighbours count as out of
             // order: keys must strictly rise.
             std::copy_n(b.begin() + kHeaderBytes, 8, b.begin() + kHeaderBytes + 8);
             rehash(b);
         },
         "out of order"},
        {"a score past any game",
         [&](Bytes& b) {
             // Stored 158 means a score of 30. A win with the next stone scores (43 - stones) / 2,
             // at most 21, so no game reaches it. Only the low byte changes, so the keys stay in
             // order.
             b[lastEntry] = 128 + 30;
             rehash(b);
         },
         "out of range"},
    };
    for (const Damage& d : damages) {
        // A new copy each time, so that damages do not add up.
        Bytes bytes = good;
        d.apply(bytes);
        std::string why;
        EXPECT_FALSE(OpeningBook::parse(bytes, why)) << d.name;
        EXPECT_NE(why.find(d.reason), std::string::npos) << d.name << ": " << why;

        const auto path = scratch("damaged.book");
        writeFile(path, bytes);
        // The same bytes through a file: load must give the same reason as parse and add the path.
        const auto loaded = OpeningBook::load(path);
        EXPECT_FALSE(loaded.book) << d.name;
        EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << d.name << ": " << loaded.error;
        EXPECT_NE(loaded.error.find(d.reason), std::string::npos) << d.name << ": " << loaded.error;
    }
}

TEST(OpeningBookFile, AMissingFileIsAnErrorNamingIt) {
    const auto path = scratch("absent.book");
    const auto loaded = OpeningBook::load(path);
    EXPECT_FALSE(loaded.book);
    EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("cannot be read"), std::string::npos) << loaded.error;
}

// What a browser hands over after fetching the file: the same checks, the error naming the file as given.
TEST(OpeningBookFile, FromBytesTakesAWholeBookAndRefusesAnyOtherNamingTheFile) {
    const Bytes good = firstMovesBook().serialize();
    // Built from a range, so the zero bytes of the header are kept and do not end the string.
    const std::string whole(good.begin(), good.end());
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The cut book has 67 of its 72 bytes. The page is padded to 79, longer than a header and
    // checksum together, so it is refused for how it starts and not for its length.
    const Case cases[] = {
        {"a whole book", whole, ""},
        {"cut short in transit", whole.substr(0, whole.size() - 5),
         "opening book assets/solver/opening.book is truncated or damaged (its size does not match its header)"},
        {"a page in its place", "<!doctype html><title>Not found</title>" + std::string(40, ' '),
         "opening book assets/solver/opening.book is not an opening book"},
        {"nothing", "", "opening book assets/solver/opening.book is not an opening book"},
    };
    for (const Case& c : cases) {
        const auto loaded = OpeningBook::fromBytes(c.bytes, "assets/solver/opening.book");
        EXPECT_EQ(loaded.error, c.error) << c.what;
        // A book comes back exactly when there is no error, never both and never neither.
        ASSERT_EQ(loaded.book.has_value(), loaded.error.empty()) << c.what;
        if (loaded.book) {
            EXPECT_EQ(loaded.book->serialize(), good) << c.what;
        }
    }
}

TEST(OpeningBookLookup, FindsAPositionAndItsMirrorImageWithinTheDepth) {
    const OpeningBook book = firstMovesBook();
    struct Lookup {
        const char* moves;
        // Empty means that the book has no answer, which differs from a score of 0, a real entry
        // for "3".
        std::optional<int> score;
    };
    // Column c mirrors to 8 - c, so "7", "6" and "5" are answered by the entries for "1", "2" and
    // "3", while "4" is its own mirror image.
    const Lookup lookups[] = {
        {"", 1},  {"1", 2},  {"7", 2},
        {"2", 1}, {"6", 1},  {"3", 0},
        {"5", 0}, {"4", -1}, {"44", std::nullopt},  // deeper than the book
    };
    for (const Lookup& l : lookups) EXPECT_EQ(book.find(at(l.moves)), l.score) << '"' << l.moves << '"';

    // A position held but deeper than the book says it goes is not looked up.
    const OpeningBook shallow(1, {{at("44").canonicalKey(), 3}, {at("4").canonicalKey(), -1}});
    // Two stones against a depth of 1: the depth decides, even though the key is in the book.
    EXPECT_EQ(shallow.find(at("44")), std::nullopt);
    EXPECT_EQ(shallow.find(at("4")), -1);
    EXPECT_EQ(shallow.find(at("3")), std::nullopt) << "not held";
}

}  // namespace
}  // namespace vantoro::search_test
