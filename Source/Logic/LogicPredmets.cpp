// CLogic: the item tables of the game panel (predmets.xml) and the names of
// hidden-object items (hog_predmets.xml).
//
// Item models come from model files (.qrnm): a find item's whole model is
// the model "F_" + name, its pieces "K_" + name + "_0" + i for i = 1 to n-1
// (n models in the file), written without leading zeros, so the tenth piece
// is "K_Key_010", not "K_Key_10": the names the item files have always used.
#include "Common/CoreServices.h"
#include "Logic/Logic.h"
#include "Logic/LogicFiles.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TextManager.h"

namespace {

// Without a text manager the result is empty, so items still load, with blank texts.
std::wstring Text(qrngame::CGameCore* core, const std::wstring& group, const std::wstring& key) {
    qrngame::CTextManager* texts = CoreText(core);
    return texts ? texts->GetText(group, key) : std::wstring();
}

// The text of the key named by the attribute; empty without the attribute.
std::wstring AttributeText(qrngame::CGameCore* core, const TiXmlElement* element, const char* name,
                           const std::wstring& group) {
    std::wstring key;
    if (!FindAttributeUpper(element, name, key)) return {};
    return Text(core, group, key);
}

// No renderer gives 0, the same as a file without models, and ReadFindPredmet then adds the item
// with no model.
int CountModels(qrngame::CGameCore* core, const std::wstring& file) {
    qrncore::CRenderSystem* render = CoreRender(core);
    return render ? render->GetCountModel(file) : 0;
}

// Picks the model by its name in the file. A negative result from LoadMesh is a failure, and so is
// having no renderer.
bool LoadModel(qrngame::CGameCore* core, const std::wstring& file, qrncore::CMesh& mesh, const std::wstring& name,
               unsigned long flags) {
    qrncore::CRenderSystem* render = CoreRender(core);
    return render && render->LoadMesh(file, mesh, name, flags) >= 0;
}

// Picks the model by its position instead. A literal 0 selects this overload, because int matches
// exactly while std::wstring would need a conversion.
bool LoadModel(qrngame::CGameCore* core, const std::wstring& file, qrncore::CMesh& mesh, int index,
               unsigned long flags) {
    qrncore::CRenderSystem* render = CoreRender(core);
    return render && render->LoadMesh(file, mesh, index, flags) >= 0;
}

// T is deduced from the table and from the item alike, so the item has to be an rvalue: callers
// pass std::move(item), and an lvalue would not compile. Each kind has its own table, so one name
// may stand once as a find item and once as a push item.
template <class T>
bool AddItem(TNameMap<T>& table, const std::wstring& name, T&& item, const wchar_t* kind,
             const std::wstring& path) {
    if (table.emplace(name, std::move(item)).second) return true;
    QRN_LOG_WARNING(L"%s: %s item %s is listed twice; the first entry is kept", path.c_str(), kind, name.c_str());
    return false;
}

}  // namespace

// Returns false only when the whole model fails to load; the caller then drops the item. A file
// with no models, a bad count, a failed piece or a repeated name is logged and still gives true.
bool CLogic::ReadFindPredmet(const TiXmlElement* element, const std::wstring& name, const std::wstring& modelFile,
                             const std::wstring& group, const std::wstring& path) {
    SFindPredmetInfo item;
    item.TextPanel = AttributeText(Core(), element, "TextPanel", group);
    const int n = CountModels(Core(), modelFile);
    if (n < 1) {
        QRN_LOG_WARNING(L"%s: find item %s: model file \"%s\" holds no model; added without one", path.c_str(),
                        name.c_str(), modelFile.c_str());
    } else {
        if (!LoadModel(Core(), modelFile, item.Model, L"F_" + name, 3)) {
            QRN_LOG_ERROR(L"No load model for find predmet %s", name.c_str());
            return false;
        }
        // One model means an item without pieces, which takes its number from the "count"
        // attribute. A missing, zero or negative count is logged and stored as 0, and the item is
        // still added. With more models the attribute is not read and Count stays 0.
        if (n == 1) {
            int count = 0;
            if (const TiXmlAttribute* attribute = FindUpper(element, "count")) count = IntValue(attribute);
            if (count <= 0) {
                QRN_LOG_ERROR(L"Invalid count object for predmet %s", name.c_str());
                count = 0;
            }
            item.Count = count;
        }
        // Model F_ is one of the n, so n-1 pieces remain: for "Key" with n = 4 these are K_Key_01,
        // K_Key_02 and K_Key_03. With n = 1 the loop does not run.
        for (int i = 1; i < n; ++i) {
            const std::wstring piece = L"K_" + name + L"_0" + std::to_wstring(i);
            qrncore::CMesh mesh;
            if (!LoadModel(Core(), modelFile, mesh, piece, 11)) {
                QRN_LOG_ERROR(L"No load model for find predmet %s kusok = %s", name.c_str(), piece.c_str());
                // A failed piece leaves no gap: if K_Key_02 fails, Pieces[1] holds K_Key_03.
                // Pieces can therefore be shorter than n-1, and an index does not prove a piece's
                // number.
                continue;
            }
            item.Pieces.push_back(std::move(mesh));
        }
    }
    AddItem(FindPredmets, name, std::move(item), L"find", path);
    return true;
}

// Empties all four tables before opening the file, so a failed load leaves no old items. Returns 0
// for an unreadable file or a stopped flow; a missing Predmets list gives 1 with empty tables, and
// a bad item costs only itself.
int CLogic::LoadPredmets(const std::wstring& path) {
    ReplacePredmets.clear();
    PushPredmets.clear();
    FindPredmets.clear();
    FreePredmets.clear();
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, path, (L"Load file xml " + path + L" info predmet.").c_str())) return 0;
    const TiXmlElement* panel = doc.RootElement();
    // A wrong root and a missing Predmets child both end as null and share the one warning below.
    const TiXmlElement* list =
        panel && qrncore::EqualsNoCaseUtf8(panel->Value(), "Panel") ? FirstChildElementUpper(panel, "Predmets") : nullptr;
    if (!list) {
        QRN_LOG_WARNING(L"%s: no Panel element with a Predmets child; no items", path.c_str());
        return 1;
    }
    // The text groups for the whole list: `group` serves TextPanel and `hintGroup` serves
    // TextLevelHint. Each stays empty when its attribute is absent.
    std::wstring group, hintGroup;
    FindAttributeUpper(list, "Def_Key_Text", group);
    FindAttributeUpper(list, "Def_Key_Text_Hint", hintGroup);

    for (const TiXmlElement* child = IterateChildrenElement(list, nullptr); child;
         child = IterateChildrenElement(list, child)) {
        const std::wstring kind = logicfiles::ElementName(child);
        std::wstring name;
        if (!FindAttributeUpper(child, "Name", name)) {
            QRN_LOG_WARNING(L"%s: a <%s> item has no Name; skipped", path.c_str(), kind.c_str());
            continue;
        }
        std::wstring modelFile;
        FindAttributeUpper(child, "Model", modelFile);
        if (qrncore::EqualsNoCase(kind, L"find")) {
            if (!ReadFindPredmet(child, name, modelFile, group, path)) continue;
        } else if (qrncore::EqualsNoCase(kind, L"free")) {
            SPredmetInfo item;
            // A free item cannot do without its model, the first in the file; if that fails, the
            // item is skipped. It takes no texts and no count.
            if (!LoadModel(Core(), modelFile, item.Model, 0, 3)) {
                QRN_LOG_ERROR(L"No load model for push predmet %s", name.c_str());
                continue;
            }
            AddItem(FreePredmets, name, std::move(item), L"free", path);
        } else if (qrncore::EqualsNoCase(kind, L"push")) {
            SPredmetInfo item;
            // For a push item the model is optional. A file name of at most one character counts
            // as none, and the item is added with an empty Model; a longer name must load or the
            // item is skipped.
            if (modelFile.size() > 1 && !LoadModel(Core(), modelFile, item.Model, 0, 1)) {
                QRN_LOG_ERROR(L"No load model for push predmet %s", name.c_str());
                continue;
            }
            item.TextPanel = AttributeText(Core(), child, "TextPanel", group);
            item.TextLevelHint = AttributeText(Core(), child, "TextLevelHint", hintGroup);
            // Stored as the key itself, unlike the two texts above, which are looked up now.
            FindAttributeUpper(child, "KeyTextTips", item.KeyTextTips);
            if (const TiXmlAttribute* count = FindUpper(child, "Count")) item.Count = IntValue(count);
            AddItem(PushPredmets, name, std::move(item), L"push", path);
        } else if (qrncore::EqualsNoCase(kind, L"replace")) {
            // A replace item is just the list of push names it gives, in file order. They are not
            // looked up in PushPredmets here, so a replace item may stand before the push items it
            // names.
            std::vector<std::wstring> children;
            for (const TiXmlElement* push = IterateChildrenElementUpper(child, "push", nullptr); push;
                 push = IterateChildrenElementUpper(child, "push", push)) {
                std::wstring pushName;
                if (FindAttributeUpper(push, "Name", pushName) && !pushName.empty()) children.push_back(pushName);
            }
            if (children.empty()) {
                QRN_LOG_WARNING(L"%s: replace item %s names no push item; skipped", path.c_str(), name.c_str());
            } else {
                AddItem(ReplacePredmets, name, std::move(children), L"replace", path);
            }
        } else {
            QRN_LOG_WARNING(L"%s: item %s has the unknown kind <%s> (find, free, push or replace); skipped",
                            path.c_str(), name.c_str(), kind.c_str());
        }
        // Items left by `continue` above do not reach this step; repeated names and unknown kinds
        // do.
        if (!logicfiles::Step(Context().flow)) return 0;
    }
    return 1;
}

// Maps each item's name to its finished text. It calls no flow step, so only an unreadable file
// returns 0.
int CLogic::LoadHogPredmets(const std::wstring& path) {
    HogPredmetNames.clear();
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, path, (L"Load file xml " + path + L" info hog predmet.").c_str())) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), "Predmets")) {
        QRN_LOG_WARNING(L"%s: no root element Predmets; no hidden-object names", path.c_str());
        return 1;
    }
    std::wstring group;
    FindAttributeUpper(top, "DefKeyValue", group);
    for (const TiXmlElement* child = IterateChildrenElement(top, nullptr); child;
         child = IterateChildrenElement(top, child)) {
        if (!qrncore::EqualsNoCaseUtf8(child->Value(), "Predmet")) {
            QRN_LOG_WARNING(L"%s: element <%s> is not a Predmet entry; skipped", path.c_str(),
                            logicfiles::ElementName(child).c_str());
            continue;
        }
        std::wstring name, key;
        // When Name is missing, the || stops before NameText is read, and the empty name then
        // picks the word for the warning.
        if (!FindAttributeUpper(child, "Name", name) || !FindAttributeUpper(child, "NameText", key)) {
            QRN_LOG_WARNING(L"%s: a <Predmet> entry %s has no %s; skipped", path.c_str(), name.c_str(),
                            name.empty() ? L"Name" : L"NameText");
            continue;
        }
        // The text is looked up now and stored in place of its key, so a later change in the text
        // manager does not reach this table without another load.
        if (!HogPredmetNames.emplace(name, Text(Core(), group, key)).second)
            QRN_LOG_WARNING(L"%s: hidden-object item %s is listed twice; the first entry is kept", path.c_str(),
                            name.c_str());
    }
    return 1;
}
