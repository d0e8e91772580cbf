// A weak reference to a scene object: it resolves to null once the object is destroyed, so a button
// or a field never reaches an object that went with its scene.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace vantoro {

struct ObjectRef {
    std::uint64_t serial = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The objects one `Engine::instantiate` copied, each with its copy.
class CopiedObjects {
public:
    void add(ObjectRef original, ObjectRef copy) { copies_[original.serial] = copy.serial; }
    // The copy of `ref`, or `ref` itself when that object was not among those copied.
    [[nodiscard]] ObjectRef copyOf(ObjectRef ref) const {
        const auto it = copies_.find(ref.serial);
        return it == copies_.end() ? ref : ObjectRef{it->second};
    }

private:
    std::unordered_map<std::uint64_t, std::uint64_t> copies_;
};

}  // namespace vantoro
