#pragma once
// One condition of the database's security rules, in the rules' own expression language: the
// JavaScript-like subset the realtime database evaluates ("auth != null && auth.uid === $uid",
// "newData.child('ftuid').val() === auth.uid", "!data.exists()"). Parsed once, evaluated per
// request against a Scope. An expression that fails to evaluate (a member of null, a method on
// the wrong kind of value) counts as false, as the database's own rules do.
//   auto rule = RuleExpression::Parse("auth != null", &error);
//   bool allowed = rule && rule->Evaluate(scope);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "accounts/CloudPath.h"

class RuleExpression {
public:
    using Json = nlohmann::ordered_json;

    // What an evaluation sees: the requester's auth object (null when signed out), the time, the
    // wildcard captures of the rule's location, and the stored values before (data) and after
    // (newData) the request, in their normal form. A read has no newData.
    struct Scope {
        Json auth;
        int64_t now = 0;  // milliseconds since 1970
        CloudPath location;
        std::map<std::string, std::string> captures;  // "$uid" -> "abc"
        std::function<Json(const CloudPath&)> data;
        std::function<Json(const CloudPath&)> newData;  // none for a read
    };

    struct Node;

    // None, with the reason, when the text is not a valid expression.
    static std::optional<RuleExpression> Parse(const std::string& text, std::string* error = nullptr);
    // The literal true or false.
    static RuleExpression Constant(bool value);

    bool Evaluate(const Scope& scope) const;
    // True when the expression names newData (its value depends on the data being written).
    bool ReadsNewData() const;
    const std::string& Text() const { return text; }

private:
    std::string text;
    std::shared_ptr<const Node> root;
};
