#pragma once
// Registers the audio components as kinds that data can build (ComponentKinds).
namespace eng {
void RegisterAudioKinds();
}
