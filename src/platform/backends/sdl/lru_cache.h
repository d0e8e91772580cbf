// A bounded map that drops its least recently used entry, for caches of textures and fonts.
// Lookups take any key type the hash and equality accept, so a frame can look up by view without allocating.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace vantoro {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Eq = std::equal_to<>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    // The entry, now the most recently used; null when absent.
    template <typename K>
    [[nodiscard]] Value* find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    Value& insert(Key key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(std::move(key), order_.begin());
        while (order_.size() > capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

    void clear() {
        index_.clear();
        order_.clear();
    }
    [[nodiscard]] std::size_t size() const { return order_.size(); }

private:
    using Entry = std::pair<Key, Value>;
    std::size_t capacity_;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Eq> index_;
};

}  // namespace vantoro
