/*
 * Plays one named sound per call and keeps no state.
 */
#include "vehicle/SeinSound.h"

#include "platform/audio/Audio.h"

namespace game {

void SeinSound::Winker1() { eng::Audio::Play("Winker_1"); }
void SeinSound::Winker2() { eng::Audio::Play("Winker_2"); }

}  // namespace game
