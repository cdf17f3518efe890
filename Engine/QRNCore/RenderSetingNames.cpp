// The names of the render-settings format: state names and value names, as
// the fixed pipeline calls them, without their prefixes.
#include "QRNCore/RenderSetings.h"

#include "QRNCore/RenderTypes.h"
#include "QRNCore/Utf.h"

#include <cwchar>

namespace qrncore {

namespace {

// One row of a look-up table. The same shape serves state names and value names, so Find can
// search both.
struct SName {
    const wchar_t* name;
    uint32_t value;
};

// A state missing from the three state tables is refused by LookUpStateName. Adding one here makes
// it accept numbers, TRUE and FALSE; other words for its value also need a case in FindValueName.
constexpr SName kRenderStates[] = {
    {L"ZENABLE", D3DRS_ZENABLE}, {L"FILLMODE", D3DRS_FILLMODE}, {L"SHADEMODE", D3DRS_SHADEMODE},
    {L"ZWRITEENABLE", D3DRS_ZWRITEENABLE}, {L"ALPHATESTENABLE", D3DRS_ALPHATESTENABLE},
    {L"SRCBLEND", D3DRS_SRCBLEND}, {L"DESTBLEND", D3DRS_DESTBLEND},
    {L"CULLMODE", D3DRS_CULLMODE}, {L"ZFUNC", D3DRS_ZFUNC}, {L"ALPHAREF", D3DRS_ALPHAREF},
    {L"ALPHAFUNC", D3DRS_ALPHAFUNC}, {L"DITHERENABLE", D3DRS_DITHERENABLE},
    {L"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE}, {L"FOGENABLE", D3DRS_FOGENABLE},
    {L"SPECULARENABLE", D3DRS_SPECULARENABLE}, {L"TEXTUREFACTOR", D3DRS_TEXTUREFACTOR},
    {L"LIGHTING", D3DRS_LIGHTING}, {L"AMBIENT", D3DRS_AMBIENT},
    {L"COLORVERTEX", D3DRS_COLORVERTEX}, {L"NORMALIZENORMALS", D3DRS_NORMALIZENORMALS},
    {L"DIFFUSEMATERIALSOURCE", D3DRS_DIFFUSEMATERIALSOURCE},
    {L"SPECULARMATERIALSOURCE", D3DRS_SPECULARMATERIALSOURCE},
    {L"AMBIENTMATERIALSOURCE", D3DRS_AMBIENTMATERIALSOURCE},
    {L"EMISSIVEMATERIALSOURCE", D3DRS_EMISSIVEMATERIALSOURCE},
    {L"COLORWRITEENABLE", D3DRS_COLORWRITEENABLE}, {L"BLENDOP", D3DRS_BLENDOP},
};
constexpr SName kStageStates[] = {
    {L"COLOROP", D3DTSS_COLOROP}, {L"COLORARG1", D3DTSS_COLORARG1},
    {L"COLORARG2", D3DTSS_COLORARG2}, {L"ALPHAOP", D3DTSS_ALPHAOP},
    {L"ALPHAARG1", D3DTSS_ALPHAARG1}, {L"ALPHAARG2", D3DTSS_ALPHAARG2},
    {L"TEXCOORDINDEX", D3DTSS_TEXCOORDINDEX},
    {L"TEXTURETRANSFORMFLAGS", D3DTSS_TEXTURETRANSFORMFLAGS},
};
constexpr SName kSamplerStates[] = {
    {L"ADDRESSU", D3DSAMP_ADDRESSU}, {L"ADDRESSV", D3DSAMP_ADDRESSV},
    {L"MAGFILTER", D3DSAMP_MAGFILTER}, {L"MINFILTER", D3DSAMP_MINFILTER},
    {L"MIPFILTER", D3DSAMP_MIPFILTER},
};

constexpr SName kBlend[] = {
    {L"ZERO", D3DBLEND_ZERO}, {L"ONE", D3DBLEND_ONE}, {L"SRCCOLOR", D3DBLEND_SRCCOLOR},
    {L"INVSRCCOLOR", D3DBLEND_INVSRCCOLOR}, {L"SRCALPHA", D3DBLEND_SRCALPHA},
    {L"INVSRCALPHA", D3DBLEND_INVSRCALPHA}, {L"DESTALPHA", D3DBLEND_DESTALPHA},
    {L"INVDESTALPHA", D3DBLEND_INVDESTALPHA}, {L"DESTCOLOR", D3DBLEND_DESTCOLOR},
    {L"INVDESTCOLOR", D3DBLEND_INVDESTCOLOR}, {L"SRCALPHASAT", D3DBLEND_SRCALPHASAT},
};
constexpr SName kBlendOp[] = {
    {L"ADD", D3DBLENDOP_ADD}, {L"SUBTRACT", D3DBLENDOP_SUBTRACT},
    {L"REVSUBTRACT", D3DBLENDOP_REVSUBTRACT}, {L"MIN", D3DBLENDOP_MIN}, {L"MAX", D3DBLENDOP_MAX},
};
constexpr SName kCmp[] = {
    {L"NEVER", D3DCMP_NEVER}, {L"LESS", D3DCMP_LESS}, {L"EQUAL", D3DCMP_EQUAL},
    {L"LESSEQUAL", D3DCMP_LESSEQUAL}, {L"GREATER", D3DCMP_GREATER},
    {L"NOTEQUAL", D3DCMP_NOTEQUAL}, {L"GREATEREQUAL", D3DCMP_GREATEREQUAL},
    {L"ALWAYS", D3DCMP_ALWAYS},
};
constexpr SName kCull[] = {{L"NONE", D3DCULL_NONE}, {L"CW", D3DCULL_CW}, {L"CCW", D3DCULL_CCW}};
constexpr SName kFill[] = {
    {L"POINT", D3DFILL_POINT}, {L"WIREFRAME", D3DFILL_WIREFRAME}, {L"SOLID", D3DFILL_SOLID}};
constexpr SName kShade[] = {{L"FLAT", D3DSHADE_FLAT}, {L"GOURAUD", D3DSHADE_GOURAUD}};
constexpr SName kMaterialSource[] = {
    {L"MATERIAL", D3DMCS_MATERIAL}, {L"COLOR1", D3DMCS_COLOR1}, {L"COLOR2", D3DMCS_COLOR2}};
constexpr SName kTextureOp[] = {
    {L"DISABLE", D3DTOP_DISABLE}, {L"SELECTARG1", D3DTOP_SELECTARG1},
    {L"SELECTARG2", D3DTOP_SELECTARG2}, {L"MODULATE", D3DTOP_MODULATE},
    {L"MODULATE2X", D3DTOP_MODULATE2X}, {L"MODULATE4X", D3DTOP_MODULATE4X},
    {L"ADD", D3DTOP_ADD}, {L"ADDSIGNED", D3DTOP_ADDSIGNED},
    {L"ADDSIGNED2X", D3DTOP_ADDSIGNED2X}, {L"SUBTRACT", D3DTOP_SUBTRACT},
    {L"ADDSMOOTH", D3DTOP_ADDSMOOTH}, {L"BLENDDIFFUSEALPHA", D3DTOP_BLENDDIFFUSEALPHA},
    {L"BLENDTEXTUREALPHA", D3DTOP_BLENDTEXTUREALPHA},
    {L"BLENDFACTORALPHA", D3DTOP_BLENDFACTORALPHA},
    {L"BLENDTEXTUREALPHAPM", D3DTOP_BLENDTEXTUREALPHAPM},
    {L"BLENDCURRENTALPHA", D3DTOP_BLENDCURRENTALPHA},
};
// COMPLEMENT and ALPHAREPLICATE are modifier bits meant to be joined to a source:
// "TEXTURE|COMPLEMENT" becomes 0x02 | 0x10 = 0x12.
constexpr SName kTextureArg[] = {
    {L"DIFFUSE", D3DTA_DIFFUSE}, {L"CURRENT", D3DTA_CURRENT}, {L"TEXTURE", D3DTA_TEXTURE},
    {L"TFACTOR", D3DTA_TFACTOR}, {L"SPECULAR", D3DTA_SPECULAR},
    {L"COMPLEMENT", D3DTA_COMPLEMENT}, {L"ALPHAREPLICATE", D3DTA_ALPHAREPLICATE},
};
// These values occupy the high half of the number and leave the low half for the coordinate set:
// "CAMERASPACENORMAL|1" becomes 0x10001.
constexpr SName kTexCoordIndex[] = {
    {L"PASSTHRU", D3DTSS_TCI_PASSTHRU}, {L"CAMERASPACENORMAL", D3DTSS_TCI_CAMERASPACENORMAL},
    {L"CAMERASPACEPOSITION", D3DTSS_TCI_CAMERASPACEPOSITION},
    {L"CAMERASPACEREFLECTIONVECTOR", D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR},
};
// PROJECTED is a flag added to a count: "COUNT3|PROJECTED" becomes 3 | 256 = 259.
constexpr SName kTransformFlags[] = {
    {L"DISABLE", D3DTTFF_DISABLE}, {L"COUNT1", D3DTTFF_COUNT1}, {L"COUNT2", D3DTTFF_COUNT2},
    {L"COUNT3", D3DTTFF_COUNT3}, {L"COUNT4", D3DTTFF_COUNT4}, {L"PROJECTED", D3DTTFF_PROJECTED},
};
constexpr SName kAddress[] = {
    {L"WRAP", D3DTADDRESS_WRAP}, {L"MIRROR", D3DTADDRESS_MIRROR},
    {L"CLAMP", D3DTADDRESS_CLAMP}, {L"BORDER", D3DTADDRESS_BORDER},
};
constexpr SName kFilter[] = {
    {L"NONE", D3DTEXF_NONE}, {L"POINT", D3DTEXF_POINT}, {L"LINEAR", D3DTEXF_LINEAR}};
constexpr SName kBool[] = {{L"FALSE", 0}, {L"TRUE", 1}};

// Linear, case-blind search; N is deduced from the table, so rows can be added freely. On a miss
// `value` is left untouched.
template <size_t N>
bool Find(const SName (&table)[N], std::wstring_view name, uint32_t& value) {
    for (const SName& entry : table) {
        if (EqualsNoCase(name, entry.name)) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

// Drops a "D3DRS_", "D3DBLEND_" ... prefix: everything up to the first '_'
// when the text starts with "D3D".
std::wstring_view StripPrefix(std::wstring_view text) {
    if (text.size() > 3 && EqualsNoCase(text.substr(0, 3), L"D3D")) {
        // Only the first underscore counts: "D3DBLEND_ONE" leaves "ONE". Without an underscore the
        // text comes back whole. The result is a view into the caller's text, not a copy.
        const size_t underscore = text.find(L'_');
        if (underscore != std::wstring_view::npos) return text.substr(underscore + 1);
    }
    return text;
}

// Removes spaces and tabs only, not line breaks. Text of nothing but blanks ends up empty, which
// ParseNumber refuses and no table contains.
std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
    return text;
}

// Accepts the text only if all of it is one number of at most 32 bits. Base 0 lets the prefix
// choose the notation: "16", "0x10" and "020" all give 16. On failure `value` is not written.
bool ParseNumber(std::wstring_view text, uint32_t& value) {
    if (text.empty()) return false;
    // A string_view need not end in a null character, which wcstoull relies on to stop.
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    // The minus sign is taken off by hand so that the range check below sees the magnitude. Left
    // to wcstoull, "-1" would wrap to a 64-bit value and be refused as too large.
    const bool negative = copy[0] == L'-';
    const unsigned long long parsed = std::wcstoull(copy.c_str() + (negative ? 1 : 0), &end, 0);
    // Refuses trailing characters ("12abc"), text without digits, where `end` stays at the start,
    // and values above 32 bits. A number too large even for 64 bits comes back as the largest one
    // and fails the same range test.
    if (!end || *end != L'\0' || end == copy.c_str() + (negative ? 1 : 0) || parsed > 0xFFFFFFFFull) {
        return false;
    }
    // Negating in 64 bits and then cutting to 32 gives the two's complement pattern: "-1" becomes
    // 0xFFFFFFFF.
    value = negative ? static_cast<uint32_t>(-static_cast<int64_t>(parsed)) : static_cast<uint32_t>(parsed);
    return true;
}

// The table depends on the state because one word can stand for different numbers: ADD is 1 for
// BLENDOP but 7 for COLOROP. The kind is needed too, as state numbers overlap between kinds:
// COLOROP and ADDRESSU are both 1.
bool FindValueName(EStateKind kind, int state, std::wstring_view name, uint32_t& value) {
    // TRUE and FALSE are accepted for every state. Trying them first hides nothing, since no other
    // table holds these words.
    if (Find(kBool, name, value)) return true;
    switch (kind) {
    case EStateKind::Render:
        switch (state) {
        case D3DRS_SRCBLEND:
        case D3DRS_DESTBLEND: return Find(kBlend, name, value);
        case D3DRS_BLENDOP: return Find(kBlendOp, name, value);
        case D3DRS_ZFUNC:
        case D3DRS_ALPHAFUNC: return Find(kCmp, name, value);
        case D3DRS_CULLMODE: return Find(kCull, name, value);
        case D3DRS_FILLMODE: return Find(kFill, name, value);
        case D3DRS_SHADEMODE: return Find(kShade, name, value);
        case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_SPECULARMATERIALSOURCE:
        case D3DRS_AMBIENTMATERIALSOURCE:
        case D3DRS_EMISSIVEMATERIALSOURCE: return Find(kMaterialSource, name, value);
        // States such as ALPHAREF or TEXTUREFACTOR have no value words of their own and take
        // numbers, TRUE or FALSE.
        default: return false;
        }
    case EStateKind::Stage:
        switch (state) {
        case D3DTSS_COLOROP:
        case D3DTSS_ALPHAOP: return Find(kTextureOp, name, value);
        case D3DTSS_COLORARG1:
        case D3DTSS_COLORARG2:
        case D3DTSS_ALPHAARG1:
        case D3DTSS_ALPHAARG2: return Find(kTextureArg, name, value);
        case D3DTSS_TEXCOORDINDEX: return Find(kTexCoordIndex, name, value);
        case D3DTSS_TEXTURETRANSFORMFLAGS: return Find(kTransformFlags, name, value);
        default: return false;
        }
    case EStateKind::Sampler:
        switch (state) {
        case D3DSAMP_ADDRESSU:
        case D3DSAMP_ADDRESSV: return Find(kAddress, name, value);
        case D3DSAMP_MAGFILTER:
        case D3DSAMP_MINFILTER:
        case D3DSAMP_MIPFILTER: return Find(kFilter, name, value);
        default: return false;
        }
    }
    return false;
}

}  // namespace

// Turns a name such as "D3DRS_ZENABLE" or "zenable" into its state number. `state` is written only
// when the name is found.
bool LookUpStateName(EStateKind kind, std::wstring_view name, int& state) {
    // Trimming has to come first, because StripPrefix looks for "D3D" at the very start of the
    // text.
    name = StripPrefix(Trim(name));
    uint32_t value = 0;
    bool found = false;
    switch (kind) {
    case EStateKind::Render: found = Find(kRenderStates, name, value); break;
    case EStateKind::Stage: found = Find(kStageStates, name, value); break;
    case EStateKind::Sampler: found = Find(kSamplerStates, name, value); break;
    }
    if (found) state = static_cast<int>(value);
    return found;
}

// Splits the text at each '|', resolves every part as a number or a name and ORs the results.
// Numbers and names may be mixed, as in "0x10|TEXTURE".
bool ParseStateValue(EStateKind kind, int state, std::wstring_view text, uint32_t& value) {
    uint32_t result = 0;
    bool any = false;
    while (true) {
        const size_t bar = text.find(L'|');
        // Without a bar, `bar` is npos and substr takes all the remaining text, which makes this
        // the last part.
        const std::wstring_view part = Trim(text.substr(0, bar));
        uint32_t partValue = 0;
        // The prefix is stripped only for the name look-up, so each part may carry its own, as in
        // "D3DTA_TEXTURE|D3DTA_COMPLEMENT".
        if (!ParseNumber(part, partValue) && !FindValueName(kind, state, StripPrefix(part), partValue)) {
            // One bad part refuses the whole value, including the empty part left by a trailing
            // bar, as in "TEXTURE|".
            return false;
        }
        result |= partValue;
        any = true;
        if (bar == std::wstring_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    if (!any) return false;
    // Written only after every part has parsed, so a refused text leaves the caller's value as it
    // was.
    value = result;
    return true;
}

}  // namespace qrncore
