/*
 * Gathers the separately built models into one flat list on the first call and returns that same
 * list afterwards. Each entry only points at a model held by its own builder, so the references
 * the Get methods return have to stay valid as long as the list is used.
 */
#include "world/models/ModelCatalog.h"

#include "world/models/BusModel.h"
#include "world/models/PersonModel.h"
#include "world/models/StreetModels.h"
#include "world/models/TrafficModels.h"

namespace game::models {

const std::vector<CatalogEntry>& ModelCatalog::All() {
    static const std::vector<CatalogEntry> all = [] {
        std::vector<CatalogEntry> v;
        v.push_back({"Intercity bus", ModelGroup::Bus, &BusModel::Get(), 0});
        for (PersonKind kind : {PersonKind::Man, PersonKind::Woman, PersonKind::Child, PersonKind::Conductor, PersonKind::Officer})
            for (int i = 0; i < PersonModel::Variants(kind); ++i) {
                std::string name = PersonModel::Name(kind);
                // A number is added only where a kind has several variants: variant 0 of Man
                // becomes "Passenger (man) 1", while Conductor keeps its bare name. The entry's
                // variant stays zero-based.
                if (PersonModel::Variants(kind) > 1) name += " " + std::to_string(i + 1);
                v.push_back({name, ModelGroup::People, &PersonModel::Get(kind, i), i});
            }
        for (TrafficKind kind : kTrafficKinds)
            for (int i = 0; i < TrafficModels::Variants(kind); ++i)
                v.push_back({std::string(TrafficModels::Name(kind)) + " " + std::to_string(i + 1), ModelGroup::Traffic,
                             &TrafficModels::Get(kind, i), i});
        for (StreetKind kind : kStreetKinds)
            for (int i = 0; i < StreetModels::Variants(kind); ++i) {
                std::string name = StreetModels::Name(kind);
                if (StreetModels::Variants(kind) > 1) name += " " + std::to_string(i + 1);
                v.push_back({name, ModelGroup::Street, &StreetModels::Get(kind, i), i});
            }
        return v;
    }();
    return all;
}

}  // namespace game::models
