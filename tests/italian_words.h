// A hundred-odd Italian words with many steps and rearrangements among them, for the tests that
// compare a search over a word list with a brute force.
#pragma once

#include <string>
#include <vector>

namespace catena::test {

inline const std::vector<std::string> ItalianWords = {
    "CASA",  "CASE",  "CASO",  "CASI",  "CASSA", "CASSE", "COSA",  "COSE",     "COSTA", "COSTE",
    "CASTA", "CASTE", "CASTO", "CARA",  "CARE",  "CARO",  "CARI",  "CORO",     "CURA",  "CURE",
    "MARE",  "MARI",  "MORE",  "MORA",  "MORO",  "MURO",  "MURA",  "AMARE",    "AMORE", "AMORI",
    "AMARO", "AMOR",  "ROMA",  "ORMA",  "ARMA",  "ARMI",  "RAMO",  "RAMI",     "PALO",  "PALA",
    "PALE",  "ALOE",  "POLO",  "MOLO",  "MOLA",  "MOLE",  "SOLE",  "SALE",     "SALA",  "SALI",
    "SOLI",  "SOLO",  "SUOLO", "ALTO",  "ALTA",  "ALTRO", "RESTO", "ESTRO",    "TESTO", "TESTA",
    "TORTA", "TORTE", "TORRE", "TERRA", "PORTA", "PORTE", "PORTO", "PARTE",    "SORTE", "FORTE",
    "MORTE", "MORTO", "MONTE", "MONDO", "PONTE", "FONTE", "NOTTE", "NOTA",     "NOTE",  "NOME",
    "NOMI",  "VINO",  "VENA",  "VELA",  "VELO",  "MELA",  "MELE",  "TELA",     "TORO",  "TOMO",
    "MOTO",  "ORTO",  "ROTTA", "ROSA",  "ROSE",  "ROSSO", "ORSO",  "ORSA",     "RISO",  "VISO",
    "VISTA", "VITA",  "LUNA",  "LUCE",  "NOCE",  "VOCE",  "DOLCE", "ELEFANTE",
};

} // namespace catena::test
