/*
 * Holds the list of sounds as one compile-time array, which All exposes and Find searches.
 * SoundBank::Synthesise walks it to decide what to make, and its order becomes the order of the
 * clips. A name here has to match a recipe in the bank exactly, and the `loop` flag decides
 * whether the synthesiser wraps tails into the start or cuts them off.
 */
#include "platform/audio/SoundTable.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

namespace C = SoundCategory;

// Sounds that scene objects play from their own sources rather than by a
// name in code are named after what they are: "Crossing_Bell", "Bus_Engine",
// "Bocah_Chant".
constexpr std::array kSounds = {
    SoundInfo{"Klakson-1", C::Klakson},
    SoundInfo{"Klakson-2", C::Klakson},
    SoundInfo{"Klakson-3", C::Klakson},
    SoundInfo{"Klakson-4", C::Klakson},
    SoundInfo{"Klakson-5", C::Klakson},
    SoundInfo{"Klakson-6", C::Klakson},
    SoundInfo{"Telolet-1", C::Telolet},
    SoundInfo{"Telolet-2", C::Telolet},
    SoundInfo{"Telolet-3", C::Telolet},
    SoundInfo{"Telolet-4", C::Telolet},
    SoundInfo{"Telolet-5", C::Telolet},
    SoundInfo{"Telolet-6", C::Telolet},
    SoundInfo{"Telolet-7", C::Telolet},
    SoundInfo{"Telolet-8", C::Telolet},
    SoundInfo{"Telolet-9", C::Telolet},
    SoundInfo{"Telolet-10", C::Telolet},
    SoundInfo{"Telolet-11", C::Telolet},
    SoundInfo{"Telolet-12", C::Telolet},
    SoundInfo{"Bus_Door", C::Effect},
    SoundInfo{"Bus_Brake", C::Effect},
    SoundInfo{"Spok2", C::Effect},
    SoundInfo{"Empty_Fuel", C::Effect},
    SoundInfo{"Police_Peluit", C::Effect},
    SoundInfo{"Winker_1", C::Effect},
    SoundInfo{"Winker_2", C::Effect},
    SoundInfo{"Wiper_Up", C::Effect},
    SoundInfo{"Wiper_Down", C::Effect},
    SoundInfo{"Crossing_Bell", C::Effect, true},
    SoundInfo{"Get_Money", C::UI},
    SoundInfo{"Use_Money", C::UI},
    SoundInfo{"Button_OK", C::UI},
    SoundInfo{"Camera_Click", C::UI},
    SoundInfo{"Bocah_Cheer", C::Voice},
    SoundInfo{"Bocah_Chant", C::Voice, true},
    SoundInfo{"Rain", C::Ambience, true},
    SoundInfo{"Thunder", C::Ambience},
    SoundInfo{"Bus_Engine", C::Engine, true},
    SoundInfo{"Bus_Engine_Low", C::Engine, true},
    SoundInfo{"Bus_Engine_High", C::Engine, true},
    SoundInfo{"Bus_Tyre_Roll", C::Engine, true},
    SoundInfo{"Bus_Tyre_Squeal", C::Engine, true},
    SoundInfo{"Bus_Brake_Rub", C::Engine, true},
};

}  // namespace

// A view of static data: it stays valid for the whole run and no entry is copied.
std::span<const SoundInfo> SoundTable::All() { return kSounds; }

// Compares whole names, case included, and returns nullptr for an unknown one. The pointer refers
// to the static table, so the caller must not free it.
const SoundInfo* SoundTable::Find(std::string_view name) {
    auto it = std::find_if(kSounds.begin(), kSounds.end(), [&](const SoundInfo& s) { return s.name == name; });
    return it == kSounds.end() ? nullptr : &*it;
}

// Indexes count from 0 and names from 1: 0 gives "Klakson-1" and 5 gives "Klakson-6", the last
// horn in the table. The index is not checked here.
std::string SoundTable::HornName(int index) { return "Klakson-" + std::to_string(index + 1); }
std::string SoundTable::TeloletName(int index) { return "Telolet-" + std::to_string(index + 1); }

}  // namespace eng
