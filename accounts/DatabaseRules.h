#pragma once
// The security rules of the cloud database, read from the rules file that is deployed with the
// real database ({"rules": {"users": {"$uid": {".read": "...", ".write": "..."}}}}), and applied
// as the realtime database applies them: a read or write at a path is allowed when a ".read" or
// ".write" rule at the path or above it holds (a grant is never taken back further down); a
// write must then pass every ".validate" rule at, above and below its path wherever the new
// data is not null. Nothing is allowed that no rule grants.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/RuleExpression.h"

class DatabaseRules {
public:
    using Json = RuleExpression::Json;
    // Reads the stored value (normal form, null when absent) at a path.
    using Reader = std::function<Json(const CloudPath&)>;

    struct Write {
        CloudPath path;
        Json value;  // normal form; null removes
    };

    // None, with the reason, when the text is not a rules document.
    static std::optional<DatabaseRules> Parse(const std::string& text, std::string* error = nullptr);
    // Allows nothing.
    DatabaseRules();

    bool CanRead(const CloudPath& path, const Json& auth, const Reader& stored, int64_t now) const;
    // The writes of one request (one path, or the paths of one multi-path update), judged
    // together against the data as it would be after all of them.
    bool CanWrite(const std::vector<Write>& writes, const Json& auth, const Reader& stored, int64_t now) const;
    // False when judging a write at the path never looks at the value written (no ".write" rule
    // on the way reads newData and no ".validate" rule applies): CanWrite then needs no value.
    bool ReadsWrittenValue(const CloudPath& path) const;

private:
    struct Node {
        std::optional<RuleExpression> read, write, validate;
        std::map<std::string, Node> children;
        std::string wildcard;  // "$uid"; empty when none
        std::shared_ptr<Node> wildcardNode;
        bool validatesBelow = false;  // a ".validate" rule here or in a child
    };

    static bool ParseNode(const Json& object, Node& node, const std::string& where, std::string* error);
    // The rule node for a child key, with its capture; none past the rules.
    static const Node* ChildOf(const Node& node, const std::string& key, std::map<std::string, std::string>& captures);
    bool Validates(const Node& node, const CloudPath& at, RuleExpression::Scope scope, const Reader& after) const;

    Node root;
};
