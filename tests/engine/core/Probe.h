/*
 * Turns the order of engine hooks into text that a test can compare: each override appends one
 * line, such as "A.Awake", to a single list shared by the probes. The list outlives a test, so one
 * that compares it whole has to clear it first.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldReader.h"

struct Journal {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(const std::string& s) { Lines().push_back(s); }
    static void Clear() { Lines().clear(); }
};

class Probe : public engine::Component {
public:
    std::string label;
    void Configure(const engine::FieldReader& f) override { f.Read("label", label); }
    void Awake() override { Journal::Add(Tag() + ".Awake"); }
    void OnEnable() override { Journal::Add(Tag() + ".OnEnable"); }
    void Start() override { Journal::Add(Tag() + ".Start"); }
    void Update() override { Journal::Add(Tag() + ".Update"); }
    void OnDisable() override { Journal::Add(Tag() + ".OnDisable"); }
    void OnDestroy() override { Journal::Add(Tag() + ".OnDestroy"); }
    // The flag becomes part of the line: "A.Focus1" on gaining focus, "A.Focus0" on losing it.
    void OnApplicationFocus(bool f) override { Journal::Add(Tag() + ".Focus" + (f ? "1" : "0")); }

private:
    // Without a configured label the lines carry name() instead.
    std::string Tag() const { return label.empty() ? name() : label; }
};
