/*
 * Builds a UITemplate from JSON in two passes. BuildObject first walks the JSON depth first,
 * creates objects and components under an inactive root, and queues the JSON of each rect and
 * component. Once the whole tree stands, Read runs ApplyPending over that queue, so a path in a
 * field or event binding can point at an object that comes later in the text. A failure stores one
 * message in Build, returns false up the calls and ends with Read destroying the half-built root.
 * Includes are fetched through UIModBase::GetTemplate, and two stacks shared by these functions
 * stop cycles.
 */
#include "framework/ui/templates/TemplateReader.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/LResources.hpp"
#include "framework/ui/templates/RegisterBuiltinComponents.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/EventBindings.hpp"
#include "framework/ui/stack/UIModBase.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace fw {

namespace {

// Templates being built, outermost first, to catch a template that includes itself.
std::vector<std::string>& BuildStack()
{
    static std::vector<std::string> stack;
    return stack;
}

// Include paths being loaded, as written ("UI/Cell"): templates are named by their file
// ("fr/UI/Cell"), so a cycle is also caught by the name it was asked for.
std::vector<std::string>& IncludeStack()
{
    static std::vector<std::string> stack;
    return stack;
}

bool Holds(const std::vector<std::string>& stack, const std::string& path)
{
    return std::find(stack.begin(), stack.end(), path) != stack.end();
}

// Gives the text after the last slash: "fr/UI/Cell" becomes "Cell", and a path without a slash
// comes back whole. BuildObject names a root this way when its JSON has no name.
std::string LastComponent(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Work left for the second pass: a JSON object whose members are still to be applied to a
// component that already exists. The component pointer does not own anything, so the queue must be
// used up before the tree under Build::root is destroyed.
struct Pending
{
    engine::Component* component;
    const ComponentType* type;
    JObjectPtr node;
    std::string objectPath;
    // Set for a "rect" block, which has no "type" key of its own; ApplyPending then looks "type"
    // up like any other member instead of skipping it.
    bool isRect;
};

// State of one Read call. Each Read makes its own, so a nested Read cannot mix its queue, root or
// error with those of the outer one.
struct Build
{
    std::string path;
    engine::GameObject* root = nullptr;
    std::vector<Pending> pending;
    std::string error;

    TemplateContext Context(const std::string& objectPath) const { return TemplateContext{path, objectPath, root}; }
    // The result is false in every case, so a caller can store the message and leave in one
    // statement, `return b.Fail(...)`.
    bool Fail(const std::string& objectPath, const std::string& message)
    {
        error = Context(objectPath).Where() + message;
        return false;
    }
};

const std::set<std::string> kObjectKeys{"name", "active", "rect", "components", "children", "template"};

// Converts "arg" to the type the method takes. A matching token returns from its case; a mismatch
// breaks out of the switch to the shared message at the end, while None has a message of its own
// because no value would fit.
bool ReadBindingArg(const JTokenPtr& token, BindKind kind, BindValue& out, std::string& error)
{
    switch (kind) {
    case BindKind::Bool:
        if (token->IsBool()) {
            out = token->AsBool();
            return true;
        }
        break;
    case BindKind::Int:
        // The comparison refuses fractions: 3.0 equals the integer 3 and passes, but 3.5 equals no
        // integer.
        if (token->IsNumber() && token->AsDouble() == static_cast<double>(token->AsInt())) {
            out = token->AsInt();
            return true;
        }
        break;
    case BindKind::Float:
        if (token->IsNumber()) {
            out = token->AsFloat();
            return true;
        }
        break;
    case BindKind::String:
        if (token->IsString()) {
            out = token->AsString();
            return true;
        }
        break;
    case BindKind::None:
        error = "the method takes no argument, got \"arg\": " + detail::Shown(token);
        return false;
    }
    error = std::string("\"arg\" must be ") + (kind == BindKind::Int ? "a whole number" : BindKindName(kind)) +
            ", got " + detail::Shown(token);
    return false;
}

// Turns one JSON binding into a checked EventBindings::Binding. It needs the finished tree, since
// the target may be anywhere in it, and it appends to `out` only after every check has passed.
bool ReadBinding(Build& b, const Pending& p, const std::string& eventName, const JTokenPtr& token,
                 std::vector<EventBindings::Binding>& out)
{
    const auto where = p.type->Name() + "." + eventName + ": ";
    auto node = token->GetObject();
    if (!node) {
        return b.Fail(p.objectPath, where + "a binding is an object {\"target\", \"component\", \"method\", \"arg\"}");
    }
    for (const auto& m : *node) {
        if (m.Name != "target" && m.Name != "component" && m.Name != "method" && m.Name != "arg") {
            return b.Fail(p.objectPath, where + "unknown binding key '" + m.Name + "'");
        }
    }
    const std::string targetPath = node->Item("target")->OptString("");
    const std::string methodName = node->Item("method")->OptString("");
    if (methodName.empty()) {
        return b.Fail(p.objectPath, where + "binding without \"method\"");
    }
    TemplateContext ctx = b.Context(p.objectPath);
    std::string error;
    engine::GameObject* targetObject = ctx.Resolve(targetPath, error);
    if (!targetObject) {
        return b.Fail(p.objectPath, where + error);
    }
    const ComponentType* targetType = nullptr;
    engine::Component* target = nullptr;
    const std::string shownTarget = targetPath.empty() ? "." : targetPath;
    // A named component type is the only one tried. Without a name, the first component on the
    // target whose type has the method is taken, so a template must write "component" to reach a
    // later one with the same method name.
    if (node->Has("component")) {
        const std::string typeName = node->Item("component")->OptString("");
        targetType = ComponentTypes::Find(typeName);
        if (!targetType) {
            return b.Fail(p.objectPath, where + "unknown component type '" + typeName + "'");
        }
        target = targetType->FindOn(*targetObject);
        if (!target) {
            return b.Fail(p.objectPath, where + "no " + typeName + " on '" + shownTarget + "'");
        }
        if (!targetType->FindMethod(methodName)) {
            return b.Fail(p.objectPath, where + "unknown method '" + methodName + "' on " + typeName);
        }
    } else {
        for (const auto& c : targetObject->Components()) {
            // typeid(*c) is the runtime type of the component, not the base class. A component
            // whose type is not registered gives null here and is passed over.
            const ComponentType* t = ComponentTypes::Find(typeid(*c));
            if (t && t->FindMethod(methodName)) {
                targetType = t;
                target = c.get();
                break;
            }
        }
        if (!target) {
            return b.Fail(p.objectPath, where + "no component on '" + shownTarget + "' has a method '" + methodName + "'");
        }
    }
    EventBindings::Binding binding;
    binding.source = p.component;
    binding.sourceType = p.type->Name();
    binding.event = eventName;
    binding.target = target;
    binding.targetType = targetType->Name();
    binding.method = methodName;
    if (node->Has("arg")) {
        binding.hasArg = true;
        // FindMethod cannot return null here: both branches above have already found this method
        // on targetType.
        if (!ReadBindingArg(node->Item("arg"), targetType->FindMethod(methodName)->kind, binding.arg, error)) {
            return b.Fail(p.objectPath, where + targetType->Name() + "." + methodName + ": " + error);
        }
    }
    if (!EventBindings::Check(binding, error)) {
        return b.Fail(p.objectPath, where + error);
    }
    out.push_back(std::move(binding));
    return true;
}

// Second pass for one queued block. Each member must be a field or an event of the type, otherwise
// the template fails. Fields are looked up first, so a name that is both would be read as a field.
bool ApplyPending(Build& b, const Pending& p, std::vector<EventBindings::Binding>& bindings)
{
    TemplateContext ctx = b.Context(p.objectPath);
    for (const auto& m : *p.node) {
        // BuildObject has already used a component's "type" to find or add it, so it is not a
        // field to apply.
        if (!p.isRect && m.Name == "type") {
            continue;
        }
        if (const auto* field = p.type->FindField(m.Name)) {
            std::string error;
            if (!field->read(*p.component, m.Value, ctx, error)) {
                return b.Fail(p.objectPath, "field '" + m.Name + "' of " + p.type->Name() + ": " + error);
            }
            continue;
        }
        if (p.type->FindEvent(m.Name)) {
            // An event takes one binding object or a list of them; an empty list adds no binding.
            if (auto list = m.Value->GetArray()) {
                for (const auto& entry : *list) {
                    if (!ReadBinding(b, p, m.Name, entry, bindings)) {
                        return false;
                    }
                }
            } else if (!ReadBinding(b, p, m.Name, m.Value, bindings)) {
                return false;
            }
            continue;
        }
        return b.Fail(p.objectPath, "unknown field '" + m.Name + "' on " + p.type->Name());
    }
    return true;
}

// Fetches an included template, or returns null with `error` set. The cycle test must come before
// GetTemplate, because loading is what would recurse.
UITemplatePtr LoadInclude(Build& b, const std::string& objectPath, const std::string& includePath,
                          std::string& error)
{
    auto& stack = BuildStack();
    const auto file = LResources::ResolvePath(includePath, engine::AssetType::Template);
    // The same template can be known by two names, so the path as written is checked against both
    // stacks and the resolved file against the build stack. If A includes B and B includes A, the
    // stack is A, B and the message reads "A -> B -> A".
    if (Holds(stack, includePath) || Holds(IncludeStack(), includePath) || (file && Holds(stack, *file))) {
        std::string chain;
        for (const auto& s : stack) {
            chain += s + " -> ";
        }
        error = "include cycle: " + chain + includePath;
        return nullptr;
    }
    IncludeStack().push_back(includePath);
    auto templ = UIModBase::GetTemplate(includePath);
    IncludeStack().pop_back();
    if (!templ) {
        error = "cannot include '" + includePath + "'";
    }
    (void)b;
    (void)objectPath;
    return templ;
}

// First pass for one object and, by recursion, its children. A null `parent` marks the root.
// Object paths leave the root out: the root is "", its child "Top", and the child of that
// "Top/Clock".
bool BuildObject(Build& b, const JObjectPtr& node, engine::GameObject* parent, const std::string& parentPath,
                 engine::GameObject*& out)
{
    const bool isRoot = parent == nullptr;
    std::string name = node->Item("name")->OptString("");
    // Used in errors raised before the object exists. It is worked out again below from the
    // object's real name, which may be a default.
    const std::string provisional = isRoot ? "" : (parentPath.empty() ? name : parentPath + "/" + name);
    for (const auto& m : *node) {
        if (!kObjectKeys.contains(m.Name)) {
            return b.Fail(provisional, "unknown key '" + m.Name + "'");
        }
    }
    if (node->Has("name") && !node->Item("name")->IsString()) {
        return b.Fail(provisional, "\"name\" must be a string");
    }
    engine::GameObject* obj = nullptr;
    if (node->Has("template")) {
        const std::string includePath = node->Item("template")->OptString("");
        std::string error;
        auto templ = includePath.empty() ? nullptr : LoadInclude(b, provisional, includePath, error);
        if (!templ || !templ->Prototype()) {
            return b.Fail(provisional, error.empty() ? "\"template\" must be a template path" : error);
        }
        // The include is copied, so the name, components and children given here change this copy
        // and not the shared prototype.
        obj = &engine::GameObject::Instantiate(*templ->Prototype(), parent);
        if (isRoot) {
            obj->SetActive(false);
        }
        // An unnamed include takes the template's name, so its object path comes from the last
        // part of the template path.
        obj->SetName(name.empty() ? templ->Name() : name);
        // The copy starts inactive like its prototype; an included child is shown unless it says otherwise.
        if (!isRoot) {
            obj->SetActive(true);
        }
    } else {
        if (name.empty()) {
            name = isRoot ? LastComponent(b.path) : "GameObject";
        }
        obj = &engine::GameObject::Create(name, parent);
        if (isRoot) {
            // Nothing of a prototype may wake: it stays inactive for ever.
            obj->SetActive(false);
        }
        engine::RectTransform::Of(*obj);
    }
    if (isRoot) {
        // Stored before the remaining steps that can fail, so that Read can find the tree and
        // destroy it.
        b.root = obj;
        engine::GameObject::DontDestroyOnLoad(*obj);
    }
    out = obj;
    const std::string objectPath = isRoot ? "" : (parentPath.empty() ? obj->Name() : parentPath + "/" + obj->Name());

    if (node->Has("active")) {
        auto active = node->Item("active");
        if (!active->IsBool()) {
            return b.Fail(objectPath, "\"active\" must be true or false");
        }
        // On the root the value is checked for its type but has no effect, because a prototype
        // must stay inactive.
        if (!isRoot) {
            obj->SetActive(active->AsBool());
        }
    }
    if (node->Has("rect")) {
        auto rect = node->Item("rect")->GetObject();
        if (!rect) {
            return b.Fail(objectPath, "\"rect\" must be an object");
        }
        const ComponentType* rt = ComponentTypes::Find("RectTransform");
        // Queued ahead of this object's components and children, so its rect is applied before
        // them.
        b.pending.push_back({&engine::RectTransform::Of(*obj), rt, rect, objectPath, true});
    }
    if (node->Has("components")) {
        auto list = node->Item("components")->GetArray();
        if (!list) {
            return b.Fail(objectPath, "\"components\" must be a list");
        }
        for (const auto& entry : *list) {
            auto c = entry->GetObject();
            if (!c || !c->Item("type")->IsString()) {
                return b.Fail(objectPath, "a component is an object with a \"type\"");
            }
            const std::string typeName = c->Item("type")->AsString();
            const ComponentType* type = ComponentTypes::Find(typeName);
            if (!type) {
                return b.Fail(objectPath, "unknown component type '" + typeName + "'");
            }
            // Reusing a component that is already there lets an entry on an included copy override
            // single fields of it. Two entries of one type on an object also end up on the same
            // component.
            engine::Component* component = type->FindOn(*obj);
            if (!component) {
                component = type->AddTo(*obj);
            }
            if (!component) {
                return b.Fail(objectPath, "component type '" + typeName + "' cannot be added");
            }
            b.pending.push_back({component, type, c, objectPath, false});
        }
    }
    // Children of an included copy are added to those it brought along.
    if (node->Has("children")) {
        auto list = node->Item("children")->GetArray();
        if (!list) {
            return b.Fail(objectPath, "\"children\" must be a list");
        }
        for (const auto& entry : *list) {
            auto child = entry->GetObject();
            if (!child) {
                return b.Fail(objectPath, "a child is an object");
            }
            engine::GameObject* made = nullptr;
            if (!BuildObject(b, child, obj, objectPath, made)) {
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<engine::Asset> LoadTemplateAsset(std::span<const std::byte> bytes, const std::string& name)
{
    // Name the template by the file it came from ("fr/UI/GameBoard"), not the bare name.
    const std::string& loading = engine::Resources::LoadingPath();
    const std::string path = loading.empty() ? name : loading;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return TemplateReader::Read(path, text);
}

} // namespace

void TemplateReader::EnsureRegistered()
{
    // The flag is set before the call, so a nested call during registration does not start it
    // again. The loader is checked with Resources each time instead.
    static bool typesDone = false;
    if (!typesDone) {
        typesDone = true;
        RegisterBuiltinComponents();
    }
    if (!engine::Resources::HasLoader(engine::AssetType::Template)) {
        engine::Resources::RegisterLoader(engine::AssetType::Template, LoadTemplateAsset);
    }
}

// Parses and logs; the building is left to the other overload, which reports through `error`
// without logging.
UITemplatePtr TemplateReader::Read(const std::string& path, std::string_view text)
{
    JObjectPtr root;
    try {
        root = JObject::Parse(std::string(text));
    } catch (const JsonException& e) {
        engine::Log::Error(path + ": bad JSON: " + e.what());
        return nullptr;
    }
    if (!root) {
        engine::Log::Error(path + ": a template is a JSON object");
        return nullptr;
    }
    std::string error;
    auto templ = Read(path, root, error);
    if (!templ) {
        engine::Log::Error(error);
    }
    return templ;
}

UITemplatePtr TemplateReader::Read(const std::string& path, const JObjectPtr& root, std::string& error)
{
    EnsureRegistered();
    BuildStack().push_back(path);
    // Pops the build stack on every way out, so a failed template does not later look like a
    // cycle.
    struct Pop
    {
        ~Pop() { BuildStack().pop_back(); }
    } pop;

    Build b;
    b.path = path;
    engine::GameObject* made = nullptr;
    bool ok = root && BuildObject(b, root, nullptr, "", made);
    std::vector<EventBindings::Binding> bindings;
    if (ok) {
        for (const Pending& p : b.pending) {
            if (!ApplyPending(b, p, bindings)) {
                ok = false;
                break;
            }
        }
    }
    if (ok && !bindings.empty()) {
        // A root copied from an include may already have this component; the new bindings are then
        // added after its own.
        auto& holder = b.root->GetOrAddComponent<EventBindings>();
        for (auto& binding : bindings) {
            holder.bindings.push_back(std::move(binding));
        }
    }
    if (!ok) {
        // b.error is still empty when `root` was null, since BuildObject never ran.
        error = b.error.empty() ? path + ": not a template" : b.error;
        if (b.root) {
            engine::GameObject::Destroy(b.root);
        }
        return nullptr;
    }
    return std::make_shared<UITemplate>(path, *b.root);
}

} // namespace fw
