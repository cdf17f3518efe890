/*
 * Keeps callbacks under upper-case names and runs them on request, with numbered registrations
 * that let an owner withdraw only its own. A CScriptCommandScope records each name and number it
 * gets from AddCommand and gives them back in RemoveAll, which its destructor also calls.
 */
#include "QRNGame/ScriptFunctions.h"

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

namespace qrngame {

uint64_t CScriptFunctions::AddCommand(const std::wstring& name, Command callback) {
    if (name.empty() || !callback) return 0;
    // The whole entry is replaced, so a name holds either a plain callback or one with values, not
    // both. Numbers start at 1, which leaves 0 free to mean that nothing was added.
    commands_[qrncore::ToUpperLatin(name)] = SEntry{std::move(callback), nullptr, ++lastRegistration_};
    return lastRegistration_;
}

uint64_t CScriptFunctions::AddCommand(const std::wstring& name, Command2 callback) {
    if (name.empty() || !callback) return 0;
    commands_[qrncore::ToUpperLatin(name)] = SEntry{nullptr, std::move(callback), ++lastRegistration_};
    return lastRegistration_;
}

void CScriptFunctions::RemoveCommand(const std::wstring& name) { commands_.erase(qrncore::ToUpperLatin(name)); }

void CScriptFunctions::RemoveCommand(const std::wstring& name, uint64_t registration) {
    auto it = commands_.find(qrncore::ToUpperLatin(name));
    // If one window added a name as 5 and another then added it as 6, removing with 5 finds 6 and
    // leaves the newer command in place.
    if (it != commands_.end() && it->second.registration == registration) commands_.erase(it);
}

bool CScriptFunctions::HasCommand(std::wstring_view name) const { return Find(name) != nullptr; }

const CScriptFunctions::SEntry* CScriptFunctions::Find(std::wstring_view name) const {
    auto it = commands_.find(qrncore::ToUpperLatin(name));
    return it == commands_.end() ? nullptr : &it->second;
}

void CScriptFunctions::WarnMissing(std::wstring_view name) {
    std::wstring key = qrncore::ToUpperLatin(name);
    // The first lookup creates the entry as false, so the warning passes once and is then held
    // back.
    if (warned_[key]) return;
    warned_[key] = true;
    QRN_LOG_WARNING(L"No script command %s.", std::wstring(name).c_str());
}

bool CScriptFunctions::RunCommand(std::wstring_view name) { return RunCommand(name, 0, -1); }

bool CScriptFunctions::RunCommand(std::wstring_view name, int first, int second) {
    if (name.empty()) return false;
    const SEntry* entry = Find(name);
    if (!entry) {
        WarnMissing(name);
        return false;
    }
    // A copy: the callback may replace or remove its own command.
    SEntry call = *entry;
    if (call.plain) call.plain();
    if (call.withValues) call.withValues(first, second);
    return true;
}

void CScriptCommandScope::Add(const std::wstring& name, CScriptFunctions::Command callback) {
    if (!script_) return;
    if (const uint64_t registration = script_->AddCommand(name, std::move(callback)))
        added_.emplace_back(name, registration);
}

void CScriptCommandScope::Add(const std::wstring& name, CScriptFunctions::Command2 callback) {
    if (!script_) return;
    if (const uint64_t registration = script_->AddCommand(name, std::move(callback)))
        added_.emplace_back(name, registration);
}

void CScriptCommandScope::RemoveAll() {
    if (script_)
        for (const auto& [name, registration] : added_) script_->RemoveCommand(name, registration);
    added_.clear();
}

// lastRegistration_ is not reset, so a scope still holding earlier numbers cannot remove a command
// added after the clear. Missing names are warned about afresh.
void CScriptFunctions::Clear() {
    commands_.clear();
    warned_.clear();
}

}  // namespace qrngame
