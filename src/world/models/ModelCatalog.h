#pragma once
// Every model of the game with its name, one entry per model and variant, in
// the order the Gallery shows them: the bus, the people, the traffic, the street.
#include <functional>
#include <string>
#include <vector>

#include "world/models/Model.h"

namespace game::models {

enum class ModelGroup { Bus, People, Traffic, Street };

struct CatalogEntry {
    std::string name;
    ModelGroup group;
    const Model* model;
    int variant = 0;
};

class ModelCatalog {
public:
    // Builds every model on first use.
    static const std::vector<CatalogEntry>& All();
};

}  // namespace game::models
