// A weak reference to a scene object: it resolves to null once the object is destroyed, so a button
// or a field never reaches an object that went with its scene.
#pragma once

#include <cstdint>

namespace vantoro {

struct ObjectRef {
    std::uint64_t serial = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

}  // namespace vantoro
