/*
 * Maps reads and writes of a JSON tree onto rows that each hold a whole subtree. Each operation
 * first asks Holding for the row at or above the path: when one lies above, the work happens
 * inside that row's JSON; when there is none, a read gathers the rows below and a write clears
 * them. Write and WriteText thereby keep rows from lying below one another, which Read relies on.
 * An operation takes several statements, so the caller's transaction must span it.
 */
#include "accounts/CloudTreeStore.h"

namespace {

using Json = CloudTreeStore::Json;

Json ParseStored(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) throw SqliteConnection::Error("a stored node is not JSON");
    return value;
}

}  // namespace

CloudTreeStore::CloudTreeStore(SqliteConnection& connection) : connection(connection) {
    connection.Execute("CREATE TABLE IF NOT EXISTS cloud_nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

CloudTreeStore::Row CloudTreeStore::Holding(const CloudPath& path, bool reading) {
    // The path alone first: a row's value is read from the file only when it is wanted.
    std::string sql = "SELECT path FROM cloud_nodes WHERE path IN (?";
    // One placeholder for the root and one for each key: a/b asks for "", "a" and "a/b".
    for (size_t i = 0; i < path.Depth(); ++i) sql += ",?";
    sql += ") ORDER BY length(path) LIMIT 1";
    SqliteConnection::Statement select(connection, sql.c_str());
    for (size_t depth = 0; depth <= path.Depth(); ++depth)
        select.Bind(static_cast<int>(depth) + 1, path.Prefix(depth).Text());
    Row row;
    if (!select.Step()) return row;
    auto at = CloudPath::Parse(select.Text(0));
    if (!at) throw SqliteConnection::Error("a stored path is not valid");
    row.found = true;
    row.path = *at;
    // A write at the row's own path replaces it, so its text is left empty.
    if (reading || row.path != path) {
        SqliteConnection::Statement value(connection, "SELECT value FROM cloud_nodes WHERE path = ?");
        value.Bind(1, row.path.Text());
        if (!value.Step()) throw SqliteConnection::Error("a stored node went while it was read");
        row.text = value.Text(0);
    }
    return row;
}

Json CloudTreeStore::Read(const CloudPath& path) {
    Row holding = Holding(path, true);
    if (holding.found) return JsonTree::At(ParseStored(holding.text), path.RelativeTo(holding.path));
    const std::string prefix = path.IsRoot() ? "" : path.Text() + "/";
    SqliteConnection::Statement below(connection, path.IsRoot()
                                                      ? "SELECT path, value FROM cloud_nodes WHERE path > '' ORDER BY path"
                                                      : "SELECT path, value FROM cloud_nodes WHERE path >= ? AND path < ? ORDER BY path");
    // The range from a/ up to a0 takes a/b and a/b/c but neither a-b nor ab, since '-' sorts
    // before '/' and 'b' after '0'.
    if (!path.IsRoot()) below.Bind(1, prefix).Bind(2, path.Text() + "0");  // '0' follows '/'
    Json tree;
    while (below.Step()) {
        auto at = CloudPath::Parse(below.Text(0));
        if (!at) throw SqliteConnection::Error("a stored path is not valid");
        JsonTree::Put(tree, at->RelativeTo(path), ParseStored(below.Text(1)));
    }
    return tree;
}

void CloudTreeStore::Write(const CloudPath& path, const Json& value) {
    const Holder holder = WriteInside(path, [&] { return value; });
    // The row above has taken the value; another row here would lie below it.
    if (holder == Holder::Above) return;
    // A row at the path itself has none below it: a value replaces it.
    if (holder == Holder::None || value.is_null()) RemoveBelow(path);
    if (!value.is_null()) Store(path, JsonTree::Dump(value));
}

void CloudTreeStore::WriteText(const CloudPath& path, const std::string& text) {
    // A row holding null would still count as holding the path, so null goes through removal
    // instead.
    if (text == "null") return Write(path, Json());
    // The text is parsed only if a row above must take it in.
    const Holder holder = WriteInside(path, [&] { return ParseStored(text); });
    if (holder == Holder::Above) return;
    if (holder == Holder::None) RemoveBelow(path);
    Store(path, text);
}

CloudTreeStore::Holder CloudTreeStore::WriteInside(const CloudPath& path, const std::function<Json()>& value) {
    Row holding = Holding(path, false);
    if (!holding.found) return Holder::None;
    if (holding.path == path) return Holder::AtThePath;
    Json tree = ParseStored(holding.text);
    JsonTree::Put(tree, path.RelativeTo(holding.path), value());
    // When the write leaves nothing in the row, the row goes rather than holding null.
    if (tree.is_null()) {
        SqliteConnection::Statement remove(connection, "DELETE FROM cloud_nodes WHERE path = ?");
        remove.Bind(1, holding.path.Text()).Run();
    } else {
        Store(holding.path, JsonTree::Dump(tree));
    }
    return Holder::Above;
}

void CloudTreeStore::Store(const CloudPath& path, const std::string& text) {
    SqliteConnection::Statement put(connection, "INSERT OR REPLACE INTO cloud_nodes(path, value) VALUES(?, ?)");
    put.Bind(1, path.Text()).Bind(2, text).Run();
}

// The node's own row and every row below it.
void CloudTreeStore::RemoveBelow(const CloudPath& path) {
    // The root's text is empty, so the range below would run from "/" to "0" and miss its
    // children.
    if (path.IsRoot()) {
        connection.Execute("DELETE FROM cloud_nodes");
        return;
    }
    SqliteConnection::Statement remove(connection, "DELETE FROM cloud_nodes WHERE path = ? OR (path >= ? AND path < ?)");
    remove.Bind(1, path.Text()).Bind(2, path.Text() + "/").Bind(3, path.Text() + "0").Run();
}
