// A replaceable service: the one a test or start-up installed, else the built-in default.
#pragma once

#include <utility>

namespace karvo {

template <typename Service>
class ServiceSlot {
public:
    Service &current(Service &fallback) const { return m_installed ? *m_installed : fallback; }
    // Returns the service installed before; nullptr brings back the default.
    Service *install(Service *service) { return std::exchange(m_installed, service); }

private:
    Service *m_installed = nullptr;
};

} // namespace karvo
