// Class-wide multicast events: subscribers are delegates, each one object and one of its parameterless
// member functions, called in the order they subscribed. Only the owning class raises its events.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vantoro {

// A callback that knows its target and its member function, so that two delegates made from the same
// object and function compare equal and an unsubscribe can find the subscription it stands for.
class Delegate {
public:
    template <class Target, class Class>
    requires std::derived_from<Target, Class> Delegate(Target& target, void (Class::*method)())
        : binding_(std::make_shared<const Member<Class>>(static_cast<Class&>(target), method)) {}

    void operator()() const { binding_->invoke(); }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.binding_->equals(*b.binding_); }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void invoke() const = 0;
        [[nodiscard]] virtual bool equals(const Binding& other) const = 0;
    };

    template <class Class>
    struct Member final : Binding {
        Member(Class& object, void (Class::*function)()) : target(&object), method(function) {}
        void invoke() const override { (target->*method)(); }
        [[nodiscard]] bool equals(const Binding& other) const override {
            const auto* o = dynamic_cast<const Member*>(&other);
            return o != nullptr && o->target == target && o->method == method;
        }

        Class* target;
        void (Class::*method)();
    };

    std::shared_ptr<const Binding> binding_;
};

// An event whose subscribers are delegates of type `Callback`; `Owner` alone may raise it. A callback
// subscribed twice is called twice per raise, and each unsubscribe takes out one subscription.
template <class Callback, class Owner>
class StaticEvent {
public:
    void subscribe(Callback callback) { subscribers_.push_back(std::move(callback)); }

    // Takes out the latest subscription equal to `callback`; nothing when there is none.
    void unsubscribe(const Callback& callback) {
        for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it) {
            if (*it == callback) {
                subscribers_.erase(std::next(it).base());
                return;
            }
        }
    }

    [[nodiscard]] std::size_t subscriberCount() const { return subscribers_.size(); }

private:
    friend Owner;

    // Calls the subscribers present now: one that subscribes or unsubscribes during the raise changes
    // the next raise, not this one.
    void raise() const {
        const std::vector<Callback> present = subscribers_;
        for (const Callback& callback : present) callback();
    }

    std::vector<Callback> subscribers_;
};

}  // namespace vantoro
