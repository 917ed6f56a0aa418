#pragma once
// The base of every remote-configuration section.

class BaseConfig {
public:
    bool Enabled = false;  // the section's master switch

    BaseConfig() = default;
    explicit BaseConfig(bool isEnabled) : Enabled(isEnabled) {}
    virtual ~BaseConfig() = default;
};
