/*
 * Keeps a list of enabled colliders, which add and remove themselves, and tests a ray against each
 * one's sphere. Hits come back in the order the colliders were enabled, not by distance.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace vantoro {

void Physics::add(Collider* c) { colliders_.push_back(c); }

void Physics::remove(Collider* c) { std::erase(colliders_, c); }

std::vector<Collider*> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) const {
    std::vector<Collider*> hits;
    const float len = direction.length();
    if (len == 0 || maxDistance <= 0) return hits;
    // Unit length makes the dot products below distances, comparable with maxDistance.
    const Vec3 dir = direction * (1.f / len);
    for (Collider* c : colliders_) {
        const int layer = c->gameObject().layer;
        // The range check comes first because shifting by a negative count or by 32 is undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        const Vec3 toCentre = c->gameObject().position() - origin;
        const float r2 = c->radius * c->radius;
        if (toCentre.dot(toCentre) <= r2) continue;  // the ray starts inside it
        const float along = toCentre.dot(dir);
        const float perp2 = toCentre.dot(toCentre) - along * along;
        if (perp2 > r2) continue;
        // Half the chord is taken off the closest point: radius 1, along 5 and perp2 0.36 give 5 -
        // 0.8 = 4.2. Spheres behind the origin come out negative.
        const float entry = along - std::sqrt(r2 - perp2);
        if (entry >= 0 && entry <= maxDistance) hits.push_back(c);
    }
    return hits;
}

void Collider::onEnable() { engine().physics().add(this); }

void Collider::onDisable() { engine().physics().remove(this); }

}  // namespace vantoro
