// Script commands: named callbacks that data files call by name. A form
// file binds a button to a command name; when the button is clicked the form
// runs the command. Names are compared without regard to case; adding a name
// again replaces its callback.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qrngame {

class CScriptFunctions {
public:
    using Command = std::function<void()>;
    // Commands of controls that report two values (a list box: the kind of
    // event and the item, -1 for none).
    using Command2 = std::function<void(int, int)>;

    void AddCommand(const std::wstring& name, Command callback);
    void AddCommand(const std::wstring& name, Command2 callback);
    void RemoveCommand(const std::wstring& name);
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
    };
    const SEntry* Find(std::wstring_view name) const;
    void WarnMissing(std::wstring_view name);

    std::map<std::wstring, SEntry> commands_;  // by upper-case name
    std::map<std::wstring, bool> warned_;
};

}  // namespace qrngame
