// Ray queries against sphere colliders on layers selected by a mask.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace vantoro {

class Collider;

class Physics {
public:
    void add(Collider* c);
    void remove(Collider* c);

    // Every collider on a masked layer that the ray from `origin` along `direction` (normalised here)
    // meets within `maxDistance`. A collider containing the origin is not reported; length 0 meets nothing.
    [[nodiscard]] std::vector<Collider*> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                    std::uint32_t layerMask) const;

private:
    std::vector<Collider*> colliders_;
};

}  // namespace vantoro
