// Every #include under src/ against the layering: the platform layer at the bottom, each backend on it, the
// common layer on it, the components (game, shell, ads) on both with a listed few edges between them, the scenes on the
// components, the app on everything. The build's include views hold each library to the same rules; this test holds
// each file, and covers what a view cannot: the outside libraries' headers sit on the system's include path, so
// each one is listed below with the layers that may include it, and an include spelled relative to the including
// file reaches past every view.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// An include across layers the layout allows, held to the one file that makes it.
struct Edge {
    std::string_view name;
    std::string_view from;    // the including file, from src/
    std::string_view header;  // as included
};

// The component edges are also the build's VANTORO_CROSS_EDGES (src/CMakeLists.txt); docs/architecture.md names all.
constexpr Edge kAllowedEdges[] = {
    {"match → ad engine", "game/game_controller.cpp", "ads/core/ad_engine.h"},
    {"match → home menu's player mode", "game/game_controller.cpp", "shell/home.h"},
    {"in-game camera → ad engine", "game/ui_cam.cpp", "ads/core/ad_engine.h"},
    {"home → ad engine", "shell/home.cpp", "ads/core/ad_engine.h"},
    {"home → loading prompt", "shell/home.cpp", "ads/prompts/ad_loading.h"},
    {"home → sound controller", "shell/home.cpp", "game/sound_controller.h"},
    {"Velox listener → analytics", "ads/networks/velox/velox_listener.cpp", "shell/velox_analytics.h"},
    {"SDL system services → desktop URL opener", "platform/backends/sdl/sdl_system_services.h",
     "platform/backends/desktop/desktop_url_opener.h"},
};

constexpr std::string_view kPlatformRule = "platform/ outside backends/ includes only platform/";
constexpr std::string_view kBackendRule =
    "a backend includes only platform/, its own folder and the listed edges between backends";
constexpr std::string_view kCommonRule = "common/ includes only platform/ and common/";
constexpr std::string_view kComponentRule =
    "a component (game, shell, ads) includes only platform/, common/, its own folder and its listed cross "
    "edges; never a backend";
constexpr std::string_view kScenesRule =
    "scenes include only platform/, common/, game/, shell/, ads/ and scenes/; never a backend or app/";
constexpr std::string_view kUnknownHeaderRule =
    "an angled include names the standard library, a listed system header or a listed outside library";
constexpr std::string_view kSpellingRule =
    "a project include names its file from src/, a layer's folder first, so the build's include views "
    "decide what it sees";
constexpr std::string_view kPlacementRule = "every source under src/ lies in a layer's folder";

enum class Tier { Platform, Backend, Common, Component, Scenes, App, None };

struct Layer {
    Tier tier;
    std::string folder;  // "platform", "platform/backends/sdl", "game", ...; the same folder is the same layer
};

Layer layerOf(std::string_view path) {
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part == "." || part == "..") return {Tier::None, ""};
        start = end + 1;
    }
    const auto first = path.substr(0, path.find('/'));
    if (first == "platform") {
        constexpr std::string_view backends = "platform/backends/";
        if (!path.starts_with(backends)) return {Tier::Platform, "platform"};
        const auto kindEnd = path.find('/', backends.size());
        if (kindEnd == std::string_view::npos) return {Tier::None, ""};
        return {Tier::Backend, std::string(path.substr(0, kindEnd))};
    }
    if (first == "common") return {Tier::Common, "common"};
    if (first == "game" || first == "shell" || first == "ads") return {Tier::Component, std::string(first)};
    if (first == "scenes") return {Tier::Scenes, "scenes"};
    if (first == "app") return {Tier::App, "app"};
    return {Tier::None, ""};
}

// Who may include an outside library's headers.
enum class Reach {
    Everywhere,    // linked publicly by the platform layer, so every layer sees it
    BackendOrApp,  // the platform-facing libraries: what a port replaces
    App,           // linked by the app alone
};

struct Library {
    std::string_view prefix;  // the start of its headers' names
    Reach reach;
    std::string_view rule;  // the rule an include from outside its reach breaks
};

// Every outside library src/ includes. The platform layer links nlohmann/json and spdlog publicly (the settings,
// analytics and log calls every layer makes); the rest stay behind a backend or in the app.
constexpr Library kLibraries[] = {
    {"nlohmann/", Reach::Everywhere, ""},
    {"spdlog/", Reach::Everywhere, ""},
    {"fmt/", Reach::Everywhere, ""},
    {"SDL", Reach::BackendOrApp, "only a backend or the app includes SDL2 or SDL_ttf"},
    {"curl/", Reach::BackendOrApp, "only a backend or the app includes libcurl"},
    {"sqlite3.h", Reach::BackendOrApp, "only a backend or the app includes SQLite"},
    {"png", Reach::BackendOrApp, "only a backend or the app includes libpng"},
    {"fontconfig/", Reach::BackendOrApp, "only a backend or the app includes fontconfig"},
    {"dlfcn.h", Reach::BackendOrApp,
     "only a backend or the app includes the dynamic loader (libraries opened at run time)"},
    {"emscripten/", Reach::BackendOrApp, "only a backend or the app includes Emscripten's browser calls"},
    {"CLI/", Reach::App, "only the app includes CLI11 (the command line)"},
    {"vantoro_version.h", Reach::App, "only the app includes the build's version header"},
};

// The C and POSIX headers src/ uses, allowed everywhere with the C++ standard library's own.
constexpr std::string_view kSystemHeaders[] = {
    "errno.h",     "fcntl.h",       "ifaddrs.h",  "net/if.h",       "signal.h",     "spawn.h",
    "stdio.h",     "stdlib.h",      "string.h",   "sys/resource.h", "sys/socket.h", "sys/stat.h",
    "sys/types.h", "sys/utsname.h", "sys/wait.h", "time.h",         "unistd.h",
};

// A standard library header has a bare name: <vector>, <cstdint>; but for the Coroutines TS, which a libc++
// without <coroutine> holds instead (platform/compat/coroutine.h).
bool isStandardHeader(std::string_view header) {
    return header.find_first_of("./") == std::string_view::npos || header == "experimental/coroutine";
}

// The rule an angled include of something outside src/ breaks from `from`, or an empty view.
std::string_view outsideRuleBroken(const Layer& from, std::string_view header) {
    if (isStandardHeader(header)) return {};
    if (std::ranges::find(kSystemHeaders, header) != std::end(kSystemHeaders)) return {};
    const auto library =
        std::ranges::find_if(kLibraries, [&](const Library& l) { return header.starts_with(l.prefix); });
    if (library == std::end(kLibraries)) return kUnknownHeaderRule;
    switch (library->reach) {
        case Reach::Everywhere: return {};
        case Reach::BackendOrApp:
            return from.tier == Tier::Backend || from.tier == Tier::App ? std::string_view() : library->rule;
        case Reach::App: return from.tier == Tier::App ? std::string_view() : library->rule;
    }
    return {};
}

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The source with its comments and raw string literals blanked out, newlines kept so line numbers hold.
// Plain string and character literals are stepped over whole, so a "/*" inside one starts nothing.
std::string withoutComments(std::string_view src) {
    std::string out(src);
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (auto i = from; i < to && i < out.size(); ++i)
            if (out[i] != '\n') out[i] = ' ';
    };
    // Start of the identifier or number that ends just before `at`, digit separators included.
    const auto tokenStart = [&](std::size_t at) {
        while (at > 0 && (isIdentifierChar(src[at - 1]) || src[at - 1] == '\'' || src[at - 1] == '.')) --at;
        return at;
    };
    // A quote inside a number is a digit separator (1'000), not a character literal.
    const auto inNumber = [&](std::size_t at) {
        const auto start = tokenStart(at);
        return start < at && std::isdigit(static_cast<unsigned char>(src[start])) != 0;
    };
    std::size_t i = 0;
    while (i < src.size()) {
        if (src.substr(i, 2) == "//") {
            const auto end = std::min(src.find('\n', i), src.size());
            blank(i, end);
            i = end;
        } else if (src.substr(i, 2) == "/*") {
            const auto close = src.find("*/", i + 2);
            const auto end = close == std::string_view::npos ? src.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (src[i] == '"' && i > 0 && src[i - 1] == 'R' &&
                   std::set<std::string_view>{"R", "u8R", "uR", "UR", "LR"}.contains(
                       src.substr(tokenStart(i), i - tokenStart(i)))) {
            const auto open = src.find('(', i);
            if (open == std::string_view::npos) break;
            const auto marker = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
            const auto close = src.find(marker, open);
            const auto end = close == std::string_view::npos ? src.size() : close + marker.size();
            blank(i, end);
            i = end;
        } else if (src[i] == '"' || (src[i] == '\'' && !inNumber(i))) {
            const char quote = src[i];
            for (++i; i < src.size() && src[i] != quote && src[i] != '\n'; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

struct Include {
    int line;
    std::string header;
    bool angled;
};

std::vector<Include> includesIn(std::string_view source) {
    std::vector<Include> found;
    const auto text = withoutComments(source);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string_view rest = line;
        const auto skipSpace = [&] {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        };
        skipSpace();
        if (!rest.starts_with('#')) continue;
        rest.remove_prefix(1);
        skipSpace();
        if (!rest.starts_with("include")) continue;
        rest.remove_prefix(std::string_view("include").size());
        skipSpace();
        if (rest.empty() || (rest.front() != '"' && rest.front() != '<')) continue;
        const char close = rest.front() == '"' ? '"' : '>';
        const auto end = rest.find(close, 1);
        if (end == std::string_view::npos) continue;
        found.push_back({number, std::string(rest.substr(1, end - 1)), close == '>'});
    }
    return found;
}

struct Violation {
    std::string file;
    int line;
    std::string include;  // as written, with its quotes or brackets
    std::string_view rule;
};

std::string describe(const Violation& v) {
    return "src/" + v.file + ":" + std::to_string(v.line) + ": #include " + v.include +
           " breaks the layering: " + std::string(v.rule);
}

struct Findings {
    std::vector<Violation> violations;
    std::vector<const Edge*> edgesTaken;
};

// The rule an include breaks, or an empty view; an allowed edge it takes goes to `taken`.
std::string_view ruleBroken(std::string_view file, const Layer& from, const Include& include,
                            std::span<const Edge> allowed, std::vector<const Edge*>& taken) {
    const Layer to = layerOf(include.header);
    if (to.tier == Tier::None) {
        if (!include.angled) return kSpellingRule;
        return outsideRuleBroken(from, include.header);
    }
    for (const auto& edge : allowed) {
        if (edge.from == file && edge.header == include.header) {
            taken.push_back(&edge);
            return {};
        }
    }
    const bool platformOrOwn = to.tier == Tier::Platform || to.folder == from.folder;
    switch (from.tier) {
        case Tier::Platform: return to.tier == Tier::Platform ? std::string_view() : kPlatformRule;
        case Tier::Backend: return platformOrOwn ? std::string_view() : kBackendRule;
        case Tier::Common: return platformOrOwn ? std::string_view() : kCommonRule;
        case Tier::Component: return platformOrOwn || to.tier == Tier::Common ? std::string_view() : kComponentRule;
        case Tier::Scenes:
            return platformOrOwn || to.tier == Tier::Common || to.tier == Tier::Component ? std::string_view()
                                                                                          : kScenesRule;
        case Tier::App: return {};
        case Tier::None: return kPlacementRule;
    }
    return {};
}

// `file` is the path from src/.
Findings check(std::string_view file, std::string_view source, std::span<const Edge> allowed) {
    Findings findings;
    const Layer from = layerOf(file);
    for (const auto& include : includesIn(source)) {
        const auto rule = ruleBroken(file, from, include, allowed, findings.edgesTaken);
        if (rule.empty()) continue;
        const auto spelled = include.angled ? "<" + include.header + ">" : "\"" + include.header + "\"";
        findings.violations.push_back({std::string(file), include.line, spelled, rule});
    }
    return findings;
}

TEST(Layering, CheckerHoldsEachFileToItsLayer) {
    struct Case {
        const char* file;
        const char* source;
        std::vector<std::pair<int, std::string>> found;  // line, include as written
    };
    const Case cases[] = {
        // A planted backend include among a component's allowed ones.
        {"game/game_controller.cpp",
         "#include \"platform/engine/engine.h\"\n#include \"ads/core/ad_engine.h\"\n#include \"shell/home.h\"\n"
         "#include \"platform/backends/sdl/painter.h\"\n#include \"game/board.h\"\n",
         {{4, "\"platform/backends/sdl/painter.h\""}}},
        // An edge is allowed to the file listed, not to the rest of its component.
        {"game/board.cpp", "#include \"ads/core/ad_engine.h\"\n", {{1, "\"ads/core/ad_engine.h\""}}},
        // Commented-out includes count for nothing; neither a "/*" in a string, a quote in a character
        // literal nor a digit separator hides the next include; a raw string's lines are no directives.
        {"shell/home.cpp",
         "// #include \"platform/backends/sdl/painter.h\"\n"
         "/* #include \"app/app_run.h\"\n#include \"scenes/scenes.h\" */\n"
         "const char* glob = \"assets/*\"; const char q = '\"'; int n = 1'000; auto s = \"x'/*\";\n"
         "  #  include \"scenes/scenes.h\"\n"
         "#include \"ads/prompts/ad_loading.h\"  // listed\n"
         "auto raw = R\"x(\n#include \"app/app_run.h\"\n)x\";\n"
         "#include \"app/app_run.h\" /* after the raw string */\n",
         {{5, "\"scenes/scenes.h\""}, {10, "\"app/app_run.h\""}}},
        {"ads/core/ad_engine.cpp",
         "#include <SDL.h>\n#include <curl/curl.h>\n#include <sqlite3.h>\n#include <SDL2/SDL_ttf.h>\n"
         "#include <nlohmann/json.hpp>\n#include <vector>\n#include <shell/home.h>\n",
         {{1, "<SDL.h>"}, {2, "<curl/curl.h>"}, {3, "<sqlite3.h>"}, {4, "<SDL2/SDL_ttf.h>"}, {7, "<shell/home.h>"}}},
        {"platform/backends/curl/curl_http_client.cpp",
         "#include <curl/curl.h>\n#include \"platform/http/http_client.h\"\n"
         "#include \"platform/backends/curl/curl_http_client.h\"\n#include \"platform/backends/sdl/painter.h\"\n",
         {{4, "\"platform/backends/sdl/painter.h\""}}},
        {"platform/backends/sdl/sdl_system_services.h",
         "#include \"platform/backends/desktop/desktop_url_opener.h\"\n",
         {}},
        {"platform/backends/sdl/painter.cpp",
         "#include \"platform/backends/desktop/desktop_url_opener.h\"\n#include \"painter.h\"\n",
         {{1, "\"platform/backends/desktop/desktop_url_opener.h\""}, {2, "\"painter.h\""}}},
        {"platform/engine/engine.cpp",
         "#include \"platform/render/camera.h\"\n#include \"platform/backends/headless/headless_backend.h\"\n"
         "#include \"game/board.h\"\n#include <SDL.h>\n#include \"../backends/sdl/painter.h\"\n"
         "#include \"platform/../game/board.h\"\n",
         {{2, "\"platform/backends/headless/headless_backend.h\""},
          {3, "\"game/board.h\""},
          {4, "<SDL.h>"},
          {5, "\"../backends/sdl/painter.h\""},
          {6, "\"platform/../game/board.h\""}}},
        {"scenes/game_scene.cpp",
         "#include \"game/game_controller.h\"\n#include \"shell/home.h\"\n#include \"ads/core/ad_engine.h\"\n"
         "#include \"platform/backends/sdl/painter.h\"\n#include \"app/app_run.h\"\n",
         {{4, "\"platform/backends/sdl/painter.h\""}, {5, "\"app/app_run.h\""}}},
        {"app/app_run.cpp",
         "#include <SDL.h>\n#include \"scenes/scenes.h\"\n#include \"platform/backends/sdl/painter.h\"\n"
         "#include \"game/board.h\"\n",
         {}},
        // The common layer sees the platform alone; every component and the scenes see it.
        {"common/texts.cpp",
         "#include \"platform/settings/settings.h\"\n#include \"common/text_table.h\"\n#include \"game/board.h\"\n",
         {{3, "\"game/board.h\""}}},
        {"ads/prompts/claim.cpp", "#include \"common/texts.h\"\n", {}},
        {"scenes/home_scene.cpp", "#include \"common/preferences.h\"\n", {}},
        {"loose.cpp",
         "#include <vector>\n#include \"platform/engine/engine.h\"\n",
         {{2, "\"platform/engine/engine.h\""}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, std::string>> found;
        for (const auto& v : check(c.file, c.source, kAllowedEdges).violations) found.emplace_back(v.line, v.include);
        EXPECT_EQ(found, c.found) << c.file;
    }
}

TEST(Layering, OutsideHeadersStayWithinTheirReach) {
    struct Case {
        const char* file;
        const char* header;  // included with angle brackets
        std::string_view broken;
    };
    const Case cases[] = {
        // The platform-facing libraries: a backend or the app, nobody else.
        {"platform/backends/sdl/painter.cpp", "SDL.h", ""},
        {"platform/backends/sdl/font_lookup.cpp", "fontconfig/fontconfig.h", ""},
        {"platform/backends/curl/curl_library.cpp", "dlfcn.h", ""},
        {"platform/backends/sqlite/sqlite_settings.cpp", "sqlite3.h", ""},
        {"platform/backends/web/web_frame_loop.cpp", "emscripten/html5.h", ""},
        {"app/app_run.cpp", "png.h", ""},
        {"game/board.cpp", "SDL2/SDL_ttf.h", "only a backend or the app includes SDL2 or SDL_ttf"},
        {"shell/home.cpp", "curl/curl.h", "only a backend or the app includes libcurl"},
        {"common/preferences.cpp", "sqlite3.h", "only a backend or the app includes SQLite"},
        {"scenes/game_scene.cpp", "png.h", "only a backend or the app includes libpng"},
        {"game/device_opponent.cpp", "emscripten/eventloop.h",
         "only a backend or the app includes Emscripten's browser calls"},
        {"platform/text/font_list.cpp", "fontconfig/fontconfig.h", "only a backend or the app includes fontconfig"},
        {"ads/core/ad_engine.cpp", "dlfcn.h",
         "only a backend or the app includes the dynamic loader (libraries opened at run time)"},
        // The command line and the version belong to the app, not even to a backend.
        {"app/app_options.cpp", "CLI/CLI.hpp", ""},
        {"app/app_options.cpp", "vantoro_version.h", ""},
        {"platform/backends/desktop/desktop_url_opener.cpp", "CLI/CLI.hpp",
         "only the app includes CLI11 (the command line)"},
        {"scenes/home_scene.cpp", "vantoro_version.h", "only the app includes the build's version header"},
        // The platform layer hands JSON and the log to everyone; the standard and POSIX headers are everyone's.
        {"ads/debug/mediation_debugger.cpp", "nlohmann/json.hpp", ""},
        {"platform/engine/engine.cpp", "spdlog/spdlog.h", ""},
        {"game/device_opponent.cpp", "thread", ""},
        {"platform/settings/settings_file.cpp", "sys/stat.h", ""},
        {"common/texts.cpp", "unistd.h", ""},
        // A library nobody has placed yet is caught wherever it turns up.
        {"platform/backends/sdl/painter.cpp", "gtest/gtest.h", kUnknownHeaderRule},
        {"app/main.cpp", "microhttpd.h", kUnknownHeaderRule},
    };
    for (const auto& c : cases) {
        const auto findings = check(c.file, "#include <" + std::string(c.header) + ">\n", kAllowedEdges);
        const auto broken = findings.violations.empty() ? std::string_view() : findings.violations.front().rule;
        EXPECT_EQ(broken, c.broken) << c.file << " including <" << c.header << ">";
    }
}

TEST(Layering, FailureNamesFileLineIncludeAndRule) {
    const auto findings =
        check("game/ui_cam.cpp", "#include <vector>\n\n#include \"platform/backends/sdl/painter.h\"\n", kAllowedEdges);
    ASSERT_EQ(findings.violations.size(), 1u);
    EXPECT_EQ(describe(findings.violations.front()),
              "src/game/ui_cam.cpp:3: #include \"platform/backends/sdl/painter.h\" breaks the layering: a component "
              "(game, shell, ads) includes only platform/, common/, its own folder and its listed cross edges; "
              "never a backend");
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Layering, SourceTreeKeepsTheLayers) {
    const std::filesystem::path root = VANTORO_SOURCE_DIR;
    std::set<const Edge*> taken;
    int sources = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto file = entry.path().lexically_relative(root).generic_string();
        const auto findings = check(file, contentsOf(entry.path()), kAllowedEdges);
        for (const auto& v : findings.violations) ADD_FAILURE() << describe(v);
        taken.insert(findings.edgesTaken.begin(), findings.edgesTaken.end());
        ++sources;
    }
    EXPECT_GT(sources, 100) << "the sources were not found under " << root;
    for (const auto& edge : kAllowedEdges) {
        EXPECT_TRUE(taken.contains(&edge))
            << "the allowed edge \"" << edge.name << "\" (" << edge.from << " → " << edge.header
            << ") is gone from the tree: drop it here, from src/CMakeLists.txt "
               "and from docs/architecture.md";
    }
}

TEST(Layering, BuildGrantsTheListedCrossEdges) {
    std::set<std::pair<std::string, std::string>> granted;
    std::istringstream words(VANTORO_CROSS_EDGES);
    for (std::string from, header; words >> from >> header;) granted.emplace(from, header);
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& edge : kAllowedEdges)
        if (layerOf(edge.from).tier == Tier::Component) listed.emplace(edge.from, edge.header);
    EXPECT_EQ(granted, listed) << "VANTORO_CROSS_EDGES in src/CMakeLists.txt and the allow-list here differ";
}

}  // namespace
