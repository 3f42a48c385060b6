/*
 * Holds the guidance lines as pairs, English at index 0 and Indonesian at index 1. Key names are
 * written into the text itself, so a changed key binding means editing both variants here.
 */
#pragma once
// The texts of a trip's guidance, in English and Indonesian, by the language index.
#include "ui/LocalizationManager.h"

namespace game::texts {

inline const TextPair kGuideNextStop{"Next stop", "Halte berikutnya"};
inline const TextPair kGuideEndTrip{"End the trip at", "Akhiri perjalanan di"};
inline const TextPair kGuideNotStopped{"Stop the bus here to open the door",
                                       "Hentikan bus di sini untuk membuka pintu"};
inline const TextPair kGuideWrongSide{"Wrong side: the door must face the stop. Drive in the left lane",
                                      "Salah sisi: pintu harus menghadap halte. Ambil lajur kiri"};
inline const TextPair kGuideTooSoon{"Your trip started here: drive on to the other terminal",
                                    "Perjalanan dimulai di sini: lanjut ke terminal lain"};
// The door key F also appears in kGuideBoarding and kGuideKeys; the three have to agree.
inline const TextPair kGuideOpenDoor{"Press F to open the door", "Tekan F untuk membuka pintu"};
inline const TextPair kGuideBoarding{"Passengers are boarding. Press F to close the door and drive on",
                                     "Penumpang naik. Tekan F untuk menutup pintu dan lanjut"};
inline const TextPair kGuideKeys{
    "W/S  gas and brake      A/D  steer      F  door      C  camera      Esc  pause      F1  this help",
    "W/S  gas dan rem      A/D  kemudi      F  pintu      C  kamera      Esc  jeda      F1  bantuan ini"};
// Adjacent literals join into one string, so the space that ends a piece keeps two words apart.
// The comma after "terminal." separates the languages: without it both would merge into the
// English entry and leave the Indonesian one empty.
inline const TextPair kGuideHowTo{
    "Follow the arrow to the bus stops. Stop in the bay with the stop on your left, open the door, and drive "
    "your passengers to the terminal.",
    "Ikuti panah ke halte. Berhenti di teluk halte dengan halte di kiri, buka pintu, lalu antar penumpang ke "
    "terminal."};

}  // namespace game::texts
