// A write the store keeps trying, once a frame, until it lands: its failure is said once rather than at
// every retry, and its landing after a failure once more.
#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace vantoro {

class RetriedWrite {
public:
    // Runs `body` in one transaction and says whether it is committed; `what` names the data kept in
    // memory meanwhile, as the log shows it ("settings 'a', 'b'", "the statistics").
    bool attempt(sqlite3* db, const std::string& what, const std::function<bool()>& body);

private:
    // A write failed and none has succeeded since.
    bool failing_ = false;
};

}  // namespace vantoro
