#pragma once

namespace game {

// The telolet crowds and the answering horn of traffic buses, as maps and scenes build them.
void RegisterTeloletKinds();

}  // namespace game
