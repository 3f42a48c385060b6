/*
 * Holds the dialogs' wording as pairs, English first and Indonesian second, the order
 * LocalizationManager::Pick indexes by language. The variables are inline, so the program has one
 * copy of each however many files include them.
 */
#pragma once
// The texts of the trip result, payment and money dialogs, in English and
// Indonesian. The rewarded-video toasts are not here: they stay English.
#include "ui/LocalizationManager.h"

namespace game::texts {

inline const TextPair kResultTitle{"Trip complete", "Perjalanan selesai"};
inline const TextPair kResultDistance{"Distance (km)", "Jarak (km)"};
inline const TextPair kResultPassengers{"Passengers", "Penumpang"};
inline const TextPair kResultTelolet{"Telolet cheers", "Sorakan telolet"};
inline const TextPair kResultSubtotal{"Subtotal", "Subtotal"};
inline const TextPair kResultFine{"Fines", "Denda"};
inline const TextPair kResultTotal{"Total", "Total"};
inline const TextPair kResultDouble{"Video: double it", "Video: gandakan"};
inline const TextPair kResultContinue{"Continue", "Lanjut"};

inline const TextPair kTilangTitle{"Police ticket", "Tilang"};
// The sentence stops before the amount in both languages, so a sum can follow it directly; the
// toll and fuel messages are built the same way.
inline const TextPair kTilangMessage{"You ran a red light. The fine is", "Anda menerobos lampu merah. Dendanya"};
inline const TextPair kTollTitle{"Toll gate", "Gerbang tol"};
inline const TextPair kTollMessage{"The toll for this road is", "Biaya tol jalan ini"};
inline const TextPair kEmptyFuelTitle{"Out of fuel", "Bensin habis"};
// The 15% is plain text in both variants: if the amount of emergency fuel changes, both must be
// edited by hand.
inline const TextPair kEmptyFuelMessage{"Emergency fuel, 15% of the tank, costs",
                                        "Bensin darurat, 15% tangki, harganya"};
inline const TextPair kPay{"Pay", "Bayar"};
inline const TextPair kBuy{"Buy fuel", "Beli bensin"};
inline const TextPair kWatchVideo{"Video: free", "Video: gratis"};

inline const TextPair kBalance{"Balance", "Saldo"};
inline const TextPair kMoneyPacks{"Get a money pack", "Ambil paket uang"};

}  // namespace game::texts
