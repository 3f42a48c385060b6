#include "platform/engine/Prefab.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// Never destroyed: templates kept for the program (function statics made
// after this list) leave it at exit, after it would otherwise be gone.
std::vector<const PrefabBase*>& Listed() {
    static auto* list = new std::vector<const PrefabBase*>;
    return *list;
}

}  // namespace

PrefabBase::PrefabBase(std::string_view name) : name_(name) {
    if (Find(name_))
        Log("templates: two templates are named " + name_ + "; looking the name up finds the newer one");
    Listed().push_back(this);
}

PrefabBase::~PrefabBase() {
    auto& list = Listed();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const PrefabBase* PrefabBase::Find(std::string_view name) {
    const auto& list = Listed();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->name() == name) return *it;
    return nullptr;
}

}  // namespace eng
