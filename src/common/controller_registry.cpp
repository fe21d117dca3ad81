/*
 * Owns the controllers by type and tells followers when one arrives or goes. Replacing, removing
 * and clearing all go through erase, so a departing controller leaves the map, its followers get
 * nullptr, onClose runs, and deletion waits for the event loop.
 */
#include "common/controller_registry.h"

#include <vector>

ControllerRegistry& ControllerRegistry::instance()
{
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::store(std::type_index type, std::unique_ptr<BaseLogic> logic)
{
    // emplace leaves an existing entry untouched, so the old controller has to go first.
    erase(type);
    m_controllers.emplace(type, std::move(logic));
}

BaseLogic* ControllerRegistry::lookup(std::type_index type) const
{
    const auto it = m_controllers.find(type);
    return it == m_controllers.end() ? nullptr : it->second.get();
}

void ControllerRegistry::remove(const BaseLogic* logic)
{
    if (!logic)
        return;
    for (const auto& [type, registered] : m_controllers) {
        if (registered.get() == logic) {
            erase(type);
            // erase has invalidated the loop's iterator, so the walk must stop here.
            return;
        }
    }
}

void ControllerRegistry::announce(std::type_index type, BaseLogic* logic)
{
    std::erase_if(m_followers, [](const Follower& f) { return f.context.isNull(); });
    // A follower may register or follow in its turn: walk a copy.
    const std::vector<Follower> followers = m_followers;
    for (const Follower& f : followers) {
        // The context is checked again because an earlier callback in this walk may have destroyed
        // it.
        if (f.type == type && !f.context.isNull())
            f.found(logic);
    }
}

void ControllerRegistry::erase(std::type_index type)
{
    auto it = m_controllers.find(type);
    if (it == m_controllers.end())
        return;
    // Taken out of the map before the announcement, so a follower that looks the type up meanwhile
    // does not find the closing controller.
    std::unique_ptr<BaseLogic> logic = std::move(it->second);
    m_controllers.erase(it);
    announce(type, nullptr);
    logic->onClose();
    // Replies and queued calls may still point at it during this turn of the loop.
    logic.release()->deleteLater();
}

void ControllerRegistry::clear()
{
    // The types are copied first because erase changes the map; a type that a callback has already
    // removed is simply skipped.
    std::vector<std::type_index> types;
    types.reserve(m_controllers.size());
    for (const auto& entry : m_controllers)
        types.push_back(entry.first);
    for (const auto& type : types)
        erase(type);
}
