#pragma once
// The Showroom's way to see the driving screen's dialogs before the road has
// terminals, police and toll gates: F9 ends the trip at once (the trip result,
// passengers getting off), F10 raises the next of the road's payment events
// in turn (a police ticket, whose officer takes three seconds to walk up; a
// toll gate; an empty tank), each while no other dialog is open.
namespace scenes {

// Adds the keys to the Showroom.
void AddShowroomDialogKeys();

}  // namespace scenes
