#pragma once
// The JSON tree of the cloud database kept in an SQLite file: each row holds the normal-form
// subtree at its path, and no row lies below another, so a whole player record is one row and
// a write deep inside a record rewrites that row. Reads and writes see the tree, never the rows.
// The caller holds the connection and its transaction (SqliteConnection::Error on failure).
#include <functional>
#include <string>

#include "accounts/CloudPath.h"
#include "accounts/JsonTree.h"
#include "accounts/SqliteConnection.h"

class CloudTreeStore {
public:
    using Json = JsonTree::Json;

    explicit CloudTreeStore(SqliteConnection& connection);  // creates the table when absent

    // The normal-form node at the path; null when absent.
    Json Read(const CloudPath& path);
    // Replaces the node at the path with a normal-form value; null removes it.
    void Write(const CloudPath& path, const Json& value);
    // The same with the value as the text of its normal form (JsonTree::NormalText; "null"
    // removes): a node that is a row of its own is stored as the text stands.
    void WriteText(const CloudPath& path, const std::string& text);

private:
    struct Row {
        bool found = false;
        CloudPath path;
        std::string text;  // the row's JSON, parsed only where it is needed
    };
    // The row at the path or above it, if any; a row at the path itself brings its text only
    // when reading (a write replaces it unread).
    Row Holding(const CloudPath& path, bool reading);
    // Where the row holding the path is: none, a row at the path itself, or a row above it, which
    // then takes the value.
    enum class Holder { None, AtThePath, Above };
    Holder WriteInside(const CloudPath& path, const std::function<Json()>& value);
    void Store(const CloudPath& path, const std::string& text);
    void RemoveBelow(const CloudPath& path);

    SqliteConnection& connection;
};
