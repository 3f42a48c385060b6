#pragma once
// One thing wrong with a map file, with its place in the file as a JSON
// pointer ("/roads/3/width"), so a map maker finds it at once.
#include <string>
#include <vector>

namespace game::map {

struct MapProblem {
    std::string path;     // JSON pointer into the file; "" for the whole file
    std::string message;  // what is wrong, e.g. "unknown key \"widht\""

    std::string Line() const { return (path.empty() ? std::string("/") : path) + ": " + message; }
};

using MapProblems = std::vector<MapProblem>;

}  // namespace game::map
