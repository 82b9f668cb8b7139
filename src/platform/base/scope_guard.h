#pragma once

#include <type_traits>
#include <utility>

// Runs a function when the scope ends, however it ends, unless it was dismissed.
template <class Function>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Function atExit) : m_atExit(std::move(atExit)) {}
    ~ScopeGuard()
    {
        if (m_armed)
            m_atExit();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void Dismiss() { m_armed = false; }

private:
    Function m_atExit;
    bool m_armed = true;
};

// Gives a variable a value for the length of a scope, and then its earlier one again.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_earlier(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedValue() { m_variable = std::move(m_earlier); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_earlier;
};
