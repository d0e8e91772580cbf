// The proxy variables libcurl reads from the environment, cleared for a test and set as it asks; each
// is put back as it was when the test ends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantoro::testing {

class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::map<std::string, std::string>& values = {});
    ~ProxyEnvironment();
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vantoro::testing
