// An ad object that a network SDK made and the ad engine holds (a banner view, a full-screen ad). The
// engine does not look inside: whoever made the object says how it is released.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vantoro {

class AdObjectHandle {
public:
    AdObjectHandle() = default;
    explicit AdObjectHandle(std::function<void()> release)
        : object_(std::make_shared<Object>(Object{std::move(release), false})) {}

    // Holds an object, released or not.
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(object_); }

    // Releases the object and empties this handle. Copies refer to the same object, and it is
    // released once whichever of them asks first.
    void dispose() {
        const auto object = std::exchange(object_, nullptr);
        if (!object || object->released) return;
        object->released = true;
        if (object->release) object->release();
    }

private:
    struct Object {
        std::function<void()> release;
        bool released;
    };

    std::shared_ptr<Object> object_;
};

}  // namespace vantoro
