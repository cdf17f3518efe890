/*
 * Parses the seed text strictly, digits only, and returns the caller's fallback when that yields
 * nothing.
 */
#include "Common/GameSeed.h"

#include <cctype>

#include "QRNCore/Environment.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

std::optional<uint32_t> ParseGameSeed(const std::string& text) {
    // 4294967295 has ten digits, and ten digits cannot overflow the 64-bit sum, so the range check
    // after the loop sees the true value.
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

uint32_t ChooseGameSeed(uint32_t fallback) {
    const std::string text = qrncore::GetEnvironmentValue("AMBERHARBOR_SEED");
    if (text.empty()) return fallback;
    if (const std::optional<uint32_t> seed = ParseGameSeed(text)) return *seed;
    QRN_LOG_WARNING(L"AMBERHARBOR_SEED=\"%s\" is no whole number from 0 to 4294967295; the seed is %u.",
                    qrncore::Utf8ToWide(text).c_str(), fallback);
    return fallback;
}
