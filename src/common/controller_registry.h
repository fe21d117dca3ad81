#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/base_logic.h"

// One controller per type for the whole process. A page registers its controller when it is built
// (which starts it) and removes it when it is destroyed; other screens find it by type.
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

    // Calls onClose and destroys the controller of that type, when one is registered.
    template <class T>
    void remove()
    {
        erase(std::type_index(typeid(T)));
    }

    // Closes and destroys every controller (at shutdown and between tests).
    void clear();

private:
    void store(std::type_index type, std::unique_ptr<BaseLogic> logic);
    BaseLogic* lookup(std::type_index type) const;
    void erase(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<BaseLogic>> m_controllers;
};
