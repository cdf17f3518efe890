// Script commands: named callbacks that data files call by name. A form
// file binds a button to a command name; when the button is clicked the form
// runs the command. Names are compared without regard to case; adding a name
// again replaces its callback. Every registration gets its own number, so
// an owner can take back exactly what it added (CScriptCommandScope) and
// leave a later registration of the same name alone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrngame {

class CScriptFunctions {
public:
    using Command = std::function<void()>;
    // Commands of controls that report two values (a list box: the kind of
    // event and the item, -1 for none).
    using Command2 = std::function<void(int, int)>;

    // The registration's number (0 when nothing was added: an empty name
    // or callback).
    uint64_t AddCommand(const std::wstring& name, Command callback);
    uint64_t AddCommand(const std::wstring& name, Command2 callback);
    void RemoveCommand(const std::wstring& name);
    // Removes the command only while it still holds that registration.
    void RemoveCommand(const std::wstring& name, uint64_t registration);
    bool HasCommand(std::wstring_view name) const;

    // Runs the command; a command of two values gets (0, -1) here and a
    // command without values ignores the two values below. False (and one
    // warning per name) when no command has that name.
    bool RunCommand(std::wstring_view name);
    bool RunCommand(std::wstring_view name, int first, int second);

    void Clear();

private:
    struct SEntry {
        Command plain;
        Command2 withValues;
        uint64_t registration = 0;
    };
    const SEntry* Find(std::wstring_view name) const;
    void WarnMissing(std::wstring_view name);

    std::map<std::wstring, SEntry> commands_;  // by upper-case name
    std::map<std::wstring, bool> warned_;
    uint64_t lastRegistration_ = 0;
};

// The commands one owner (a window) registers, removed again when the owner
// goes: a window deleted and created anew never leaves a command behind
// that would call into the old one. The scope must not outlive the script
// functions it registers with.
class CScriptCommandScope {
public:
    CScriptCommandScope() = default;
    explicit CScriptCommandScope(CScriptFunctions* script) : script_(script) {}
    ~CScriptCommandScope() { RemoveAll(); }
    CScriptCommandScope(const CScriptCommandScope&) = delete;
    CScriptCommandScope& operator=(const CScriptCommandScope&) = delete;

    // Nothing is registered without script functions.
    void Add(const std::wstring& name, CScriptFunctions::Command callback);
    void Add(const std::wstring& name, CScriptFunctions::Command2 callback);
    void RemoveAll();

private:
    CScriptFunctions* script_ = nullptr;
    std::vector<std::pair<std::wstring, uint64_t>> added_;
};

}  // namespace qrngame
