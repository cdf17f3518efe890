// CLogic: reading the Actions element of an episode file into action
// records. Every fault is logged and the element concerned skipped; reading
// goes on with the next one.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"
#include "Logic/ProfileNames.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace {

// Compares byte by byte, folding only ASCII letters ('a', 97, becomes 65); bytes outside a to z
// must match exactly. Neither pointer may be null.
bool IsName(const char* text, const char* name) {
    for (; *text && *name; ++text, ++name) {
        const unsigned a = static_cast<unsigned char>(*text);
        const unsigned b = static_cast<unsigned char>(*name);
        const unsigned fa = a >= 'a' && a <= 'z' ? a - 32 : a;
        const unsigned fb = b >= 'a' && b <= 'z' ? b - 32 : b;
        if (fa != fb) return false;
    }
    // The loop stops at the end of the shorter string, so both must end here: "time" against
    // "time2" leaves a terminator facing '2' and fails.
    return *text == *name;
}

std::wstring Wide(const char* text) { return qrncore::Utf8ToWide(text ? text : ""); }

// The attributes of a step, read in one pass over the element's attributes.
void ReadStepAttributes(const TiXmlElement* element, SActionStep& step, const std::wstring& file) {
    // Kept aside until the loop is over: attributes come in any order, and the range needs the
    // final, corrected step.time.
    const TiXmlAttribute* time2 = nullptr;
    // A float parameter that is no finite number is read as 0, with a word.
    auto finite = [&](const TiXmlAttribute* a) {
        float value = 0.0f;
        if (ParseFiniteFloat(a->Value(), value)) return value;
        QRN_LOG_WARNING(L"%s: %s=\"%s\" of <%s> is no finite number; read as 0", file.c_str(), Wide(a->Name()).c_str(),
                        ValueUtf8(a).c_str(), Wide(element->Value()).c_str());
        return 0.0f;
    };
    // Names that match no branch are passed over without a message, among them Type, which
    // ReadStep has already read.
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        if (IsName(name, "par1")) step.par1 = ValueUtf8(a);
        else if (IsName(name, "par2")) step.par2 = ValueUtf8(a);
        else if (IsName(name, "par3")) step.par3 = ValueUtf8(a);
        else if (IsName(name, "par4")) step.par4 = ValueUtf8(a);
        else if (IsName(name, "par_i1")) step.par_i1 = IntValue(a);
        else if (IsName(name, "par_i2")) step.par_i2 = IntValue(a);
        else if (IsName(name, "par_i3")) step.par_i3 = IntValue(a);
        else if (IsName(name, "par_i4")) step.par_i4 = IntValue(a);
        else if (IsName(name, "par_f1")) step.par_f1 = finite(a);
        else if (IsName(name, "par_f2")) step.par_f2 = finite(a);
        else if (IsName(name, "par_f3")) step.par_f3 = finite(a);
        else if (IsName(name, "time")) step.time = FloatValue(a);
        else if (IsName(name, "time2")) time2 = a;
        else if (IsName(name, "key_tips")) step.key_tips = ValueUtf8(a);
    }
    // Delays are seconds from now: a negative one, or one that is no finite
    // number ("nan", "inf"), is 0.
    if (!(step.time >= 0.0f) || !std::isfinite(step.time)) step.time = 0.0f;
    // A second time makes the delay random between the two.
    const float until = time2 ? FloatValue(time2) : 0.0f;
    // The range is counted from the corrected time: time="2" time2="5" gives 3, and time="-1"
    // time2="3" gives 0 and 3. With time="5" time2="2" it is -3, so it can be negative. A time2
    // that is absent, zero, negative or not finite gives 0, a fixed delay.
    step.TimeRange = until > 0.0f && std::isfinite(until) ? until - step.time : 0.0f;
}

}  // namespace

// With `clear` set, an element without an Actions child still leaves the map empty, because the
// map is emptied before the child is looked for. With 0, actions add up over several calls.
void CLogic::LoadActions(const TiXmlElement* element, SActionMap& actions, const std::wstring& file, int clear) {
    if (clear) actions.clear();
    const TiXmlElement* list = FirstChildElementUpper(element, "Actions");
    if (!list) return;
    for (const TiXmlElement* e = IterateChildrenElementUpper(list, "Action", nullptr); e;
         e = IterateChildrenElementUpper(list, "Action", e)) {
        SActionInfo action;
        if (!ReadAction(e, action, file)) continue;
        // An action with neither steps nor branches is stored only when its Ret is 0. Otherwise it
        // is dropped before it can take the name, so a later action of the same name can still be
        // stored.
        if (action.Steps.empty() && action.IfBlocks.empty() && action.Ret != 0) continue;
        // Copied first, so that the key does not refer into the action that is being moved from.
        const std::wstring name = action.Name;
        actions.emplace(name, std::move(action));
    }
}

// Fails only over the name, when it is missing or refused by CheckProfileName; a faulty child
// costs only itself. Steps and if blocks go to separate lists, so file order is kept within each
// list but not between the two.
bool CLogic::ReadAction(const TiXmlElement* element, SActionInfo& action, const std::wstring& file) {
    if (!FindAttributeUpper(element, "Name", action.Name)) {
        QRN_LOG_ERROR(L"LoadSadanieActions. No find attribute Name for teg Action. File %s", file.c_str());
        return false;
    }
    if (!CheckProfileName(action.Name, L"action", file)) return false;
    // Raised to at least 1: Ref="0" and Ref="-2" both give 1, Ref="5" stays 5. Without the
    // attribute the record keeps its default.
    if (const TiXmlAttribute* ref = FindUpper(element, "Ref")) action.Ref = std::max(1, IntValue(ref));
    if (const TiXmlAttribute* ret = FindUpper(element, "Ret")) action.Ret = IntValue(ret);
    for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
         child = IterateChildrenElement(element, child)) {
        const uint32_t command = ActionCommandCode(child->Value());
        if (command == kUnknownActionCode) {
            // Tried only after the command table has failed to match, so "if" is recognised here
            // as a block and not as a command.
            if (IsName(child->Value(), "if")) {
                ReadIfBlock(child, action, file);
            } else {
                QRN_LOG_ERROR(L"Invalid action name %s action %s file %s", Wide(child->Value()).c_str(),
                              action.Name.c_str(), file.c_str());
            }
            continue;
        }
        SActionStep step;
        if (ReadStep(child, command, step, file)) action.Steps.push_back(std::move(step));
    }
    return true;
}

// Children named Actions supply the steps, and several of them add up in file order; every other
// child is taken as a condition, whatever its name.
void CLogic::ReadIfBlock(const TiXmlElement* element, SActionInfo& action, const std::wstring& file) {
    SActionIfBlock block;
    if (const TiXmlAttribute* ret = FindUpper(element, "Ret")) block.Ret = IntValue(ret);
    for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
         child = IterateChildrenElement(element, child)) {
        if (IsName(child->Value(), "Actions")) {
            // Steps of the branch: a command no table holds is kept as unknown.
            for (const TiXmlElement* s = IterateChildrenElement(child, nullptr); s;
                 s = IterateChildrenElement(child, s)) {
                SActionStep step;
                // An unknown command passes, but ReadStep still refuses a step whose Type is
                // missing or unknown, and that step is left out of the branch.
                if (ReadStep(s, ActionCommandCode(s->Value()), step, file)) block.Steps.push_back(std::move(step));
            }
            continue;
        }
        SActionCondition condition;
        condition.Condition = ConditionCode(child->Value());
        if (condition.Condition == kUnknownActionCode) {
            QRN_LOG_WARNING(L"Unknown condition %s in action %s file %s: kept, it always holds",
                            Wide(child->Value()).c_str(), action.Name.c_str(), file.c_str());
        }
        // Type is optional, and without it the condition keeps its default. One that is given but
        // unknown drops the condition, unlike an unknown condition name; if it was the only
        // condition, the whole branch goes with it.
        if (const TiXmlAttribute* type = FindUpper(child, "Type")) {
            condition.Type = ConditionTypeCode(type->Value());
            if (condition.Type == kUnknownActionCode) {
                QRN_LOG_ERROR(L"Invalid action if type = %s file %s", ValueUtf8(type).c_str(), file.c_str());
                continue;
            }
        }
        // The results are ignored because the parameters are optional: a missing one is no error.
        FindAttributeUpper(child, "par1", condition.par1);
        FindAttributeUpper(child, "par2", condition.par2);
        FindAttributeUpper(child, "par3", condition.par3);
        FindAttributeUpper(child, "par4", condition.par4);
        if (const TiXmlAttribute* value = FindUpper(child, "par_i1")) condition.par_i1 = IntValue(value);
        block.Conditions.push_back(std::move(condition));
    }
    // A branch without conditions is dropped with its steps.
    if (!block.Conditions.empty()) action.IfBlocks.push_back(std::move(block));
}

// The caller looks up `command`, since the two callers differ on unknown ones: ReadAction skips
// them beforehand, ReadIfBlock passes them on. After false, `step` is only partly filled and must
// be discarded, as both callers do.
bool CLogic::ReadStep(const TiXmlElement* element, uint32_t command, SActionStep& step, const std::wstring& file) {
    // Everything returns to its defaults first, because ReadStepAttributes writes only the
    // parameters the element has; values from an earlier use would otherwise remain.
    step = SActionStep();
    step.Command = command;
    const TiXmlAttribute* type = FindUpper(element, "Type");
    if (!type) {
        QRN_LOG_ERROR(L"No find Type action %s file %s", Wide(element->Value()).c_str(), file.c_str());
        return false;
    }
    step.Type = ActionTypeCode(type->Value());
    if (step.Type == kUnknownActionCode) {
        QRN_LOG_ERROR(L"Invalid action type = %s file %s", ValueUtf8(type).c_str(), file.c_str());
        return false;
    }
    // Left until Type has been accepted, so a refused step logs its one error and no warnings
    // about its parameters.
    ReadStepAttributes(element, step, file);
    return true;
}
