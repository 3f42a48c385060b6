/*
 * Reads a map as a state machine: each Step does one stage's work and sets the next, and the
 * results gather in file_. Text that cannot be read or parsed jumps straight to Done with a
 * problem noted and the map left empty. Problems in the map's shape do not stop the later stages.
 */
#include "world/map/MapFileLoad.h"

#include "world/map/MapReader.h"
#include "world/map/MapValidator.h"

namespace game::map {

MapFileLoad::MapFileLoad(std::string path) { file_.path = std::move(path); }

MapFileLoad::MapFileLoad(std::string_view text, std::string path) : stage_(Stage::Json), text_(text) {
    file_.path = std::move(path);
}

bool MapFileLoad::Step() {
    switch (stage_) {
        case Stage::Text:
            stage_ = MapReader::ReadText(file_.path, text_, file_.problems) ? Stage::Json : Stage::Done;
            break;
        case Stage::Json:
            root_ = nlohmann::json::parse(text_, nullptr, false);
            text_ = std::string();
            stage_ = Stage::Map;
            if (root_.is_discarded()) {
                file_.problems.push_back({"", "not JSON: the file could not be parsed"});
                stage_ = Stage::Done;
            }
            break;
        case Stage::Map: {
            // ReadJson returns a list of its own, so it is appended to what file_ already holds.
            MapProblems problems = MapReader::ReadJson(root_, file_.map);
            file_.problems.insert(file_.problems.end(), problems.begin(), problems.end());
            root_ = nlohmann::json();
            stage_ = Stage::Lanes;
            break;
        }
        case Stage::Lanes:
            file_.lanes = LaneGraph::Build(file_.map);
            stage_ = Stage::Checks;
            break;
        case Stage::Checks: {
            // Lanes of a half-read map report dead ends that only echo its
            // shape problems; the other checks still run.
            const bool shapeProblems = !file_.problems.empty();
            // rfind from position 0 is a prefix test, so only messages that begin with those words
            // are dropped.
            for (MapProblem& p : MapValidator::Validate(file_.map, file_.lanes))
                if (!shapeProblems || p.message.rfind("lane graph dead end", 0) != 0) file_.problems.push_back(std::move(p));
            stage_ = Stage::Walks;
            break;
        }
        case Stage::Walks:
            file_.walks = WalkingPaths::Build(file_.map);
            stage_ = Stage::Done;
            break;
        case Stage::Done: break;
    }
    return stage_ != Stage::Done;
}

// Relies on Done being the last enumerator: with Checks next, it gives 4 / 6, about 0.67.
float MapFileLoad::progress() const { return static_cast<float>(stage_) / static_cast<float>(Stage::Done); }

}  // namespace game::map
