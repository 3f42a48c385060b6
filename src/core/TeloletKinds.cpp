// A map's telolet crowd is a zone whose player-entered and -left actions call
// "Activate" and "Boo" on its TeloletGroup; a traffic bus's horn answers
// once a scene calls "CanTelolet" with true.
#include "core/TeloletKinds.h"

#include "core/AITelolet.h"
#include "core/TeloletGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"

namespace game {

void RegisterTeloletKinds() {
    eng::ComponentKinds::Register<TeloletGroup>("TeloletGroup")
        .Field("OnPlayerEnter", &TeloletGroup::OnPlayerEnter)
        .Field("OnPlayerExit", &TeloletGroup::OnPlayerExit)
        .Field("showGizmos", &TeloletGroup::showGizmos)
        .Field("audio", &TeloletGroup::audio)
        .Field("isActive", &TeloletGroup::isActive)
        .Field("giveBonus", &TeloletGroup::giveBonus)
        .Field("crowd", &TeloletGroup::crowd)
        .Operation("Activate", &TeloletGroup::Activate)
        .Operation("Boo", &TeloletGroup::Boo)
        .Operation("HearTelolet", &TeloletGroup::HearTelolet);
    eng::ComponentKinds::Register<AITelolet>("AITelolet")
        .Field("audio", &AITelolet::audio)
        .Field("telolet", &AITelolet::telolet)
        .Operation("CanTelolet", &AITelolet::CanTelolet)
        .Operation("Telolet", &AITelolet::Telolet);
}

}  // namespace game
