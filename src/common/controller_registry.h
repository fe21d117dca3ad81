#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <QPointer>

#include "common/base_logic.h"

// One controller per type for the whole process. A page registers its controller when it is built
// (which starts it) and removes that same instance when it is destroyed; other screens find it by
// type. A page replaced by a page of its own kind is destroyed late, after the new page has put
// its controller: removing by instance keeps that late destructor from taking the new one.
class ControllerRegistry final {
public:
    static ControllerRegistry& instance();

    // Takes ownership, calls onInit and returns the controller. A controller of the same type that
    // was still registered is closed and replaced.
    template <class T>
    T* put(std::unique_ptr<T> logic)
    {
        T* raw = logic.get();
        store(std::type_index(typeid(T)), std::move(logic));
        raw->onInit();
        announce(std::type_index(typeid(T)), raw);
        return raw;
    }

    // Calls `found` with the controller of type T now if one is registered, and again each time one
    // is put, for as long as `context` lives; with nullptr when it is removed. Screens are built in
    // whichever order the window chooses, so a screen that reads another's controller follows it
    // here instead of looking it up once.
    template <class T>
    void follow(QObject* context, std::function<void(T*)> found)
    {
        const std::type_index type(typeid(T));
        m_followers.push_back({type, context, [found](BaseLogic* logic) { found(static_cast<T*>(logic)); }});
        if (BaseLogic* current = lookup(type))
            found(static_cast<T*>(current));
    }

    template <class T>
    T* find() const
    {
        return static_cast<T*>(lookup(std::type_index(typeid(T))));
    }

    // Calls onClose and destroys `logic` when it is the registered controller of its type; does
    // nothing for a controller that was replaced or removed already, nor for nullptr. The pointer
    // is only compared, never followed, so it may be one that is gone.
    void remove(const BaseLogic* logic);

    // Closes and destroys every controller (at shutdown and between tests).
    void clear();

private:
    struct Follower {
        std::type_index type;
        QPointer<QObject> context;
        std::function<void(BaseLogic*)> found;
    };

    void announce(std::type_index type, BaseLogic* logic);
    void store(std::type_index type, std::unique_ptr<BaseLogic> logic);
    BaseLogic* lookup(std::type_index type) const;
    void erase(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<BaseLogic>> m_controllers;
    std::vector<Follower> m_followers;
};
