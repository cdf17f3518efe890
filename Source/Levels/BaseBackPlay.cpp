// CBaseBack: the hint search. Until the scene's work on it fills them, these operations do nothing and
// answer their neutral value, so that every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

bool CBaseBack::AddHintCandidate(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                 std::vector<int>& /*candidates*/, int /*index*/,
                                 const std::wstring& /*filterKind*/) {
    return false;
}
