/*
 * Turns a rules document into a tree of nodes and walks it key by key to judge requests. Parse and
 * ParseNode build the tree and refuse the whole document at the first bad rule. CanRead and
 * CanWrite follow the path from the root, with ChildOf choosing the node for each key and
 * recording what a wildcard matched, and evaluate rules in a scope carrying the caller, the time
 * and the data. CanWrite also needs the data as it would stand after the request, which After
 * computes from the stored values without writing anything.
 */
#include "accounts/DatabaseRules.h"

#include "accounts/JsonTree.h"

namespace {

using Json = DatabaseRules::Json;

// A boolean becomes a constant rule and a string goes through the expression parser; where tells
// the place in the document, and error may be null.
std::optional<RuleExpression> ParseRule(const Json& value, const std::string& where, std::string* error) {
    if (value.is_boolean()) return RuleExpression::Constant(value.get<bool>());
    if (!value.is_string()) {
        if (error) *error = where + ": a rule is a text or true or false";
        return std::nullopt;
    }
    std::string why;
    auto rule = RuleExpression::Parse(value.get<std::string>(), &why);
    if (!rule && error) *error = where + ": " + why;
    return rule;
}

// The data after every write of a request, at one path.
Json After(const std::vector<DatabaseRules::Write>& writes, const DatabaseRules::Reader& stored, const CloudPath& at) {
    // The writes are laid over the stored value in order: with {"b":1} stored at a and a write of
    // 2 at a/b, asking at a gives {"b":2} and asking at a/b gives 2.
    Json value = stored(at);
    for (const DatabaseRules::Write& write : writes) {
        if (write.path.IsAncestorOrSelfOf(at)) value = JsonTree::At(write.value, at.RelativeTo(write.path));
        else if (at.IsAncestorOrSelfOf(write.path)) JsonTree::Put(value, write.path.RelativeTo(at), write.value);
    }
    return value;
}

}  // namespace

DatabaseRules::DatabaseRules() = default;

std::optional<DatabaseRules> DatabaseRules::Parse(const std::string& text, std::string* error) {
    // The last argument lets the document carry comments.
    Json document = Json::parse(text, nullptr, false, true);
    if (document.is_discarded() || !document.is_object() || !document.contains("rules") ||
        !document["rules"].is_object()) {
        if (error) *error = "the rules file is not an object with \"rules\"";
        return std::nullopt;
    }
    DatabaseRules rules;
    if (!ParseNode(document["rules"], rules.root, "rules", error)) return std::nullopt;
    return rules;
}

bool DatabaseRules::ParseNode(const Json& object, Node& node, const std::string& where, std::string* error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const std::string here = where + "/" + key;
        if (key == ".read" || key == ".write" || key == ".validate") {
            auto rule = ParseRule(it.value(), here, error);
            if (!rule) return false;
            (key == ".read" ? node.read : key == ".write" ? node.write : node.validate) = std::move(rule);
        } else if (!key.empty() && key[0] == '.') {
            continue;  // ".indexOn" and the like change nothing here
        } else if (!it.value().is_object()) {
            if (error) *error = here + ": a child is an object of rules";
            return false;
        } else if (key[0] == '$') {
            if (!node.wildcard.empty()) {
                if (error) *error = here + ": one wildcard per level";
                return false;
            }
            node.wildcard = key;
            node.wildcardNode = std::make_shared<Node>();
            if (!ParseNode(it.value(), *node.wildcardNode, here, error)) return false;
        } else {
            if (!ParseNode(it.value(), node.children[key], here, error)) return false;
        }
    }
    // This comes after the loop because a child's flag is set by its own ParseNode; one rule deep
    // down thus marks the nodes above it.
    node.validatesBelow = node.validate.has_value() || (node.wildcardNode && node.wildcardNode->validatesBelow);
    for (const auto& [name, child] : node.children) node.validatesBelow = node.validatesBelow || child.validatesBelow;
    return true;
}

const DatabaseRules::Node* DatabaseRules::ChildOf(const Node& node, const std::string& key,
                                                  std::map<std::string, std::string>& captures) {
    // A named child wins over the wildcard and captures nothing: with children "admin" and "$uid",
    // the key "admin" never reaches the "$uid" rules.
    auto named = node.children.find(key);
    if (named != node.children.end()) return &named->second;
    if (!node.wildcardNode) return nullptr;
    captures[node.wildcard] = key;
    return node.wildcardNode.get();
}

bool DatabaseRules::CanRead(const CloudPath& path, const Json& auth, const Reader& stored, int64_t now) const {
    RuleExpression::Scope scope;
    scope.auth = auth;
    scope.now = now;
    scope.data = stored;
    const Node* node = &root;
    for (size_t depth = 0; node; ++depth) {
        scope.location = path.Prefix(depth);
        // Captures grow level by level, so a rule sees only the wildcards matched at or above its
        // node.
        if (node->read && node->read->Evaluate(scope)) return true;
        // Rules below the path are not consulted: a grant on users/u1 does not allow reading
        // users.
        if (depth == path.Depth()) return false;
        node = ChildOf(*node, path.Keys()[depth], scope.captures);
    }
    return false;
}

bool DatabaseRules::CanWrite(const std::vector<Write>& writes, const Json& auth, const Reader& stored, int64_t now) const {
    if (writes.empty()) return false;
    // Holds writes and stored by reference, so it must not outlive this call.
    Reader after = [&](const CloudPath& at) { return After(writes, stored, at); };
    for (const Write& write : writes) {
        RuleExpression::Scope scope;
        scope.auth = auth;
        scope.now = now;
        scope.data = stored;
        scope.newData = after;
        bool granted = false;
        const Node* node = &root;
        // The nodes from the root to the write's path, with what each captured.
        std::vector<std::pair<const Node*, std::map<std::string, std::string>>> trail;
        for (size_t depth = 0; node; ++depth) {
            scope.location = write.path.Prefix(depth);
            trail.emplace_back(node, scope.captures);
            // Once granted, further write rules are skipped, but the walk goes on to fill the
            // trail for the validate rules.
            if (!granted && node->write && node->write->Evaluate(scope)) granted = true;
            if (depth == write.path.Depth()) break;
            node = ChildOf(*node, write.path.Keys()[depth], scope.captures);
        }
        if (!granted) return false;
        for (size_t depth = 0; depth < trail.size(); ++depth) {
            const Node& ruleNode = *trail[depth].first;
            scope.location = write.path.Prefix(depth);
            scope.captures = trail[depth].second;
            // The second test catches rules that end before the path does. Writing users/u1/name
            // with rules only down to users/$uid gives a trail of 3 for a depth of 3, so the last
            // node is judged by its own rule at users/u1, not as the written node.
            if (depth + 1 < trail.size() || trail.size() <= write.path.Depth()) {
                // Above the write's path: its own rule only.
                if (ruleNode.validate && !after(scope.location).is_null() && !ruleNode.validate->Evaluate(scope))
                    return false;
            } else if (!Validates(ruleNode, scope.location, scope, after)) {
                return false;
            }
        }
    }
    return true;
}

bool DatabaseRules::ReadsWrittenValue(const CloudPath& path) const {
    std::map<std::string, std::string> captures;
    const Node* node = &root;
    for (size_t depth = 0; node; ++depth) {
        if ((node->write && node->write->ReadsNewData()) || node->validate) return true;
        // Validate rules under the path would look at the written value, so the flag gathered
        // while parsing answers for them.
        if (depth == path.Depth()) return node->validatesBelow;
        node = ChildOf(*node, path.Keys()[depth], captures);
    }
    return false;
}

// The node's own rule and those below it, wherever the new data is not null.
bool DatabaseRules::Validates(const Node& node, const CloudPath& at, RuleExpression::Scope scope, const Reader& after) const {
    if (!node.validatesBelow) return true;  // nothing to hold it to
    const Json value = after(at);
    if (value.is_null()) return true;
    scope.location = at;
    if (node.validate && !node.validate->Evaluate(scope)) return false;
    if (!value.is_object()) return true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // A copy for each child keeps one sibling's capture out of the next one's rules.
        RuleExpression::Scope below = scope;
        const Node* child = ChildOf(node, it.key(), below.captures);
        auto path = at.Child(it.key());
        if (child && path && !Validates(*child, *path, below, after)) return false;
    }
    return true;
}
