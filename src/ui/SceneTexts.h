#pragma once
// The texts of the scenes, in English and Indonesian, by the language index.
#include "ui/LocalizationManager.h"

namespace game::texts {

inline const TextPair kHorn{"Horn", "Klakson"};
inline const TextPair kBay{"Bay 1", "Jalur 1"};
inline const TextPair kReadOnlySave{"Progress cannot be saved: the save folder is read-only or full",
                                    "Progres tidak bisa disimpan: folder simpanan hanya-baca atau penuh"};
inline const TextPair kBusKeys{
    "H horn   T/Y telolet   L lights   Q/E indicators   Z hazards   V wipers   O strobe   M mirror   F2 Bahasa Indonesia",
    "H klakson   T/Y telolet   L lampu   Q/E sein   Z lampu hazard   V wiper   O strobo   M spion   F2 English"};

}  // namespace game::texts
