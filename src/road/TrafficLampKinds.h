#pragma once
// Registers the traffic lights, the ticket detectors and the police officer
// as kinds that data can build.
namespace game {
void RegisterTrafficLampKinds();
}
