// The chain generator: a walk that steps from word to word, landing on the built-in Italian
// vocabulary while a fresh neighbour is at hand and making random letter edits otherwise, and
// that now and then restarts, writes a noise line, repeats a word or breaks a step. Every random
// choice goes through Random, so the output depends on the seed alone.
#include "chain_generator.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace catena::bench {
namespace {

// Real words to start from, 3 to 9 capitals each; related forms sit together so that the walk
// finds neighbours among them.
// clang-format off
constexpr std::string_view VocabularyWords[] = {
    "CASA", "CASE", "CASSA", "CASSE", "COSA", "COSE", "COSTA", "COSTE", "CASATA", "CASETTA",
    "CASTA", "CASTO", "MARE", "MARI", "MORE", "MURO", "MURA", "MURI", "AMARE", "AMORE", "AMORI",
    "AMARO", "AMARA", "AMATO", "AMATA", "ROMA", "AMOR", "ORMA", "ARMA", "ARMI", "RAMO", "RAMI",
    "MORA", "MORO", "ROMANO", "ROMANA", "PALO", "PALA", "PALE", "PALI", "ALOE", "POLO", "MOLO",
    "MOLA", "MOLE", "VOLO", "VOLA", "VOLPE", "VOLTO", "VOLTA", "VOLTE", "PANE", "PANI", "PENA",
    "PENE", "PINO", "PINI", "VINO", "VINI", "VENA", "VENE", "VELA", "VELE", "VELO", "MELA", "MELE",
    "MELO", "TELA", "TELE", "TORO", "TORI", "TORTA", "TORTE", "TORRE", "TORRI", "TERRA", "TERRE",
    "ORTO", "ORTI", "ROTTA", "ROTTO", "MOTTO", "MOTO", "TOMO", "LUNA", "LUNE", "LUCE", "LUCI",
    "NOCE", "NOCI", "VOCE", "VOCI", "DOLCE", "DOLCI", "SOLE", "SALE", "SALA", "SALI", "SOLI",
    "SOLO", "SUOLO", "SALUTE", "SALITA", "FIORE", "FIORI", "FUORI", "FIERA", "FIERO", "PORTA",
    "PORTE", "PORTO", "PORTI", "PARTE", "PARTI", "SORTE", "FORTE", "FORTI", "MORTE", "MORTO",
    "CARTA", "CARTE", "CARO", "CARA", "CARI", "CARE", "CORO", "CURA", "CURE", "CUORE", "CUORI",
    "LIBRO", "LIBRI", "LIBERO", "LIBERA", "LIBRAIO", "PIETRA", "PIETRE", "MONTE", "MONTI",
    "MONDO", "MONDI", "FONTE", "FONTI", "PONTE", "PONTI", "NOTTE", "NOTTI", "NOTA", "NOTE", "NOME",
    "NOMI", "GIORNO", "GIORNI", "STRADA", "STRADE", "FIUME", "FIUMI", "BOSCO", "BOSCHI", "CAMPO",
    "CAMPI", "CAMPANA", "CAMPANE", "CAMPAGNA", "ALBERO", "ALBERI", "FOGLIA", "FOGLIE", "FRUTTO",
    "FRUTTA", "FRUTTI", "PESCE", "PESCA", "PESCI", "PESCHE", "UOVO", "UOVA", "LATTE", "BURRO",
    "FORMAGGIO", "PASTA", "PASTE", "PASTO", "PASTI", "POSTO", "POSTA", "POSTE", "POSTI", "PIZZA",
    "PIZZE", "TAVOLA", "TAVOLO", "TAVOLE", "SEDIA", "SEDIE", "LETTO", "LETTI", "LETTERA",
    "LETTERE", "FINESTRA", "SCALA", "SCALE", "TETTO", "TETTI", "PIAZZA", "PIAZZE", "CHIESA",
    "CHIESE", "TEMPO", "TEMPI", "VENTO", "VENTI", "CENTO", "NEVE", "PIOGGIA", "NUVOLA", "NUVOLE",
    "CIELO", "CIELI", "STELLA", "STELLE", "ACQUA", "FUOCO", "ARIA", "ORO", "ARGENTO", "FERRO",
    "RAME", "LEGNO", "SEGNO", "SOGNO", "SOGNI", "REGNO", "DEGNO", "PEGNO", "BISOGNO", "VETRO",
    "METRO", "METRI", "CARNE", "SANGUE", "OSSO", "OSSA", "MANO", "MANI", "PIEDE", "PIEDI", "TESTA",
    "TESTE", "TESTO", "RESTO", "ESTRO", "OCCHIO", "OCCHI", "NASO", "BOCCA", "DENTE", "DENTI",
    "GENTE", "MENTE", "MENTA", "MENTO", "VITA", "VITE", "VISTA", "VISTE", "VISTO", "VISO", "RISO",
    "RISA", "ROSA", "ROSE", "ROSSO", "ROSSA", "ORSO", "ORSA", "ORSI", "AMICO", "AMICA", "AMICI",
    "AMICHE", "MADRE", "PADRE", "LADRO", "LADRI", "QUADRO", "QUADRI", "FRATELLO", "SORELLA",
    "FIGLIO", "FIGLIA", "FIGLI", "NONNO", "NONNA", "ZIO", "ZIA", "UOMO", "DONNA", "DONNE", "DONO",
    "DONI", "NODO", "NODI", "ONDA", "ONDE", "BAMBINO", "BAMBINA", "REGINA", "PRINCIPE", "SOLDATO",
    "MEDICO", "MAESTRO", "MAESTRA", "CUOCO", "VERDE", "VERDI", "BIANCO", "BIANCA", "NERO", "NERA",
    "NERI", "GIALLO", "AZZURRO", "GRANDE", "GRANDI", "PICCOLO", "BELLO", "BELLA", "BELLE",
    "BELLI", "BRUTTO", "BUONO", "BUONA", "CATTIVO", "NUOVO", "NUOVA", "VECCHIO", "CALDO", "CALDA",
    "FREDDO", "ALTO", "ALTA", "ALTRO", "ALTRA", "BASSO", "BASSA", "LUNGO", "LUNGA", "CORTO",
    "CORTE", "ANDARE", "PARLARE", "PARLATO", "PARLA", "PARLO", "CANTARE", "CANTO", "CANTA",
    "CANTI", "CONTO", "CONTA", "CONTE", "CONTI", "MONTARE", "DARE", "DATO", "DATA", "DATE",
    "DETTO", "DIRE", "FARE", "FATTO", "FATTA", "STARE", "STATO", "STATA", "VEDERE", "SAPERE",
    "SAPORE", "POTERE", "PORTARE", "DORMIRE", "SENTIRE", "CAPIRE", "FINIRE", "PARTIRE", "APRIRE",
    "LEGGERE", "SCRIVERE", "CORRERE", "VIVERE", "MANGIARE", "BERE", "CAVALLO", "CAVALLI", "ASINO",
    "ASINI", "TOPO", "TOPI", "LUPO", "LUPI", "LUPA", "LEONE", "TIGRE", "PECORA", "CAPRA", "MUCCA",
    "MAIALE", "GALLO", "GALLI", "GALLINA", "OCA", "OCHE", "ANATRA", "PASSERO", "AQUILA", "FALCO",
    "CORVO", "RANA", "RANE", "SERPE", "BALENA", "DELFINO", "TONNO", "POLPO", "SUGO", "OLIO",
    "ACETO", "MIELE", "ZUCCHERO", "PEPE", "AGLIO", "CIPOLLA", "PATATA", "PATATE", "CAROTA",
    "CAROTE", "MELONE", "LIMONE", "ARANCIA", "UVA", "PERA", "PERE", "FICO", "FICHI", "CASTAGNA",
    "BISCOTTO", "GELATO", "ARCO", "ARCHI", "ORCO", "ORCA", "OCRA", "ARCA", "ROCCA", "ROCCE",
    "ROCCIA", "GROTTA", "MESE", "MESI", "MESSA", "MASSA", "MASSO", "SASSO", "SASSI", "PASSO",
    "PASSI", "ASTA", "ASTE", "ASTRO", "ASTRI", "ESTATE", "VESTE", "VESTITO", "PESTE", "FESTA",
    "FESTE", "SETA", "SETE", "META", "METE", "RETE", "RETI", "PRETE", "SEME", "SEMI", "MENO",
    "SENO", "LAGO", "LAGHI", "LEGA", "LEGGE", "LEGNA", "LANA", "LAMA", "LAMPO", "SPADA", "SPADE",
    "SCUDO", "ELMO", "FRECCIA", "NAVE", "NAVI", "BARCA", "BARCHE", "REMO", "REMI", "ISOLA",
    "ISOLE", "SPIAGGIA", "SABBIA", "TRENO", "TRENI", "AUTO", "CARRO", "CARRI", "RUOTA", "RUOTE",
    "PAROLA", "PAROLE", "CATENA", "CATENE", "GIOCO", "GIOCHI", "GIOCARE", "DADO", "DADI", "PALLA",
    "PALLE", "PALLONE", "SCUOLA", "CLASSE", "BANCO", "BANCA", "BANCHE", "PENNA", "PENNE",
    "MATITA", "GESSO", "LAVAGNA", "QUADERNO", "MUSICA", "CANZONE", "VIOLINO", "CHITARRA",
    "TAMBURO", "FLAUTO", "PIANO", "PIANI", "LAVORO", "LAVORI", "SERATA", "MATTINA", "MATTINO",
    "SETTIMANA", "INVERNO", "AUTUNNO", "PRIMAVERA", "PAESE", "PAESI", "REGIONE", "NAZIONE",
    "CONFINE", "VIAGGIO", "STAZIONE", "GIARDINO", "CUCINA", "CAMERA", "SALOTTO", "BAGNO",
    "BAGNI", "CANTINA", "SOFFITTO", "PAVIMENTO", "CORTILE", "CANCELLO", "SENTIERO", "COLLINA",
    "COLLINE", "PIANURA", "VALLE", "VALLI", "DESERTO", "FORESTA", "TEMPESTA", "TEMPORALE",
    "SCIROCCO", "MAESTRALE", "LIBECCIO", "TRAMONTO", "MATTONE", "MATTONI", "CEMENTO", "MARMO",
    "MARMI", "CRISTALLO", "DIAMANTE", "SMERALDO", "PERLA", "PERLE", "CORALLO", "CAPPELLO",
    "CAPPELLI", "CAPELLO", "CAPELLI", "CAMICIA", "CAMICIE", "GONNA", "GONNE", "SCARPA", "SCARPE",
    "GUANTO", "GUANTI", "CALZA", "CALZE", "CINTURA", "BOTTONE", "BOTTONI", "ORECCHIO", "SPALLA",
    "SPALLE", "GINOCCHIO", "STOMACO", "CERVELLO", "POLMONE", "FEGATO", "SORRISO", "PIANTO",
    "PENSIERO", "RICORDO", "RICORDI", "SPERANZA", "PAURA", "PAURE", "CORAGGIO", "FORTUNA",
    "GIUSTIZIA", "PACE", "GUERRA", "GUERRE", "VITTORIA", "STORIA", "STORIE", "FAVOLA", "FAVOLE",
    "POESIA", "ROMANZO", "TEATRO", "CINEMA", "PITTORE", "SCULTORE", "MUSEO", "MUSEI", "CASTELLO",
    "CASTELLI", "TORRETTA", "MULINO", "MULINI", "FORNO", "FORNI", "FORNAIO", "FARINA", "LIEVITO",
    "PANINO", "PANINI", "MINESTRA", "BRODO", "ARROSTO", "POLLO", "POLLI", "VITELLO", "AGNELLO",
    "CONIGLIO", "SALAME", "SALAMI", "OLIVA", "OLIVE", "CILIEGIA", "FRAGOLA", "FRAGOLE", "BANANA",
    "NOCCIOLA", "MANDORLA", "BICCHIERE", "BOTTIGLIA", "PIATTO", "PIATTI", "FORCHETTA",
    "COLTELLO", "CUCCHIAIO", "TAZZA", "TAZZE", "PENTOLA", "PADELLA",
};
// clang-format on

constexpr std::size_t MinVocabularyLength = 3;
constexpr std::size_t MaxVocabularyLength = 9;

consteval bool isWellFormedVocabulary() {
    for (std::string_view word : VocabularyWords) {
        if (word.size() < MinVocabularyLength || word.size() > MaxVocabularyLength)
            return false;
        for (char letter : word)
            if (letter < 'A' || letter > 'Z')
                return false;
    }
    return true;
}
static_assert(isWellFormedVocabulary(), "vocabulary words are 3 to 9 capitals A-Z");

// Walk words stay within these lengths; a broken step may reach MaxWordLength, the most that
// packWord holds.
constexpr std::size_t MinWalkLength = 3;
constexpr std::size_t MaxWalkLength = 11;
constexpr std::size_t MaxWordLength = 12;
// Past these lengths a step that grows (shrinks) the word is turned round half the time, which
// keeps the average near 7 letters.
constexpr std::size_t ShortWord = 5;
constexpr std::size_t LongWord = 8;

// What happens before each word after the first, in parts per EventScale.
constexpr std::uint32_t EventScale = 100'000;
constexpr std::uint32_t RestartParts = 500;    // 1 line in 200 restarts the chain
constexpr std::uint32_t BrokenParts = 100;     // 1 step in 1000 is broken
constexpr std::uint32_t RepeatParts = 500;     // 0.5% of words repeat an earlier one on purpose
constexpr std::uint32_t NoiseLineParts = 700;  // lines that load as nothing
constexpr std::uint32_t DecorationParts = 300; // words with something after them

constexpr std::size_t RecentWordCount = 4096; // where repeats come from
constexpr int EditAttempts = 6;
constexpr int LetterDraws = 4;
constexpr std::uint32_t UsedWordSlip = 64;      // 1 in 64 edits may land on a used word
constexpr std::size_t MaxSeenBlocks = 1u << 24; // 128 MiB for the used words at most
constexpr char LatinCapitalEAcute = '\xC9';     // byte 201, "É" in Latin-1

struct Weighted {
    char letter;
    int weight;
};

// Italian letter frequencies, in tenths of a percent; J K Q W X Y are left out.
constexpr Weighted Vowels[] = {{'A', 117}, {'E', 118}, {'I', 113}, {'O', 98}, {'U', 30}};
constexpr Weighted Consonants[] = {
    {'B', 9},  {'C', 45}, {'D', 37}, {'F', 12}, {'G', 16}, {'H', 8},  {'L', 65}, {'M', 25},
    {'N', 69}, {'P', 31}, {'R', 64}, {'S', 50}, {'T', 56}, {'V', 21}, {'Z', 5},
};

// A letter drawn with the given weights, through one table entry per unit of weight.
class LetterPick {
public:
    explicit LetterPick(std::initializer_list<std::span<const Weighted>> groups) {
        for (std::span<const Weighted> group : groups)
            for (const Weighted& entry : group)
                m_table.insert(m_table.end(), static_cast<std::size_t>(entry.weight), entry.letter);
    }
    char pick(Random& random) const { return m_table[random.index(m_table.size())]; }

private:
    std::vector<char> m_table;
};

// ---- how made-up words look -----------------------------------------------------------------

// Sets of capitals as bit masks, A the lowest bit.
constexpr std::uint32_t letterSet(std::string_view letters) {
    std::uint32_t set = 0;
    for (char letter : letters)
        set |= std::uint32_t{1} << (letter - 'A');
    return set;
}
constexpr bool inSet(char letter, std::uint32_t set) {
    return (set >> (letter - 'A')) & 1u;
}

constexpr std::uint32_t VowelSet = letterSet("AEIOU");

constexpr bool isVowel(char letter) {
    return inSet(letter, VowelSet);
}
constexpr bool isLiquid(char letter) {
    return letter == 'L' || letter == 'R';
}

// Two vowels side by side: a diphthong, with I or U (PIANO, BUONO, MAI), never doubled.
constexpr bool vowelsGoTogether(char first, char second) {
    return first != second && (inSet(first, letterSet("IU")) || inSet(second, letterSet("IU")));
}

// Two consonants side by side, as Italian has them: doubled (GATTO), before L or R (LIBRO,
// PLACIDO), after S (PASTA), after R (PARTE), after L, M or N before the consonants that follow
// them (ALTO, CAMPO, MONDO), CH, GH, GN; at the start of a word only S, CH, GH or a consonant
// before L or R.
constexpr bool consonantsGoTogether(char first, char second, bool atStart) {
    if (second == 'H')
        return first == 'C' || first == 'G';
    if (first == second)
        return !atStart;
    if (isLiquid(second) && inSet(first, letterSet("BCDFGPTV")))
        return true;
    if (first == 'S')
        return inSet(second, letterSet("BCDFGLMNPTV"));
    if (atStart)
        return false;
    switch (first) {
    case 'R':
        return true;
    case 'L':
        return inSet(second, letterSet("BCDFGMPSTVZ"));
    case 'M':
        return inSet(second, letterSet("BP"));
    case 'N':
        return inSet(second, letterSet("CDFGSTVZ"));
    case 'G':
        return second == 'N';
    default:
        return false;
    }
}

// Whether a letter may follow another: H only before E or I, and two vowels or two consonants
// only as above.
constexpr bool followsWell(char first, char second, bool atStart) {
    if (first == 'H' && second != 'E' && second != 'I')
        return false;
    if (isVowel(first) != isVowel(second))
        return true;
    return isVowel(second) ? vowelsGoTogether(first, second)
                           : consonantsGoTogether(first, second, atStart);
}

// followsWell for every pair of capitals, at a word's start ([1]) and further on ([0]).
using PairTable = std::array<std::array<std::array<bool, 26>, 26>, 2>;
constexpr PairTable FollowsWell = [] {
    PairTable table{};
    for (int atStart = 0; atStart < 2; ++atStart)
        for (char first = 'A'; first <= 'Z'; ++first)
            for (char second = 'A'; second <= 'Z'; ++second)
                table[atStart][first - 'A'][second - 'A'] =
                    followsWell(first, second, atStart == 1);
    return table;
}();

// How far a made-up word is from passing for Italian, 0 when it does: one for each of an end
// in a consonant, a start with H, a pair of letters that does not go together, three vowels
// in a row, and three consonants but for S, L, M, N or R, a consonant, then L or R (STRADA,
// ALTRO).
int oddities(std::string_view word) {
    int count = (isVowel(word.back()) ? 0 : 1) + (word[0] == 'H' ? 1 : 0);
    for (std::size_t i = 1; i < word.size(); ++i) {
        const char before = word[i - 1];
        const char letter = word[i];
        count += FollowsWell[i == 1][before - 'A'][letter - 'A'] ? 0 : 1;
        if (i >= 2 && isVowel(word[i - 2]) == isVowel(before) &&
            isVowel(before) == isVowel(letter)) {
            const bool clusterOk = isLiquid(letter) && inSet(before, letterSet("BCDFGPTV")) &&
                                   inSet(word[i - 2], letterSet("SLMNR"));
            count += clusterOk ? 0 : 1;
        }
    }
    return count;
}

// Whether letter, at position in a word between before and after ('\0' past the word's edge),
// goes with both; a last letter has to be a vowel.
bool fitsBetween(char before, char letter, char after, std::size_t position) {
    if (before != '\0' && !FollowsWell[position == 1][before - 'A'][letter - 'A'])
        return false;
    if (after == '\0')
        return isVowel(letter);
    return FollowsWell[position == 0][letter - 'A'][after - 'A'];
}

// Whether taking out the letter at position leaves letters that go together where it was;
// a new last letter has to be a vowel.
bool removalFits(std::string_view word, std::size_t position) {
    if (position + 1 == word.size())
        return position > 0 && isVowel(word[position - 1]);
    if (position == 0)
        return word.size() < 3 || FollowsWell[1][word[1] - 'A'][word[2] - 'A'];
    return FollowsWell[position == 1][word[position - 1] - 'A'][word[position + 1] - 'A'];
}

// ---- step kinds ------------------------------------------------------------------------------

// How often the walk means to take each kind, in percent.
constexpr int StepWeights[StepKindCount] = {28, 12, 12, 5, 10, 5, 5, 7, 7, 9};

StepKind pickStepKind(Random& random) {
    int draw = static_cast<int>(random.below(100));
    for (std::size_t kind = 0; kind < StepKindCount; ++kind) {
        draw -= StepWeights[kind];
        if (draw < 0)
            return static_cast<StepKind>(kind);
    }
    return StepKind::Change;
}

int lengthChange(StepKind kind) {
    switch (kind) {
    case StepKind::Add:
    case StepKind::ChangeAdd:
        return 1;
    case StepKind::TwoAdds:
        return 2;
    case StepKind::Remove:
    case StepKind::ChangeRemove:
        return -1;
    case StepKind::TwoRemoves:
        return -2;
    default:
        return 0;
    }
}

// The kind that changes the length the other way.
StepKind turnedRound(StepKind kind) {
    switch (kind) {
    case StepKind::Add:
        return StepKind::Remove;
    case StepKind::Remove:
        return StepKind::Add;
    case StepKind::TwoAdds:
        return StepKind::TwoRemoves;
    case StepKind::TwoRemoves:
        return StepKind::TwoAdds;
    case StepKind::ChangeAdd:
        return StepKind::ChangeRemove;
    case StepKind::ChangeRemove:
        return StepKind::ChangeAdd;
    default:
        return kind;
    }
}

StepKind fitToLength(StepKind kind, std::size_t length, Random& random) {
    const int change = lengthChange(kind);
    const auto target = static_cast<long>(length) + change;
    if (target < static_cast<long>(MinWalkLength) || target > static_cast<long>(MaxWalkLength))
        return turnedRound(kind);
    if ((change < 0 && length <= ShortWord) || (change > 0 && length >= LongWord))
        return random.chance(1, 2) ? turnedRound(kind) : kind;
    return kind;
}

// ---- the vocabulary and its neighbours -------------------------------------------------------

// A word of up to MaxWordLength capitals as a number, 5 bits a letter; the letters are never
// 0, so words of different lengths never meet.
std::uint64_t packWord(std::string_view word, std::size_t skip = std::string_view::npos) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (i != skip)
            key = key << 5 | static_cast<std::uint64_t>(word[i] - 'A' + 1);
    return key;
}

struct Neighbour {
    std::uint16_t word;
    StepKind kind;
};

// Packed words to small numbers by open addressing, with room for at least twice the entries
// it is built for; key 0, the empty word, marks a free slot.
class PackedIndex {
public:
    explicit PackedIndex(std::size_t entries) {
        std::size_t capacity = 16;
        while (capacity < 2 * entries)
            capacity *= 2;
        m_mask = capacity - 1;
        m_keys.assign(capacity, 0);
        m_values.assign(capacity, 0);
    }

    // The value stored under key, after storing value there if key was new.
    std::uint32_t insert(std::uint64_t key, std::uint32_t value) {
        std::size_t slot = home(key);
        while (m_keys[slot] != 0 && m_keys[slot] != key)
            slot = (slot + 1) & m_mask;
        if (m_keys[slot] == 0) {
            m_keys[slot] = key;
            m_values[slot] = value;
        }
        return m_values[slot];
    }

    [[nodiscard]] std::optional<std::uint32_t> find(std::uint64_t key) const {
        for (std::size_t slot = home(key); m_keys[slot] != 0; slot = (slot + 1) & m_mask)
            if (m_keys[slot] == key)
                return m_values[slot];
        return std::nullopt;
    }

private:
    [[nodiscard]] std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E37'79B9'7F4A'7C15u) >> 40) & m_mask;
    }

    std::size_t m_mask = 0;
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_values;
};

// The words written so far, as a Bloom filter of 16 bits a word with both of a word's bits in
// one 64-bit block. It may take a new word for a used one now and then, which only costs the
// walk a retry, but never a used word for a new one. Past MaxSeenBlocks it fills up, and a very
// long chain gets more of those retries.
class SeenWords {
public:
    explicit SeenWords(std::size_t expected) {
        std::size_t blocks = 1024;
        while (blocks < expected / 4 && blocks < MaxSeenBlocks)
            blocks *= 2;
        m_mask = blocks - 1;
        m_blocks.assign(blocks, 0);
    }

    [[nodiscard]] bool mayContain(std::uint64_t key) const {
        const auto [block, bits] = locate(key);
        return (m_blocks[block] & bits) == bits;
    }
    void insert(std::uint64_t key) {
        const auto [block, bits] = locate(key);
        m_blocks[block] |= bits;
    }

private:
    // splitmix64's finaliser spreads the packed letters over all 64 bits.
    [[nodiscard]] std::pair<std::size_t, std::uint64_t> locate(std::uint64_t key) const {
        std::uint64_t mixed = key + 0x9E37'79B9'7F4A'7C15u;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58'476D'1CE4'E5B9u;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D0'49BB'1331'11EBu;
        mixed ^= mixed >> 31;
        const std::uint64_t bits =
            (std::uint64_t{1} << (mixed & 63)) | (std::uint64_t{1} << ((mixed >> 6) & 63));
        return {static_cast<std::size_t>(mixed >> 12) & m_mask, bits};
    }

    std::size_t m_mask = 0;
    std::vector<std::uint64_t> m_blocks;
};

std::size_t totalLetters() {
    std::size_t letters = 0;
    for (std::string_view word : VocabularyWords)
        letters += word.size();
    return letters;
}

class Vocabulary {
public:
    Vocabulary() : m_index(std::size(VocabularyWords)), m_byDeletion(totalLetters()) {
        for (std::string_view word : VocabularyWords) {
            const auto index = static_cast<std::uint32_t>(m_words.size());
            if (m_index.insert(packWord(word), index) == index)
                m_words.push_back(word);
        }
        linkNeighbours();
        indexDeletions();
    }

    [[nodiscard]] std::size_t size() const { return m_words.size(); }
    [[nodiscard]] std::string_view word(std::size_t index) const { return m_words[index]; }

    [[nodiscard]] std::optional<std::size_t> find(std::uint64_t key) const {
        return m_index.find(key);
    }
    [[nodiscard]] std::optional<std::size_t> find(std::string_view word) const {
        if (word.size() > MaxWordLength)
            return std::nullopt;
        return find(packWord(word));
    }

    [[nodiscard]] std::span<const Neighbour> neighbours(std::size_t index) const {
        return m_neighbours[index];
    }

    // The words that give key when one of their letters is taken out.
    [[nodiscard]] std::span<const std::uint16_t> withDeletion(std::uint64_t key) const {
        if (auto group = m_byDeletion.find(key))
            return m_deletionGroups[*group];
        return {};
    }

private:
    void linkNeighbours() {
        m_neighbours.resize(m_words.size());
        for (std::size_t from = 0; from < m_words.size(); ++from)
            for (std::size_t to = 0; to < m_words.size(); ++to)
                if (auto kind = classifyStep(m_words[from], m_words[to]))
                    m_neighbours[from].push_back({static_cast<std::uint16_t>(to), *kind});
    }

    void indexDeletions() {
        for (std::size_t index = 0; index < m_words.size(); ++index) {
            for (std::size_t skip = 0; skip < m_words[index].size(); ++skip) {
                const auto fresh = static_cast<std::uint32_t>(m_deletionGroups.size());
                const std::uint32_t group =
                    m_byDeletion.insert(packWord(m_words[index], skip), fresh);
                if (group == fresh)
                    m_deletionGroups.emplace_back();
                auto& words = m_deletionGroups[group];
                if (words.empty() || words.back() != index) // OSSO less either S is OSO once
                    words.push_back(static_cast<std::uint16_t>(index));
            }
        }
    }

    std::vector<std::string_view> m_words;
    PackedIndex m_index;
    std::vector<std::vector<Neighbour>> m_neighbours;
    PackedIndex m_byDeletion; // to a place in m_deletionGroups
    std::vector<std::vector<std::uint16_t>> m_deletionGroups;
};

// ---- the walk --------------------------------------------------------------------------------

class ChainGenerator {
public:
    ChainGenerator(std::ostream& out, const GeneratorOptions& options)
        : m_options(options), m_random(options.seed), m_writer(out, options.lineEnd),
          m_anyLetter({Vowels, Consonants}), m_vowel({Vowels}), m_consonant({Consonants}),
          m_seen(options.words), m_usedVocabulary(m_vocabulary.size(), false),
          m_unusedVocabulary(m_vocabulary.size()) {}

    GeneratorStats run() {
        if (m_options.words > 0) {
            startChain(pickStartWord());
            writeWord();
        }
        while (m_stats.words < m_options.words) {
            maybeWriteNoiseLine();
            takeNextStep();
        }
        m_writer.flush();
        m_stats.lines = m_writer.lines();
        return m_stats;
    }

private:
    void takeNextStep() {
        const std::uint32_t draw = m_random.below(EventScale);
        if (draw < RestartParts)
            restart();
        else if (draw < RestartParts + BrokenParts)
            breakStep();
        else if (draw < RestartParts + BrokenParts + RepeatParts)
            repeatEarlierWord();
        else
            walkOneStep();
    }

    // -- the events --

    void walkOneStep() {
        const StepKind kind = fitToLength(pickStepKind(m_random), m_current.size(), m_random);
        if (!stepIntoVocabulary(kind)) {
            ++m_stats.steps[kindIndex(editRandomly(kind))];
        }
        advance();
        writeWord();
    }

    void restart() {
        const std::string_view word = pickStartWord();
        startChain(word);
        if (m_random.chance(1, 10)) {
            m_writer.line("=");
            ++m_stats.bareRestarts;
            writeWord();
        } else {
            ++m_stats.restarts;
            writeWord("=");
        }
    }

    // A step back to the word before (a legal step that repeats a word) or a recent word.
    void repeatEarlierWord() {
        ++m_stats.repeats;
        if (!m_previous.empty() && m_random.chance(3, 4))
            m_next = m_previous;
        else
            m_next = m_recent[m_random.index(std::min(m_stats.words, RecentWordCount))];
        advance();
        writeWord();
    }

    void breakStep() {
        ++m_stats.brokenSteps;
        if (m_current.size() + 3 <= MaxWordLength && m_random.chance(1, 2))
            lengthenByThreeOrMore();
        else
            m_next = unrelatedWord();
        advance();
        m_previous.clear(); // no step back onto a broken step
        writeWord();
    }

    void maybeWriteNoiseLine() {
        if (!m_random.chance(NoiseLineParts, EventScale))
            return;
        ++m_stats.noiseLines;
        const std::string_view word = randomVocabularyWord();
        switch (m_random.below(5)) {
        case 0:
            m_writer.line(" ", word);
            break;
        case 1:
            m_writer.line("  ", word, " (da rivedere)");
            break;
        case 2:
            m_writer.line("");
            break;
        case 3:
            m_writer.line(lowerCase(word));
            break;
        default:
            m_writer.line("\t", word);
            break;
        }
    }

    // -- stepping --

    // Lands on a fresh vocabulary word one step away, preferring the kind asked for; now and
    // then on a used one, which makes a natural duplicate.
    bool stepIntoVocabulary(StepKind kind) {
        if (!m_random.chance(7, 8))
            return false;
        const std::optional<Neighbour> chosen =
            m_currentVocabulary ? pickVocabularyNeighbour(kind) : pickWayBackToVocabulary();
        if (!chosen)
            return false;
        m_next = m_vocabulary.word(chosen->word);
        ++m_stats.steps[kindIndex(chosen->kind)];
        ++m_stats.vocabularySteps;
        return true;
    }

    std::optional<Neighbour> pickVocabularyNeighbour(StepKind kind) {
        const auto neighbours = m_vocabulary.neighbours(*m_currentVocabulary);
        if (auto chosen = pickWhere(neighbours, [&](const Neighbour& n) {
                return n.kind == kind && !m_usedVocabulary[n.word];
            }))
            return chosen;
        if (auto chosen = pickWhere(neighbours,
                                    [&](const Neighbour& n) { return !m_usedVocabulary[n.word]; }))
            return chosen;
        if (m_random.chance(1, 12))
            return pickWhere(neighbours, [](const Neighbour&) { return true; });
        return std::nullopt;
    }

    // From a word outside the vocabulary, one step in four: a vocabulary word one simple step
    // away, found through the words' deletions; a used one only now and then.
    std::optional<Neighbour> pickWayBackToVocabulary() {
        if (!m_random.chance(1, 4))
            return std::nullopt;
        const bool usedToo = m_random.chance(1, 16);
        if (m_unusedVocabulary == 0 && !usedToo)
            return std::nullopt;
        collectWaysBack();
        std::size_t fresh = 0;
        for (std::uint16_t word : m_candidates)
            fresh += usedToo || !m_usedVocabulary[word];
        if (fresh == 0)
            return std::nullopt;
        std::size_t choice = m_random.index(fresh);
        for (std::uint16_t word : m_candidates) {
            if (!usedToo && m_usedVocabulary[word])
                continue;
            if (choice-- == 0) {
                if (auto kind = classifyStep(m_current, m_vocabulary.word(word)))
                    return Neighbour{word, *kind};
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    void collectWaysBack() {
        m_candidates.clear();
        for (std::size_t skip = 0; skip < m_current.size(); ++skip) {
            const std::uint64_t key = packWord(m_current, skip);
            if (auto shorter = m_vocabulary.find(key))
                m_candidates.push_back(static_cast<std::uint16_t>(*shorter));
            for (std::uint16_t sameLength : m_vocabulary.withDeletion(key))
                m_candidates.push_back(sameLength);
        }
        for (std::uint16_t longer : m_vocabulary.withDeletion(packWord(m_current)))
            m_candidates.push_back(longer);
    }

    template <class Predicate>
    std::optional<Neighbour> pickWhere(std::span<const Neighbour> neighbours, Predicate wanted) {
        const auto count =
            static_cast<std::size_t>(std::count_if(neighbours.begin(), neighbours.end(), wanted));
        if (count == 0)
            return std::nullopt;
        std::size_t choice = m_random.index(count);
        for (const Neighbour& neighbour : neighbours)
            if (wanted(neighbour) && choice-- == 0)
                return neighbour;
        return std::nullopt;
    }

    // A random edit of the kind asked for, tried until it gives a new word with no oddities
    // (now and then, as a player's slip, a used one). Failing that the best try: a new word
    // before a used one, then the one with the fewest oddities, so that a walk gone odd finds
    // its way back. Returns the kind of edit made.
    StepKind editRandomly(StepKind kind) {
        constexpr int UsedPenalty = 1000;
        int bestScore = std::numeric_limits<int>::max();
        StepKind bestKind = kind;
        for (int attempt = 0; attempt < EditAttempts; ++attempt) {
            // Short words run out first; the later tries escape by growing the word.
            if (attempt == EditAttempts / 2 && m_current.size() < MaxWalkLength)
                kind = StepKind::Add;
            m_next = m_current;
            applyEdit(kind);
            if (m_next == m_current)
                continue;
            // Odd tries count as new: looking them up would cost more than it tells.
            const int odd = oddities(m_next);
            const bool isNew = odd > 0 || !m_seen.mayContain(packWord(m_next));
            if (odd == 0 && (isNew || m_random.chance(1, UsedWordSlip)))
                return kind;
            const int score = odd + (isNew ? 0 : UsedPenalty);
            if (score < bestScore) {
                bestScore = score;
                bestKind = kind;
                m_fallback = m_next;
            }
        }
        if (bestScore != std::numeric_limits<int>::max()) {
            m_next = m_fallback;
            return bestKind;
        }
        m_next = m_current;
        changeLetter(m_random.index(m_next.size()));
        return StepKind::Change;
    }

    void applyEdit(StepKind kind) {
        switch (kind) {
        case StepKind::Change:
            changeLetter(randomPosition());
            break;
        case StepKind::Add:
            insertLetter();
            break;
        case StepKind::Remove:
            removeLetter();
            break;
        case StepKind::Anagram:
            shuffleLetters();
            break;
        case StepKind::TwoChanges:
            changeTwoLetters();
            break;
        case StepKind::TwoAdds:
            insertLetter();
            insertLetter();
            break;
        case StepKind::TwoRemoves:
            removeLetter();
            removeLetter();
            break;
        case StepKind::ChangeAdd:
            changeLetter(randomPosition());
            insertLetter();
            break;
        case StepKind::ChangeRemove:
            removeLetter();
            changeLetter(randomPosition());
            break;
        case StepKind::Shift:
            shiftLetter();
            break;
        }
    }

    std::size_t randomPosition() { return m_random.index(m_next.size()); }

    // Mostly a vowel for a vowel and a consonant for a consonant, as MARE, MORE; a few draws
    // for one that goes with its neighbours.
    void changeLetter(std::size_t position) {
        const char old = m_next[position];
        const char before = position > 0 ? m_next[position - 1] : '\0';
        const char after = position + 1 < m_next.size() ? m_next[position + 1] : '\0';
        char letter = old;
        for (int draw = 0; draw < LetterDraws || letter == old; ++draw) {
            const char drawn = m_random.chance(7, 8) ? sameKindAs(old) : m_anyLetter.pick(m_random);
            if (drawn == old)
                continue;
            letter = drawn;
            if (fitsBetween(before, letter, after, position))
                break;
        }
        m_next[position] = letter;
    }

    char sameKindAs(char letter) {
        return isVowel(letter) ? m_vowel.pick(m_random) : m_consonant.pick(m_random);
    }

    void changeTwoLetters() {
        const std::size_t first = randomPosition();
        std::size_t second = m_random.index(m_next.size() - 1);
        if (second >= first)
            ++second;
        changeLetter(first);
        changeLetter(second);
    }

    // Before any letter, or after the last one when that is a consonant: a letter put after a
    // final vowel would leave the word ending in a consonant.
    void insertLetter() {
        const bool atEndToo = !isVowel(m_next.back());
        insertLetterAt(m_random.index(m_next.size() + (atEndToo ? 1 : 0)));
    }

    // A vowel between consonants, a consonant between vowels, either between one and the
    // other, drawn a few times for one that goes with its neighbours; after a consonant and
    // before a vowel now and then the consonant doubled (CASA, CASSA).
    void insertLetterAt(std::size_t position) {
        const char before = position > 0 ? m_next[position - 1] : '\0';
        const char after = position < m_next.size() ? m_next[position] : '\0';
        if (before != '\0' && !isVowel(before) && after != '\0' && isVowel(after) &&
            m_random.chance(1, 3)) {
            m_next.insert(position, 1, before);
            return;
        }
        bool vowel = false;
        if (before == '\0')
            vowel = !isVowel(after);
        else if (after == '\0')
            vowel = true;
        else if (isVowel(before) == isVowel(after))
            vowel = !isVowel(before);
        else
            vowel = m_random.chance(1, 2);
        char letter = '\0';
        for (int draw = 0; draw < LetterDraws; ++draw) {
            letter = vowel ? m_vowel.pick(m_random) : m_consonant.pick(m_random);
            if (fitsBetween(before, letter, after, position))
                break;
        }
        m_next.insert(position, 1, letter);
    }

    // A letter whose going leaves a word that still reads (CASSA, CASA), else any.
    std::size_t removeLetter() {
        std::array<std::uint8_t, MaxWordLength> fitting{};
        std::size_t count = 0;
        for (std::size_t position = 0; position < m_next.size(); ++position)
            if (removalFits(m_next, position))
                fitting[count++] = static_cast<std::uint8_t>(position);
        const std::size_t position = count > 0 ? fitting[m_random.index(count)] : randomPosition();
        m_next.erase(position, 1);
        return position;
    }

    // Two vowels or two consonants trade places (PALO, POLA), a few draws for a pair whose
    // letters go with their new neighbours; a reversal now and then (ROMA, AMOR); a shuffle
    // when no such pair differs.
    void shuffleLetters() {
        if (m_random.chance(1, 8)) {
            std::reverse(m_next.begin(), m_next.end());
            if (m_next != m_current)
                return;
        }
        std::optional<std::pair<std::size_t, std::size_t>> usable;
        for (int draw = 0; draw < LetterDraws; ++draw) {
            const std::size_t first = randomPosition();
            const std::size_t second = randomPosition();
            if (m_next[first] == m_next[second] ||
                isVowel(m_next[first]) != isVowel(m_next[second]))
                continue;
            std::swap(m_next[first], m_next[second]);
            if (fitsInPlace(first) && fitsInPlace(second))
                return;
            std::swap(m_next[first], m_next[second]);
            usable = {first, second};
        }
        if (usable) {
            std::swap(m_next[usable->first], m_next[usable->second]);
            return;
        }
        for (std::size_t i = m_next.size() - 1; i > 0; --i)
            std::swap(m_next[i], m_next[m_random.index(i + 1)]);
    }

    bool fitsInPlace(std::size_t position) const {
        const char before = position > 0 ? m_next[position - 1] : '\0';
        const char after = position + 1 < m_next.size() ? m_next[position + 1] : '\0';
        return fitsBetween(before, m_next[position], after, position);
    }

    // One letter out, another in at a different place (PALO, ALOE).
    void shiftLetter() {
        const std::size_t out = removeLetter();
        std::size_t in = m_random.index(m_next.size());
        if (in >= out)
            ++in;
        insertLetterAt(in);
    }

    void lengthenByThreeOrMore() {
        m_next = m_current;
        const std::size_t added =
            m_next.size() + 4 <= MaxWordLength && m_random.chance(1, 3) ? 4 : 3;
        for (std::size_t i = 0; i < added; ++i)
            insertLetter();
    }

    std::string unrelatedWord() {
        std::string_view word = randomVocabularyWord();
        for (int attempt = 0; attempt < 64 && (word == m_current || classifyStep(m_current, word));
             ++attempt)
            word = randomVocabularyWord();
        return std::string(word);
    }

    // -- the walk's state --

    std::string_view pickStartWord() {
        std::string_view word = randomVocabularyWord();
        for (int attempt = 0; attempt < 4 && m_usedVocabulary[*m_vocabulary.find(word)]; ++attempt)
            word = randomVocabularyWord();
        return word;
    }

    std::string_view randomVocabularyWord() {
        return m_vocabulary.word(m_random.index(m_vocabulary.size()));
    }

    void startChain(std::string_view word) {
        m_current = word;
        m_previous.clear();
    }

    // The next word becomes the current one, the current one the previous.
    void advance() {
        m_previous.swap(m_current);
        m_current.swap(m_next);
    }

    // Writes the current word (after prefix), sometimes with something after it that the
    // loader drops, and keeps track of what has been used.
    void writeWord(std::string_view prefix = {}) {
        if (prefix.empty() && m_random.chance(DecorationParts, EventScale))
            writeDecorated();
        else
            m_writer.line(prefix, m_current);
        m_recent[m_stats.words % RecentWordCount] = m_current;
        ++m_stats.words;
        const std::uint64_t key = packWord(m_current);
        m_seen.insert(key);
        m_currentVocabulary = m_vocabulary.find(key);
        if (m_currentVocabulary && !m_usedVocabulary[*m_currentVocabulary]) {
            m_usedVocabulary[*m_currentVocabulary] = true;
            --m_unusedVocabulary;
        }
    }

    void writeDecorated() {
        ++m_stats.decoratedWords;
        switch (m_random.below(3)) {
        case 0:
            m_writer.line(m_current, " ", std::to_string(1 + m_random.below(99)));
            break;
        case 1:
            m_writer.line(m_current, ",", randomVocabularyWord());
            break;
        default: {
            std::string tail(1, LatinCapitalEAcute);
            tail += m_vowel.pick(m_random);
            if (m_random.chance(1, 2))
                tail += m_consonant.pick(m_random);
            m_writer.line(m_current, tail);
            break;
        }
        }
    }

    static std::string lowerCase(std::string_view word) {
        std::string lower(word);
        for (char& letter : lower)
            letter = static_cast<char>(letter - 'A' + 'a');
        return lower;
    }

    const GeneratorOptions& m_options;
    Random m_random;
    LineWriter m_writer;
    Vocabulary m_vocabulary;
    LetterPick m_anyLetter;
    LetterPick m_vowel;
    LetterPick m_consonant;
    GeneratorStats m_stats;

    std::string m_current;
    std::string m_previous; // empty at a chain's start and after a broken step
    std::string m_next;
    std::string m_fallback;
    SeenWords m_seen;
    std::optional<std::size_t> m_currentVocabulary;
    std::vector<bool> m_usedVocabulary;
    std::size_t m_unusedVocabulary;
    std::vector<std::uint16_t> m_candidates;
    std::vector<std::string> m_recent = std::vector<std::string>(RecentWordCount);
};

} // namespace

GeneratorStats GenerateChain(std::ostream& out, const GeneratorOptions& options) {
    return ChainGenerator(out, options).run();
}

} // namespace catena::bench
