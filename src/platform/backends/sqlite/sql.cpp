/*
 * Thin helpers over SQLite that report failure as false with a text.
 */
#include "platform/backends/sqlite/sql.h"

#include <sqlite3.h>

namespace vantoro {

Statement::~Statement() { sqlite3_finalize(stmt); }

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    // Copied into the string before the message is freed.
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

bool transact(sqlite3* db, const std::function<bool()>& body, std::string& error) {
    // Takes the write lock at once, so a locked file fails before `body` runs.
    if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
    if (body() && exec(db, "COMMIT", error)) return true;
    // Read before the rollback, which would replace SQLite's message.
    if (error.empty()) error = sqlite3_errmsg(db);
    // A failed statement may have ended the transaction already.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace vantoro
