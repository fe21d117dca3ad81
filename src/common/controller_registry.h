#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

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
        return raw;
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
    void store(std::type_index type, std::unique_ptr<BaseLogic> logic);
    BaseLogic* lookup(std::type_index type) const;
    void erase(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<BaseLogic>> m_controllers;
};
