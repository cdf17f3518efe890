/*
 * Builds the constant tables that tell the swap boards apart. Each accessor fills a function-local
 * static on its first call and returns a reference to it, so callers share one table that lives to
 * the end of the program. Start moves are written with 1-based numbers and pass through
 * SwapMovesFromPairs, which makes them 0-based. The tables are filled by position, so a field
 * moved in SSwapTraits must move here too.
 */
#include "Scripts/Swap/SwapTraits.h"

using qrnmath::Vec3f;

// A pair yields two moves and a single yields one: {1, 10} becomes {0, 9} and {9, 0}, while the
// single {17, 19} becomes {16, 18}. Nothing here checks for a repeated piece or a number below 1,
// so the lists must be right as written.
std::vector<SSwapMove> SwapMovesFromPairs(std::initializer_list<std::pair<int, int>> pairs,
                                          std::initializer_list<std::pair<int, int>> singles) {
    std::vector<SSwapMove> moves;
    for (const auto& [a, b] : pairs) {
        moves.push_back({a - 1, b - 1});
        moves.push_back({b - 1, a - 1});
    }
    for (const auto& [piece, onto] : singles) moves.push_back({piece - 1, onto - 1});
    return moves;
}

namespace {

// The chip board: four columns, four rows; the first chip sits 2 higher.
std::vector<Vec3f> ChipBoardTargets() {
    const float columns[] = {-177.0f, -59.0f, 58.0f, 177.0f};
    const float rows[] = {196.0f, 78.0f, -40.0f, -158.0f};
    std::vector<Vec3f> targets;
    // Rows are the outer loop, so targets run row by row from the highest z: index 5 is second
    // row, second column, {-59, 0, 78}.
    for (const float z : rows)
        for (const float x : columns) targets.push_back({x, 0.0f, z});
    targets[0].z = 198.0f;
    return targets;
}

// The three harbour pictures differ only in names, start places and anchor.
SSwapTraits Picture(const wchar_t* armAction, const wchar_t* anchor, const wchar_t* completion,
                    std::vector<SSwapMove> moves) {
    // The empty braces leave fixedTargets empty, so a picture's targets are read from its pieces
    // at the start.
    return {L"A_Pazzle_%.2d", L"T_Pazzle_%.2d", 16, armAction, anchor, completion, {}, std::move(moves),
            0.35f, 1.0f, L"45_Vydelyaem_1_pazl", L"45_Snimaem_vydelenie", L"45_Vydelyaem_2_pazl",
            L"45_Vse_sobrano_pravilno", L"45_Vse_sobrano_pravilno", L"", SSwapTraits::ELanding::Sound,
            L"45_Pazly_zafiksirovalis", SSwapTraits::EDraw::Pictures, false, false};
}

}  // namespace

const SSwapTraits& SwapTraits17MG3() {
    static const SSwapTraits traits{
        L"S_Microshema_%.2d", L"T_Microshema_%.2d", 16, L"a_back_start", L"S_Krepeji",
        L"a_end_minigame_back17", ChipBoardTargets(),
        SwapMovesFromPairs({{1, 10}, {2, 13}, {3, 7}, {4, 16}, {5, 15}, {6, 8}, {9, 12}, {11, 14}}), 0.8f, 2.0f,
        L"17_Vydelyaem_mikroshemu", L"17_Snimaem_vydelenie_s_mikroshemy", L"17_Klikaem_po_drugoi_mikrosheme", L"",
        L"17_Klikaem_po_drugoi_mikrosheme", L"17_Vse_sobrano_pravil'no", SSwapTraits::ELanding::ChipLights,
        L"17_Mikroshema_stala_na_svoe_mesto", SSwapTraits::EDraw::Chips, true, true};
    return traits;
}

const SSwapTraits& SwapTraits29MG10() {
    // Eleven pairs place 22 blocks; the three singles form the cycle 17 to 19, 19 to 22, 22 to 17,
    // which pairs can't express. Together they cover all 25 blocks once.
    static const SSwapTraits traits{
        L"S_element_%.2d", L"T_element_%.2d", 25, L"a_enable_mini_game_back29", L"S_element_01",
        L"a_final_effect_b29mg10", {},
        SwapMovesFromPairs({{1, 4}, {2, 6}, {3, 23}, {5, 20}, {7, 12}, {8, 14}, {9, 13}, {10, 11}, {15, 21},
                            {16, 25}, {18, 24}},
                           {{17, 19}, {19, 22}, {22, 17}}),
        0.35f, 1.0f, L"29_Vydelyaem_pervyi_blok", L"29_Sbrasyvaem_vydelenie", L"29_Klikaem_po_vtoromu_bloku",
        L"29_Vse_sobrano_pravilno_2", L"29_Vse_sobrano_pravilno_2", L"", SSwapTraits::ELanding::Nothing, L"",
        SSwapTraits::EDraw::Blocks, true, false};
    return traits;
}

const SSwapTraits& SwapTraits45MG3() {
    static const SSwapTraits traits =
        Picture(L"a_start_minigame_b45mg3", L"A_Pazzle_04", L"a_final_b45mg3",
                SwapMovesFromPairs({{1, 11}, {2, 13}, {3, 6}, {4, 14}, {5, 9}, {7, 16}, {8, 10}, {12, 15}}));
    return traits;
}

const SSwapTraits& SwapTraits45MG4() {
    static const SSwapTraits traits =
        Picture(L"a_start_minigame_b45mg4", L"A_Pazzle_03", L"a_final_b45mg4",
                SwapMovesFromPairs({{1, 12}, {2, 13}, {3, 14}, {4, 6}, {5, 8}, {7, 16}, {9, 10}, {11, 15}}));
    return traits;
}

const SSwapTraits& SwapTraits45MG8() {
    static const SSwapTraits traits =
        Picture(L"a_start_minigame_b45mg8", L"A_Pazzle_03", L"a_final_b45mg8",
                SwapMovesFromPairs({{1, 16}, {2, 9}, {3, 14}, {4, 6}, {5, 11}, {7, 12}, {8, 15}, {10, 13}}));
    return traits;
}
