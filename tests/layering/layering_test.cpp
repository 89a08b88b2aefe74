// The module graph: every `#include "module/..."` under src/ names the
// file's own module or one that CMakeLists.txt lets it link with
// (tarvo_module(name below...)). The table is read from the build itself,
// so the build and this test cannot disagree; README.md's module table must
// say the same. That no call goes upward either is the link probe's part
// (link_probe.cmake).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSource = TARVO_SOURCE_DIR;

Graph read_module_graph(const fs::path& cmake_lists) {
  std::ifstream in(cmake_lists);
  const std::regex line_form(R"(^tarvo_module\(([a-z_]+)((?:\s+[a-z_]+)*)\)\s*$)");
  Graph graph;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, line_form)) continue;
    std::istringstream below(m[2].str());
    std::set<std::string>& allowed = graph[m[1].str()];
    for (std::string name; below >> name;) allowed.insert(name);
  }
  return graph;
}

struct Violation {
  std::string where;  // file:line
  std::string text;
};

// Includes of a module the file's own module may not use; a module missing
// from the graph may use nothing.
std::vector<Violation> upward_includes(const fs::path& src, const Graph& graph) {
  const std::regex include_form(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
  std::vector<Violation> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
      continue;
    const std::string module = fs::relative(path, src).begin()->string();
    const auto it = graph.find(module);
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include_form)) continue;
      const std::string target = m[1].str();
      if (target == module) continue;
      if (it != graph.end() && it->second.count(target)) continue;
      found.push_back({fs::relative(path, kSource).string() + ":" + std::to_string(number), line});
    }
  }
  return found;
}

TEST(Layering, EveryModuleIsInTheBuildsGraph) {
  const Graph graph = read_module_graph(kSource / "CMakeLists.txt");
  ASSERT_FALSE(graph.empty()) << "no tarvo_module(...) lines in CMakeLists.txt";
  for (const auto& entry : fs::directory_iterator(kSource / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(graph.count(entry.path().filename().string()))
        << entry.path().filename() << " has no tarvo_module line";
  }
}

TEST(Layering, NoModuleIncludesOneAboveIt) {
  const Graph graph = read_module_graph(kSource / "CMakeLists.txt");
  for (const Violation& v : upward_includes(kSource / "src", graph))
    ADD_FAILURE() << v.where << ": " << v.text << "  (not below its module in CMakeLists.txt)";
}

// Every module a module reaches through the modules it names, itself too.
std::set<std::string> reached_from(const std::string& module, const Graph& graph) {
  std::set<std::string> reached{module};
  std::vector<std::string> pending{module};
  while (!pending.empty()) {
    const std::string m = pending.back();
    pending.pop_back();
    const auto it = graph.find(m);
    if (it == graph.end()) continue;
    for (const std::string& below : it->second)
      if (reached.insert(below).second) pending.push_back(below);
  }
  return reached;
}

// A module's tests (tests/<module>, and the accuracy and end-to-end tests
// for the modules they link) include that module and those below it only:
// the graph with each module given all it reaches.
Graph test_graph(const Graph& graph) {
  Graph tests;
  for (const auto& [module, below] : graph) {
    std::set<std::string> reached = reached_from(module, graph);
    reached.insert("support");
    tests[module] = reached;
  }
  tests["accuracy"] = tests["sky"];
  tests["e2e"] = tests["driver"];
  return tests;
}

// The module table of README.md ("| `name` | holds | names |") names for
// each module what its tarvo_module line does.
Graph read_readme_table(const fs::path& readme) {
  std::ifstream in(readme);
  const std::regex row_form(R"(^\| `([a-z_]+)` \|.*\| ([a-z_, ]+) \|\s*$)");
  const std::regex name_form("[a-z_]+");
  Graph graph;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row_form)) continue;
    std::set<std::string>& named = graph[m[1].str()];
    const std::string names = m[2].str();
    if (names == "nothing") continue;
    for (std::sregex_iterator it(names.begin(), names.end(), name_form), end; it != end; ++it)
      named.insert(it->str());
  }
  return graph;
}

TEST(Layering, TheReadmeTableIsTheBuildsGraph) {
  const Graph build = read_module_graph(kSource / "CMakeLists.txt");
  const Graph readme = read_readme_table(kSource / "README.md");
  EXPECT_EQ(readme, build) << "README.md's module table and the tarvo_module lines differ";
}

TEST(Layering, NoModulesTestsIncludeAModuleAboveIt) {
  const Graph graph = read_module_graph(kSource / "CMakeLists.txt");
  Graph tests = test_graph(graph);
  // The shared support, and the folders of tests of the whole program (the
  // real terminals'), may reach every module.
  for (const auto& entry : fs::directory_iterator(kSource / "tests")) {
    const std::string dir = entry.path().filename().string();
    if (entry.is_directory() && !tests.count(dir)) tests[dir] = reached_from("driver", graph);
  }
  for (const Violation& v : upward_includes(kSource / "tests", tests))
    ADD_FAILURE() << v.where << ": " << v.text << "  (above the module the tests are for)";
}

// The check itself: a scratch tree with one include upward is caught.
TEST(Layering, AnUpwardIncludeIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("tarvo-layering-" + std::to_string(::getpid()));
  fs::create_directories(dir / "time");
  fs::create_directories(dir / "term");
  std::ofstream(dir / "time" / "clock.cpp") << "#include \"time/clock.h\"\n#include \"term/print.h\"\n";
  std::ofstream(dir / "term" / "print.cpp") << "#include \"time/clock.h\"\n";
  const Graph graph = {{"time", {}}, {"term", {"time"}}};
  const std::vector<Violation> found = upward_includes(dir, graph);
  fs::remove_all(dir);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].where.find("clock.cpp:2"), std::string::npos) << found[0].where;
}

}  // namespace
