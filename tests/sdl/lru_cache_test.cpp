/*
 * Checks that a full cache drops the right entry and that inserting an existing key replaces its
 * value.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/sdl/lru_cache.h"

using namespace vantoro;

TEST(LruCache, DropsTheLeastRecentlyUsedEntry) {
    LruCache<int, std::string> cache(2);
    cache.insert(1, "one");
    cache.insert(2, "two");
    // This lookup counts as a use, which leaves 2 as the oldest when 3 needs room.
    ASSERT_NE(cache.find(1), nullptr);
    cache.insert(3, "three");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find(2), nullptr) << "2 was used least recently";
    ASSERT_NE(cache.find(1), nullptr);
    EXPECT_EQ(*cache.find(1), "one");
    cache.insert(1, "uno");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(*cache.find(1), "uno");
}
