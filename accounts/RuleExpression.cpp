/*
 * Parses a small expression language into a tree and evaluates it to a yes or no for a given
 * scope. Tokenize splits the text, Parser builds immutable nodes by recursive descent, and
 * Evaluator walks them, reading stored data through the scope's functions. Values are either plain
 * JSON or a Snapshot, a location that is read only when a method asks for its content. Errors are
 * exceptions internally: Parse turns them into an empty result with a message, and Evaluate turns
 * them into false.
 */
#include "accounts/RuleExpression.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <variant>
#include <vector>

#include "accounts/JsonTree.h"

namespace {

using Json = RuleExpression::Json;

// ---------------------------------------------------------------- tokens

enum class TokenKind { Name, Number, String, Symbol, End };

// The text holds a name, a symbol or a string without its quotes and escapes. The number is set
// only for Number tokens.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    double number = 0.0;
};

// Raised by the tokenizer and the parser; its message is what Parse hands to its caller.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<Token> Tokenize(const std::string& text) {
    // Longer symbols stand before their own prefixes because the first match wins. If "!" came
    // before "!==", the text "a !== b" would split into "!" and a stray "=".
    static const char* symbols[] = {"===", "!==", "==", "!=", "<=", ">=", "&&", "||", "<", ">", "!", "+", "-",
                                    "*",   "/",   "%",  "(",  ")",  "[",  "]",  ".",  ",", "?", ":"};
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
            // A '$' is allowed in names, so a path variable such as $uid arrives as one Name token
            // with its '$' kept.
            size_t end = i + 1;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == '$'))
                ++end;
            tokens.push_back({TokenKind::Name, text.substr(i, end - i)});
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
            Token token{TokenKind::Number, text.substr(i, end - i)};
            token.number = std::stod(token.text);
            tokens.push_back(token);
            i = end;
        } else if (c == '\'' || c == '"') {
            std::string value;
            size_t end = i + 1;
            for (; end < text.size() && text[end] != c; ++end) {
                // A backslash makes the next character literal, so an escaped quote does not end
                // the text. There are no special escapes: backslash and n give the letter n.
                if (text[end] == '\\' && end + 1 < text.size()) ++end;
                value += text[end];
            }
            // The loop also stops at the end of the input, so this separates a missing closing
            // quote from a found one.
            if (end >= text.size()) throw SyntaxError("a text is not closed");
            tokens.push_back({TokenKind::String, value});
            i = end + 1;
        } else {
            bool matched = false;
            for (const char* symbol : symbols) {
                const std::string s(symbol);
                if (text.compare(i, s.size(), s) == 0) {
                    tokens.push_back({TokenKind::Symbol, s});
                    i += s.size();
                    matched = true;
                    break;
                }
            }
            if (!matched) throw SyntaxError(std::string("unexpected character '") + c + "'");
        }
    }
    // The closing End token lets the parser look at the current token without a bounds check,
    // since it does not step past End.
    tokens.push_back({TokenKind::End, ""});
    return tokens;
}

}  // namespace

// ---------------------------------------------------------------- syntax tree

struct RuleExpression::Node {
    // The kind fixes the operands: Member has its owner, Index the owner and the key, Call the
    // receiver and then the arguments, Conditional the condition and both branches. List holds its
    // items, and Literal and Name have none.
    enum class Kind { Literal, Name, Member, Index, Call, List, Unary, Binary, Conditional };
    Kind kind = Kind::Literal;
    Json literal;
    std::string name;  // a name, a member, a method or an operator
    std::vector<std::shared_ptr<const Node>> operands;
};

namespace {

using Node = RuleExpression::Node;
using NodePtr = std::shared_ptr<const Node>;

// Builds a node completely before it is shared as const, so copies of an expression can share one
// tree.
NodePtr Make(Node::Kind kind, std::string name, std::vector<NodePtr> operands, Json literal = {}) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->name = std::move(name);
    node->operands = std::move(operands);
    node->literal = std::move(literal);
    return node;
}

// Each precedence level has its own method, which calls the next tighter one for its operands.
// From loosest to tightest they are Conditional, Or, And, Equality, Relation, Sum, Product, Unary
// and Postfix.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    NodePtr Whole() {
        NodePtr expression = Conditional();
        // Leftover tokens are an error: in "true false" the first word is a complete expression,
        // and ignoring the second would accept a malformed rule.
        if (Peek().kind != TokenKind::End) throw SyntaxError("unexpected '" + Peek().text + "'");
        return expression;
    }

private:
    const Token& Peek() const { return tokens[at]; }
    bool IsSymbol(const char* symbol) const { return Peek().kind == TokenKind::Symbol && Peek().text == symbol; }
    // Consumes the symbol only on a match, so the methods can try one alternative after another
    // without backing up.
    bool Accept(const char* symbol) {
        if (!IsSymbol(symbol)) return false;
        ++at;
        return true;
    }
    void Expect(const char* symbol) {
        if (!Accept(symbol)) throw SyntaxError(std::string("expected '") + symbol + "'");
    }

    // Both branches recurse to this level, so "a ? b : c ? d : e" groups as "a ? b : (c ? d : e)".
    NodePtr Conditional() {
        NodePtr condition = Or();
        if (!Accept("?")) return condition;
        NodePtr then = Conditional();
        Expect(":");
        NodePtr otherwise = Conditional();
        return Make(Node::Kind::Conditional, "?", {condition, then, otherwise});
    }
    // Looping and wrapping the left side groups from the left, and taking And as the operand makes
    // "a || b && c" mean "a || (b && c)".
    NodePtr Or() {
        NodePtr left = And();
        while (Accept("||")) left = Make(Node::Kind::Binary, "||", {left, And()});
        return left;
    }
    NodePtr And() {
        NodePtr left = Equality();
        while (Accept("&&")) left = Make(Node::Kind::Binary, "&&", {left, Equality()});
        return left;
    }
    NodePtr Equality() {
        NodePtr left = Relation();
        while (true) {
            // The two- and three-character forms become the same operator, so "===" is no stricter
            // than "==" during evaluation.
            if (Accept("===") || Accept("==")) left = Make(Node::Kind::Binary, "==", {left, Relation()});
            else if (Accept("!==") || Accept("!=")) left = Make(Node::Kind::Binary, "!=", {left, Relation()});
            else return left;
        }
    }
    // Takes at most one comparison. In "1 < 2 < 3" the second "<" is left over, and the caller
    // rejects it as unexpected.
    NodePtr Relation() {
        NodePtr left = Sum();
        for (const char* op : {"<=", ">=", "<", ">"})
            if (Accept(op)) return Make(Node::Kind::Binary, op, {left, Sum()});
        return left;
    }
    // The left side grows with each step, so "10 - 3 - 2" is (10 - 3) - 2 = 5, not 10 - (3 - 2) =
    // 9.
    NodePtr Sum() {
        NodePtr left = Product();
        while (true) {
            if (Accept("+")) left = Make(Node::Kind::Binary, "+", {left, Product()});
            else if (Accept("-")) left = Make(Node::Kind::Binary, "-", {left, Product()});
            else return left;
        }
    }
    NodePtr Product() {
        NodePtr left = Unary();
        while (true) {
            if (Accept("*")) left = Make(Node::Kind::Binary, "*", {left, Unary()});
            else if (Accept("/")) left = Make(Node::Kind::Binary, "/", {left, Unary()});
            else if (Accept("%")) left = Make(Node::Kind::Binary, "%", {left, Unary()});
            else return left;
        }
    }
    // Calls itself, so "!!a" is allowed. Postfix binds tighter, so "!data.exists()" negates the
    // result of the call. Negative numbers also arise here, as a minus applied to a literal.
    NodePtr Unary() {
        if (Accept("!")) return Make(Node::Kind::Unary, "!", {Unary()});
        if (Accept("-")) return Make(Node::Kind::Unary, "-", {Unary()});
        return Postfix();
    }
    // Each suffix wraps the node built so far. "data.child('a').val()" becomes a val call whose
    // receiver is a child call whose receiver is the name data.
    NodePtr Postfix() {
        NodePtr node = Primary();
        while (true) {
            if (Accept(".")) {
                if (Peek().kind != TokenKind::Name) throw SyntaxError("expected a name after '.'");
                std::string member = tokens[at++].text;
                // An opening parenthesis straight after the name decides between a method call and
                // a plain member.
                if (Accept("(")) node = Make(Node::Kind::Call, member, Arguments(node));
                else node = Make(Node::Kind::Member, member, {node});
            } else if (Accept("[")) {
                NodePtr index = Conditional();
                Expect("]");
                node = Make(Node::Kind::Index, "[]", {node, index});
            } else {
                return node;
            }
        }
    }
    // The call's receiver first, then its arguments, up to the closing parenthesis.
    std::vector<NodePtr> Arguments(NodePtr receiver) {
        std::vector<NodePtr> operands{std::move(receiver)};
        if (Accept(")")) return operands;
        do operands.push_back(Conditional());
        while (Accept(","));
        Expect(")");
        return operands;
    }
    NodePtr Primary() {
        const Token token = Peek();
        if (token.kind == TokenKind::Number) {
            ++at;
            return Make(Node::Kind::Literal, "", {}, Json(token.number));
        }
        if (token.kind == TokenKind::String) {
            ++at;
            return Make(Node::Kind::Literal, "", {}, Json(token.text));
        }
        if (token.kind == TokenKind::Name) {
            ++at;
            // These three words become literals here, so the evaluator does not meet them as
            // names.
            if (token.text == "true") return Make(Node::Kind::Literal, "", {}, Json(true));
            if (token.text == "false") return Make(Node::Kind::Literal, "", {}, Json(false));
            if (token.text == "null") return Make(Node::Kind::Literal, "", {}, Json());
            return Make(Node::Kind::Name, token.text, {});
        }
        // Parentheses shape the tree only through the recursion and leave no node of their own.
        if (Accept("(")) {
            NodePtr inner = Conditional();
            Expect(")");
            return inner;
        }
        if (Accept("[")) {
            std::vector<NodePtr> items;
            // An empty list is allowed, but after a comma another item must follow, so "[1,]" is
            // an error.
            if (!Accept("]")) {
                do items.push_back(Conditional());
                while (Accept(","));
                Expect("]");
            }
            return Make(Node::Kind::List, "[", std::move(items));
        }
        throw SyntaxError(token.kind == TokenKind::End ? "the expression ends too early" : "unexpected '" + token.text + "'");
    }

    std::vector<Token> tokens;
    size_t at = 0;
};

// ---------------------------------------------------------------- evaluation

struct EvaluationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stored location as the rules see it: data or newData at a path.
struct Snapshot {
    // Chooses the reader: true reads the state after the write, false the state before it. Methods
    // that move to another path carry it along.
    bool after = false;
    CloudPath path;
};

using Value = std::variant<Json, Snapshot>;

// Works out one expression against one scope. It throws wherever a type does not fit, leaving it
// to Evaluate to decide what a failure means.
class Evaluator {
public:
    explicit Evaluator(const RuleExpression::Scope& scope) : scope(scope) {}

    Value Eval(const Node& node) {
        switch (node.kind) {
        case Node::Kind::Literal: return node.literal;
        case Node::Kind::Name: return Name(node.name);
        case Node::Kind::Member: return Member(Eval(*node.operands[0]), node.name);
        case Node::Kind::Index: return Index(Eval(*node.operands[0]), Eval(*node.operands[1]));
        case Node::Kind::Call: return Call(node);
        case Node::Kind::List: {
            Json list = Json::array();
            // Plain rejects a snapshot as a list item, so a list holds only real values.
            for (const NodePtr& item : node.operands) list.push_back(Plain(Eval(*item)));
            return list;
        }
        case Node::Kind::Unary: {
            Json operand = Plain(Eval(*node.operands[0]));
            if (node.name == "!") return Json(!Truth(operand));
            if (!operand.is_number()) throw EvaluationError("'-' needs a number");
            return Json(-operand.get<double>());
        }
        case Node::Kind::Binary: return Binary(node);
        case Node::Kind::Conditional:
            // Only the chosen branch is evaluated, so an error in the other one does no harm.
            return Truth(Plain(Eval(*node.operands[0]))) ? Eval(*node.operands[1]) : Eval(*node.operands[2]);
        }
        throw EvaluationError("unknown expression");
    }

    // There is no conversion to a boolean: 0, an empty text and null all throw instead of counting
    // as false.
    static bool Truth(const Json& value) {
        if (!value.is_boolean()) throw EvaluationError("a condition must be true or false");
        return value.get<bool>();
    }

private:
    // Resolves a bare name. The names data and newData point to the same location in different
    // states, while root starts at the top of the state before the write.
    Value Name(const std::string& name) {
        if (name == "auth") return scope.auth;
        if (name == "now") return Json(scope.now);
        if (name == "data") return Snapshot{false, scope.location};
        if (name == "root") return Snapshot{false, CloudPath()};
        if (name == "newData") {
            // An absent newData reader marks a read, so a rule that needs the new value fails here
            // instead of seeing null.
            if (!scope.newData) throw EvaluationError("newData is not known for a read");
            return Snapshot{true, scope.location};
        }
        if (!name.empty() && name[0] == '$') {
            // The lookup uses the name with its '$', so the capture keys must contain it too.
            auto it = scope.captures.find(name);
            if (it == scope.captures.end()) throw EvaluationError("unknown variable " + name);
            return Json(it->second);
        }
        throw EvaluationError("unknown name " + name);
    }

    // Guards the places that need a value: "data == 'x'" throws, while "data.val() == 'x'"
    // compares.
    Json Plain(const Value& value) {
        if (std::holds_alternative<Snapshot>(value)) throw EvaluationError("a snapshot is not a value; use val()");
        return std::get<Json>(value);
    }

    // Without a reader the location counts as empty, the same as when nothing is stored there.
    Json Stored(const Snapshot& snapshot) {
        const auto& read = snapshot.after ? scope.newData : scope.data;
        return read ? read(snapshot.path) : Json();
    }

    Value Member(const Value& owner, const std::string& name) {
        Json object = Plain(owner);
        // The length counts bytes of the stored text, so a letter that takes two bytes in UTF-8
        // counts as 2.
        if (object.is_string() && name == "length") return Json(static_cast<double>(object.get_ref<const std::string&>().size()));
        if (!object.is_object()) throw EvaluationError("no member " + name + " here");
        auto it = object.find(name);
        // A missing member of an object is null, but asking null for a member throws above. With
        // auth null, "auth.uid" is therefore an error and not null.
        return it == object.end() ? Json() : *it;
    }

    Value Index(const Value& owner, const Value& index) {
        Json object = Plain(owner);
        Json key = Plain(index);
        if (object.is_object() && key.is_string()) {
            auto it = object.find(key.get<std::string>());
            return it == object.end() ? Json() : *it;
        }
        if (object.is_array() && key.is_number()) {
            const double at = key.get<double>();
            // A negative, fractional or too large position gives null. For a list of 3 items, 2
            // finds the last one, while 3, -1 and 1.5 find nothing. The test comes before the
            // cast, which is not defined for such values.
            if (at < 0 || at >= static_cast<double>(object.size()) || at != std::floor(at)) return Json();
            return object[static_cast<size_t>(at)];
        }
        throw EvaluationError("cannot index this value");
    }

    // Fetches an argument that has to be text. The position counts the receiver as 0, so the first
    // argument is 1.
    std::string TextArgument(const Node& call, size_t at) {
        if (call.operands.size() <= at) throw EvaluationError(call.name + " needs an argument");
        Json argument = Plain(Eval(*call.operands[at]));
        if (!argument.is_string()) throw EvaluationError(call.name + " needs a text");
        return argument.get<std::string>();
    }

    // The receiver's type decides which methods exist: those of a location for a snapshot, text
    // searches for a string, and contains for a list. Another combination falls through to the
    // error at the end.
    Value Call(const Node& call) {
        Value receiver = Eval(*call.operands[0]);
        const std::string& method = call.name;
        if (std::holds_alternative<Snapshot>(receiver)) {
            const Snapshot snapshot = std::get<Snapshot>(receiver);
            if (method == "val") return JsonTree::Present(Stored(snapshot));
            // A stored null and an absent node are the same here: neither exists.
            if (method == "exists") return Json(!Stored(snapshot).is_null());
            if (method == "isString") return Json(Stored(snapshot).is_string());
            if (method == "isNumber") return Json(Stored(snapshot).is_number());
            if (method == "isBoolean") return Json(Stored(snapshot).is_boolean());
            if (method == "parent") {
                if (snapshot.path.IsRoot()) throw EvaluationError("the root has no parent");
                // The parent belongs to the same state, so a step up from newData still sees the
                // data after the write.
                return Snapshot{snapshot.after, snapshot.path.Parent()};
            }
            // Only moves the path and reads nothing. The argument may have several levels, because
            // Below parses it as a path.
            if (method == "child") return Snapshot{snapshot.after, Below(snapshot.path, TextArgument(call, 1))};
            if (method == "hasChild") return Json(!Stored({snapshot.after, Below(snapshot.path, TextArgument(call, 1))}).is_null());
            if (method == "hasChildren") {
                Json stored = Stored(snapshot);
                // One operand is the receiver alone, so no names were given and having at least
                // one child is enough.
                if (call.operands.size() == 1) return Json(stored.is_object() && !stored.empty());
                Json names = Plain(Eval(*call.operands[1]));
                if (!names.is_array()) throw EvaluationError("hasChildren needs a list of names");
                for (const Json& name : names) {
                    if (!name.is_string()) throw EvaluationError("hasChildren needs names");
                    // All the names must be present, so the first missing one settles it. They are
                    // looked up as direct keys, not as paths, and an empty list of names gives
                    // true.
                    if (!stored.is_object() || !stored.contains(name.get<std::string>())) return Json(false);
                }
                return Json(true);
            }
            throw EvaluationError("no method " + method + " on a snapshot");
        }
        Json value = Plain(receiver);
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (method == "contains") return Json(text.find(TextArgument(call, 1)) != std::string::npos);
            // A reverse search that starts at position 0 can match only there, so it tests the
            // beginning without scanning the rest of the text.
            if (method == "beginsWith") return Json(text.rfind(TextArgument(call, 1), 0) == 0);
            if (method == "endsWith") {
                const std::string end = TextArgument(call, 1);
                // The length test comes first because the subtraction is unsigned and would wrap
                // around when the ending is longer than the text.
                return Json(text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0);
            }
        }
        if (value.is_array() && method == "contains") {
            // The checked access throws when the argument is missing, and Evaluate catches that
            // like the other errors.
            Json wanted = Plain(Eval(*call.operands.at(1)));
            for (const Json& item : value)
                if (item == wanted) return Json(true);
            return Json(false);
        }
        throw EvaluationError("no method " + method + " here");
    }

    // The relative text is joined to the location it starts from. Text that CloudPath cannot parse
    // is an error, not an absent node.
    static CloudPath Below(const CloudPath& at, const std::string& relative) {
        auto path = CloudPath::Parse(relative);
        if (!path) throw EvaluationError("not a path: " + relative);
        return at.Join(*path);
    }

    // Numbers are compared as doubles because literals in a rule are doubles while stored ones may
    // be integers: a stored 3 equals the literal 3. Values of different types are unequal and do
    // not throw.
    static bool Same(const Json& left, const Json& right) {
        if (left.is_number() && right.is_number()) return left.get<double>() == right.get<double>();
        return left == right;
    }

    Value Binary(const Node& node) {
        const std::string& op = node.name;
        // The right side is skipped once the left one decides. In "auth != null && auth.uid ==
        // $uid" this keeps a null auth from reaching the member access, which would throw.
        if (op == "&&") return Json(Truth(Plain(Eval(*node.operands[0]))) && Truth(Plain(Eval(*node.operands[1]))));
        if (op == "||") return Json(Truth(Plain(Eval(*node.operands[0]))) || Truth(Plain(Eval(*node.operands[1]))));
        // The remaining operators need both sides, so an error in either one ends the evaluation.
        Json left = Plain(Eval(*node.operands[0]));
        Json right = Plain(Eval(*node.operands[1]));
        if (op == "==") return Json(Same(left, right));
        if (op == "!=") return Json(!Same(left, right));
        // One text is enough to make this a join, and then the other side must be text as well:
        // 'a' + 1 throws instead of converting the number.
        if (op == "+" && (left.is_string() || right.is_string())) {
            if (!left.is_string() || !right.is_string()) throw EvaluationError("'+' joins two texts");
            return Json(left.get<std::string>() + right.get<std::string>());
        }
        if (op == "<" || op == ">" || op == "<=" || op == ">=") {
            // Texts are ordered character by character, so '10' comes before '9' although the
            // number 10 is larger.
            if (left.is_string() && right.is_string()) return Json(Compare(op, left.get<std::string>().compare(right.get<std::string>())));
            if (!left.is_number() || !right.is_number()) throw EvaluationError("'" + op + "' compares numbers or texts");
            const double a = left.get<double>(), b = right.get<double>();
            return Json(Compare(op, a < b ? -1 : (a > b ? 1 : 0)));
        }
        if (!left.is_number() || !right.is_number()) throw EvaluationError("'" + op + "' needs numbers");
        const double a = left.get<double>(), b = right.get<double>();
        if (op == "+") return Json(a + b);
        if (op == "-") return Json(a - b);
        if (op == "*") return Json(a * b);
        if (op == "/") return Json(a / b);
        // Only "%" is left at this point. The result takes the sign of the left side: 7 % 4 is 3
        // and -7 % 4 is -3.
        return Json(std::fmod(a, b));
    }

    // Only the sign of the order counts: negative for less, zero for equal, positive for greater.
    // Text and number comparisons can therefore share it.
    static bool Compare(const std::string& op, int order) {
        if (op == "<") return order < 0;
        if (op == ">") return order > 0;
        if (op == "<=") return order <= 0;
        return order >= 0;
    }

    // Held by reference, so the scope must outlive the evaluator, as it does within Evaluate.
    const RuleExpression::Scope& scope;
};

}  // namespace

// The caller may pass a null error pointer. On success the error text is left untouched. Catching
// the general exception type also covers a number too large for a double, which the conversion
// itself reports.
std::optional<RuleExpression> RuleExpression::Parse(const std::string& text, std::string* error) {
    try {
        RuleExpression expression;
        expression.text = text;
        expression.root = Parser(Tokenize(text)).Whole();
        return expression;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Builds the one-node tree directly, so there is no text to parse and no failure to handle.
RuleExpression RuleExpression::Constant(bool value) {
    RuleExpression expression;
    expression.text = value ? "true" : "false";
    expression.root = Make(Node::Kind::Literal, "", {}, Json(value));
    return expression;
}

namespace {

// Searches the whole tree, including branches that an evaluation might skip. Only a bare name
// counts: the text in "root.child('newData')" is a literal and does not match.
bool NamesNewData(const Node& node) {
    if (node.kind == Node::Kind::Name && node.name == "newData") return true;
    for (const NodePtr& operand : node.operands)
        if (operand && NamesNewData(*operand)) return true;
    return false;
}

}  // namespace

bool RuleExpression::ReadsNewData() const { return root && NamesNewData(*root); }

// A failure anywhere makes the whole answer false, not just the part that failed. With auth null,
// "!(auth.uid == 'x')" is false and not true, and an error on the left of "||" keeps the right
// side from being tried.
bool RuleExpression::Evaluate(const Scope& scope) const {
    if (!root) return false;
    try {
        Evaluator evaluator(scope);
        const Value result = evaluator.Eval(*root);
        // The result must be a boolean. A bare "data" gives a snapshot and so false, and a number
        // or text throws in Truth and ends as false too.
        return std::holds_alternative<Json>(result) && Evaluator::Truth(std::get<Json>(result));
    } catch (const std::exception&) {
        return false;
    }
}
