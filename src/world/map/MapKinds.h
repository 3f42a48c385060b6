#pragma once
// Registers the component kinds of city maps (the feature marker) for data-built scenes.
namespace game::map {
void RegisterMapKinds();
}
