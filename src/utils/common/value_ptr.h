#pragma once

#include <memory>
#include <utility>

// An owning pointer with the value's semantics: a copy copies the pointee, a move moves the
// pointer and leaves the source empty. Lets a record keep a rarely filled part off its own size.
template <class T>
class ValuePtr final {
public:
    ValuePtr() = default;
    ValuePtr(const ValuePtr& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    ValuePtr(ValuePtr&& other) noexcept = default;
    ValuePtr& operator=(const ValuePtr& other)
    {
        if (this == &other)
            return *this;
        if (!other.m_value)
            m_value.reset();
        else if (m_value)
            *m_value = *other.m_value;  // the pointee is reused, nothing is allocated
        else
            m_value = std::make_unique<T>(*other.m_value);
        return *this;
    }
    ValuePtr& operator=(ValuePtr&& other) noexcept = default;
    ~ValuePtr() = default;

    // Constness reaches the pointee, as it would a member held by value.
    const T* get() const { return m_value.get(); }
    T* get() { return m_value.get(); }
    explicit operator bool() const { return m_value != nullptr; }
    // The pointee, made from `args` when there is none yet.
    template <class... Args>
    T& ensure(Args&&... args)
    {
        if (!m_value)
            m_value = std::make_unique<T>(std::forward<Args>(args)...);
        return *m_value;
    }

private:
    std::unique_ptr<T> m_value;
};
