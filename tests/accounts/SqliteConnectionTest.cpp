// Statements kept prepared by the connection behave as freshly prepared ones: their bindings
// and rows start over, the same text may run nested, and one dropped half read holds nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "accounts/SqliteConnection.h"

namespace {

// Runs statements against a three-row table in a database file that is new for each test.
// WordsFrom builds a Statement with one fixed text on every call, so calling it again, or while
// another Statement of the same text is still stepping, is how the tests reach the connection's
// reuse. The words that come back show whether a binding, a row position or an open read leaked
// from one use into the next.
class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.Execute("CREATE TABLE words(n INTEGER PRIMARY KEY, word TEXT)");
        db.Execute("INSERT INTO words VALUES(1, 'bir'), (2, 'iki'), (3, 'uc')");
    }

    std::vector<std::string> WordsFrom(int64_t first) {
        SqliteConnection::Statement select(db, "SELECT word FROM words WHERE n >= ? ORDER BY n");
        select.Bind(1, first);
        std::vector<std::string> words;
        while (select.Step()) words.push_back(select.Text(0));
        return words;
    }

    engine::testing::TempFolder folder{"sqlite_connection"};
    // Members are destroyed in reverse order, so declaring the connection after the folder lets it
    // go before the folder that holds its file.
    SqliteConnection db{folder.Path("store.sqlite"), 1000};
};

TEST_F(SqliteConnectionTest, AStatementUsedAgainStartsFromItsFirstRowWithItsNewBindings) {
    EXPECT_EQ(WordsFrom(2), (std::vector<std::string>{"iki", "uc"}));
    // The run above stepped to its end with 2 bound: a kept position would give no rows here, and
    // a kept binding would leave out "bir".
    EXPECT_EQ(WordsFrom(1), (std::vector<std::string>{"bir", "iki", "uc"}));
    EXPECT_EQ(WordsFrom(3), (std::vector<std::string>{"uc"}));
}

TEST_F(SqliteConnectionTest, ABindingDoesNotOutliveItsStatement) {
    {
        SqliteConnection::Statement insert(db, "INSERT INTO words VALUES(?, ?)");
        insert.Bind(1, int64_t(4)).Bind(2, std::string("dort")).Run();
    }
    {
        SqliteConnection::Statement insert(db, "INSERT INTO words VALUES(?, ?)");
        insert.Bind(1, int64_t(5)).Run();  // the word left unbound is null, not "dort"
    }
    SqliteConnection::Statement select(db, "SELECT count(*) FROM words WHERE word IS NULL AND n = 5");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Number(0), 1);
}

TEST_F(SqliteConnectionTest, TheSameTextRunsNestedWithRowsOfItsOwn) {
    SqliteConnection::Statement outer(db, "SELECT word FROM words WHERE n >= ? ORDER BY n");
    outer.Bind(1, int64_t(1));
    std::vector<std::string> pairs;
    // The inner query has the same text and runs while the outer one is between rows. One shared
    // prepared statement would be rebound from 1 to 3 and lose the outer position, so three pairs
    // come only if the two are separate.
    while (outer.Step()) {
        const std::string first = outer.Text(0);
        for (const std::string& second : WordsFrom(3)) pairs.push_back(first + "-" + second);
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"bir-uc", "iki-uc", "uc-uc"}));
}

TEST_F(SqliteConnectionTest, AStatementDroppedHalfReadKeepsNoReadOpen) {
    {
        SqliteConnection::Statement select(db, "SELECT word FROM words WHERE n >= ? ORDER BY n");
        select.Bind(1, int64_t(1));
        ASSERT_TRUE(select.Step());
    }
    SqliteConnection other(folder.Path("store.sqlite"), 1000);
    other.Execute("INSERT INTO words VALUES(4, 'dort')");
    EXPECT_EQ(WordsFrom(4), (std::vector<std::string>{"dort"})) << "a held read would still see the old file";
}

TEST_F(SqliteConnectionTest, ABadStatementStillFailsEveryTime) {
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(SqliteConnection::Statement(db, "SELECT nothing FROM nowhere"), SqliteConnection::Error) << attempt;
}

}  // namespace
