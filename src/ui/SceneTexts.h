/*
 * Constant interface texts, the English wording first and the Indonesian second, in the same order
 * as LocalizedText::localizedText. A pair can be handed to LocalizedText::Add, which gives an
 * object both wordings. Being inline, each constant is one object shared by the whole program,
 * however many files include it. Swapping the two strings of a pair would show the wrong language
 * under both settings.
 */
#pragma once
// The texts of the scenes, in English and Indonesian, by the language index.
#include "ui/LocalizationManager.h"

namespace game::texts {

inline const TextPair kHorn{"Horn", "Klakson"};
inline const TextPair kBay{"Bay 1", "Jalur 1"};
inline const TextPair kReadOnlySave{"Progress cannot be saved: the save folder is read-only or full",
                                    "Progres tidak bisa disimpan: folder simpanan hanya-baca atau penuh"};
// Each wording ends with the name of the other language, the one F2 leads to. The key letters are
// the same in both, so a changed key has to be edited twice.
inline const TextPair kBusKeys{
    "H horn   T/Y telolet   L lights   Q/E indicators   Z hazards   V wipers   O strobe   M mirror   F2 Bahasa Indonesia",
    "H klakson   T/Y telolet   L lampu   Q/E sein   Z lampu hazard   V wiper   O strobo   M spion   F2 English"};


// The driving screen.
inline const TextPair kHudTelolet1{"Telolet 1", "Telolet 1"};
inline const TextPair kHudTelolet2{"Telolet 2", "Telolet 2"};
inline const TextPair kHudLights{"Lights", "Lampu"};
inline const TextPair kHudWipers{"Wipers", "Wiper"};
inline const TextPair kHudStrobe{"Strobe", "Strobo"};
inline const TextPair kHudDoor{"Door", "Pintu"};
inline const TextPair kHudEngine{"Engine", "Mesin"};
inline const TextPair kHudCamera{"Camera", "Kamera"};
inline const TextPair kHudKmh{"km/h", "km/jam"};
inline const TextPair kHudSettings{"Paused", "Jeda"};
inline const TextPair kHudResume{"Resume", "Lanjut"};
inline const TextPair kHudQuality{"Graphics", "Grafis"};
inline const TextPair kHudLow{"Low", "Rendah"};
inline const TextPair kHudMedium{"Medium", "Sedang"};
inline const TextPair kHudHigh{"High", "Tinggi"};
inline const TextPair kHudMute{"Mute sound", "Bisukan suara"};
inline const TextPair kHudSpion{"Side mirror", "Kaca spion"};
inline const TextPair kHudNotif{"Notifications", "Notifikasi"};
inline const TextPair kHudLanguage{"Language", "Bahasa"};
// Both entries are equal, so a language's own name stays readable whichever language is current.
inline const TextPair kHudEnglish{"English", "English"};
inline const TextPair kHudBahasa{"Bahasa Indonesia", "Bahasa Indonesia"};
inline const TextPair kHudSteering{"Steering", "Kemudi"};
inline const TextPair kHudSteerButtons{"Buttons", "Tombol"};
inline const TextPair kHudSteerWheel{"Wheel", "Setir"};
inline const TextPair kHudSteerTilt{"Tilt", "Miring"};
inline const TextPair kHudControlSide{"Pedals", "Pedal"};
// Pedals on the right is the swapped layout of UIManager::ToggleLeftRight, on the left the normal
// one.
inline const TextPair kHudPedalsRight{"Right", "Kanan"};
inline const TextPair kHudPedalsLeft{"Left", "Kiri"};

}  // namespace game::texts
