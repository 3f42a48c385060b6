#pragma once
// A map's traffic light made whole: the lamp head facing the traffic coming
// up, its countdown, and the zones round it, all in the light's frame (z
// along the traffic, the stop line at z = 0):
//   "RedZone"      before the line across the direction's lanes, on the
//                  obstacle layer, tagged "TrafficLamp", with a brake zone to
//                  0 km/h: active only while red, so traffic waits behind it;
//   "TicketEntry"  under the red zone, just past the line: the bus crossing
//                  the line on red is registered there;
//   "TicketExit"   over the junction ahead (or, with none near, a strip
//                  `ticketDetectorAt` past the line): a registered bus leaving
//                  it is stopped by the police;
//   "TilangSpot"   the kerb-side lane beyond the junction, where a caught bus
//                  is put, turned so its up axis points along the road.
// The registration ends when the red zone goes (green), so a bus that
// waited at the line, even with its nose over it, drives on unfined.
#include "world/map/FeatureKinds.h"
#include "world/map/MapFile.h"

namespace eng { class GameObject; }

namespace game::map {

void BindTrafficLight(eng::GameObject& light, const FeatureKind& kind, const MapFeature& f, const MapFile& file);

}  // namespace game::map
