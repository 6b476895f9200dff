// The folders' include edges: every #include "..." of the game, engine, tools and benchmarks
// follows tests/structure/include_edges.txt, and those edges form no cycle outside a module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Source paths and quoted include targets are reduced to parts, the names on the left of the edges
// file's lines: a folder, or a file stem inside one. ReadEdges builds the tables, WrongEdges walks
// the sources and asks IncludeAllowed about each quoted include, and PartOf and FolderOf do the
// matching by text alone. The cycle test works on the tables only and opens no source file.
// Violations are reported as non-fatal failures, so one run lists them together.
struct Edges {
  std::map<std::string, std::set<std::string>> allowed;  // part -> folders and headers it may include
  std::map<std::string, std::string> moduleOf;          // folder -> module name
};

// Reads the edges file; a malformed line is a test failure.
Edges ReadEdges(const fs::path& file) {
  Edges edges;
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // The comment goes first, so a colon inside it cannot pass for the separator; without a '#',
    // find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    const auto colon = line.find(':');
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (colon == std::string::npos) {
      ADD_FAILURE() << file << ":" << n << ": no colon";
      continue;
    }
    std::istringstream head(line.substr(0, colon)), rest(line.substr(colon + 1));
    std::string first, name;
    head >> first;
    std::vector<std::string> targets;
    for (std::string t; rest >> t;) targets.push_back(t);
    // "module game: puzzle board" only groups the two folders under one name; their own edges
    // still need lines such as "puzzle: data", which go to the other branch. A part with nothing
    // after its colon still gets an entry and so counts as listed.
    if (first == "module" && head >> name) {
      for (const std::string& folder : targets) edges.moduleOf[folder] = name;
    } else {
      EXPECT_FALSE(edges.allowed.count(first)) << file << ":" << n << ": " << first << " listed twice";
      edges.allowed[first].insert(targets.begin(), targets.end());
    }
  }
  return edges;
}

// The size test comes first because size() - 2 would wrap around on a shorter name and make
// compare throw.
bool IsHeader(const std::string& name) { return name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0; }

// The longest listed part that `path` (relative, no extension for stems) falls under.
std::string PartOf(const Edges& edges, const std::string& path) {
  std::string best;
  for (const auto& [part, targets] : edges.allowed) {
    // The dot must follow the part at once, so "puzzle/Rules" takes Rules.h and Rules.cpp but not
    // RulesExtra.cpp.
    const bool stem = path.size() > part.size() && path.compare(0, part.size(), part) == 0 && path[part.size()] == '.';
    const bool folder = path.compare(0, part.size() + 1, part + "/") == 0 &&
                        path.find('/', part.size() + 1) == std::string::npos;
    if ((stem || folder) && part.size() > best.size()) best = part;
  }
  return best;
}

// The folder of a repository path, as listed: the longest listed folder that holds it directly.
std::string FolderOf(const Edges& edges, const std::string& path) {
  // A target without a slash yields its whole name here, which normally is no listed folder;
  // includes are therefore expected to be spelled from the repository root.
  const std::string dir = path.substr(0, path.rfind('/'));
  return edges.allowed.count(dir) ? dir : "";
}

bool IncludeAllowed(const Edges& edges, const std::string& from, const std::string& target) {
  const std::string folder = FolderOf(edges, target);
  // This is one-way: "puzzle" may include puzzle/Rules.h because the folder matches, while
  // "puzzle/Rules" gets puzzle/HeightContorller.h only through an entry of its own.
  if (PartOf(edges, target) == from || folder == from) return true;  // its own stem, or its own folder
  // `from` must be a listed part, since at() throws otherwise; WrongEdges skips files with no part
  // before asking.
  const auto& allowed = edges.allowed.at(from);
  if (allowed.count(target)) return true;  // a single header
  return !folder.empty() && allowed.count(folder) && !IsHeader(*allowed.find(folder));
}

struct Violation {
  std::string file, include;
};

std::vector<Violation> WrongEdges(const fs::path& root, const Edges& edges, std::set<std::string>& unlisted) {
  // The backslash before the last quote keeps the raw string from ending at that point; the regex
  // reads it as a plain quote. Angle-bracket includes do not match.
  static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Violation> wrong;
  for (const std::string top : {"app", "platform", "common", "data", "puzzle", "board", "presentation", "menus",
                                "tutorial", "ads", "scenes", "tools", "bench"}) {
    // recursive_directory_iterator throws on a missing folder.
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      const std::string part = PartOf(edges, rel);
      if (part.empty()) {
        // The set names each unlisted folder once, however many files it holds; the includes of
        // those files are not checked.
        unlisted.insert(rel.substr(0, rel.rfind('/')));
        continue;
      }
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, includeLine) && !IncludeAllowed(edges, part, m[1].str()))
          wrong.push_back({rel, m[1].str()});
    }
  }
  return wrong;
}

TEST(IncludeEdges, EveryIncludeGoesTheAllowedWay) {
  const fs::path root = PILLARS_SOURCE_DIR;
  const Edges edges = ReadEdges(root / "tests/structure/include_edges.txt");
  std::set<std::string> unlisted;
  for (const Violation& v : WrongEdges(root, edges, unlisted))
    ADD_FAILURE() << v.file << " includes \"" << v.include << "\": an edge that include_edges.txt does not allow";
  // `unlisted` is filled by the WrongEdges call in the loop above, so this loop has to come
  // second.
  for (const std::string& folder : unlisted) ADD_FAILURE() << folder << "/ is not listed in include_edges.txt";
}

TEST(IncludeEdges, TheAllowedEdgesHaveNoCycleOutsideAModule) {
  const Edges edges = ReadEdges(fs::path(PILLARS_SOURCE_DIR) / "tests/structure/include_edges.txt");
  // One node per module or top part; a single header counts as its folder.
  const auto node = [&](std::string part) {
    if (IsHeader(part)) part = part.substr(0, part.rfind('/'));
    if (edges.allowed.count(part) == 0) part = part.substr(0, part.rfind('/'));  // a stem: its folder
    auto it = edges.moduleOf.find(part);
    return it == edges.moduleOf.end() ? part : "module " + it->second;
  };
  // Edges between equal nodes are dropped, which is what permits cycles inside a module.
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& [part, targets] : edges.allowed)
    for (const std::string& t : targets)
      if (node(t) != node(part)) graph[node(part)].insert(node(t));
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    path.push_back(n);
    for (const std::string& next : graph[n]) {
      // A neighbour still on the path closes a cycle: with path a, b, c and next b, the message
      // reads "b -> c -> b".
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
        ADD_FAILURE() << "a cycle: " << cycle << next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[n] = 2;
  };
  // visit may add empty entries to `graph` through graph[n]; inserting into a std::map leaves this
  // loop's iterators valid.
  for (const auto& [n, targets] : graph)
    if (state[n] == 0) visit(n);
}

// The checker itself: a part's own files, single headers, listed folders, and nothing else.
TEST(IncludeEdges, TheCheckerTellsAllowedFromWrongEdges) {
  Edges edges;
  edges.allowed = {{"menus", {"data", "platform"}}, {"data", {"platform"}}, {"platform", {}},
                   {"platform/sdl", {"platform"}}, {"puzzle", {"menus"}}, {"puzzle/Rules", {"data/Constants.h"}},
                   {"tools", {"puzzle/Rules.h"}}};
  // For example, tools reaches puzzle/Rules.h through its single-header entry, but not
  // puzzle/HeightContorller.h, as the folder puzzle is not in its set.
  const struct { const char* from; const char* include; bool ok; } cases[] = {
      {"menus", "menus/SceneChanger.h", true},       {"menus", "data/GlobalGameData.h", true},
      {"menus", "puzzle/HeightContorller.h", false}, {"menus", "platform/sdl/SdlBackend.h", false},
      {"menus", "tests/render/Scene.h", false},      {"platform", "platform/Engine.h", true},
      {"platform/sdl", "platform/Engine.h", true},   {"platform", "platform/sdl/SdlBackend.h", false},
      {"puzzle/Rules", "puzzle/Rules.h", true},      {"puzzle/Rules", "data/Constants.h", true},
      {"puzzle/Rules", "data/Levels.h", false},      {"puzzle/Rules", "puzzle/HeightContorller.h", false},
      {"tools", "puzzle/Rules.h", true},             {"tools", "puzzle/HeightContorller.h", false},
      {"puzzle", "puzzle/Rules.h", true},            {"data", "data/Constants.h", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IncludeAllowed(edges, c.from, c.include), c.ok) << c.from << " " << c.include;
  EXPECT_EQ(PartOf(edges, "puzzle/Rules.cpp"), "puzzle/Rules");
  EXPECT_EQ(PartOf(edges, "puzzle/Move.cpp"), "puzzle");
  EXPECT_EQ(PartOf(edges, "platform/sdl/Gl.cpp"), "platform/sdl");
  EXPECT_EQ(PartOf(edges, "platform/web/Page.cpp"), "");
}

}  // namespace
