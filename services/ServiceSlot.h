#pragma once
// The installed implementation of one service interface, or its quiet default while none is:
// the interfaces' Current() and Set() are written with it (main thread only).
#include <memory>

template <class Interface, class Default>
class ServiceSlot {
public:
    static Interface& Current() {
        std::shared_ptr<Interface>& installed = Installed();
        if (installed) return *installed;
        static Default fallback;
        return fallback;
    }
    static void Set(std::shared_ptr<Interface> service) { Installed() = std::move(service); }

private:
    static std::shared_ptr<Interface>& Installed() {
        static std::shared_ptr<Interface> installed;
        return installed;
    }
};
