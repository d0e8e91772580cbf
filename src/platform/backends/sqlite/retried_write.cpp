/*
 * Runs a write in a transaction and remembers whether the last try failed, so the log tells only
 * of changes.
 */
#include "platform/backends/sqlite/retried_write.h"

#include <spdlog/spdlog.h>

#include "platform/backends/sqlite/sql.h"

namespace vantoro {

bool RetriedWrite::attempt(sqlite3* db, const std::string& what, const std::function<bool()>& body) {
    std::string error;
    if (transact(db, body, error)) {
        if (failing_) spdlog::info("{} are stored now", what);
        failing_ = false;
        return true;
    }
    // Three failures and then a success log one error and one info line.
    if (!failing_)
        spdlog::error("could not store {}: {}; they are kept in memory and stored once the file can be written", what,
                      error);
    failing_ = true;
    return false;
}

}  // namespace vantoro
