// The few SQLite calls every part of the store makes: a statement that finalizes itself, a plain
// statement run, and a write transaction that commits all of its body or none of it.
#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vantoro {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// Runs `sql` (one statement or several); false with `error` set when one fails.
bool exec(sqlite3* db, const char* sql, std::string& error);

// Runs `body` in one write transaction: all of it is committed, or none of it.
bool transact(sqlite3* db, const std::function<bool()>& body, std::string& error);

}  // namespace vantoro
