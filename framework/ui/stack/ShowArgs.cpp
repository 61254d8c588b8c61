/*
 * Keeps one table from a screen's class to its typed show handler, filled by Add and read by Has
 * and Dispatch. The key is the listener's run-time type, so a class derived from a registered one
 * is not found under its base. The rest builds the readable type names used in mismatch messages.
 */
#include "framework/ui/stack/ShowArgs.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace fw {

namespace {

struct Entry
{
    std::string className;
    ShowArgs::Invoker invoker;
};

// Built on first use, so registrations made during static initialisation find it ready.
std::unordered_map<std::type_index, Entry>& Handlers()
{
    static std::unordered_map<std::type_index, Entry> handlers;
    return handlers;
}

} // namespace

std::string TypeDisplayName(const std::type_info& type)
{
    if (type == typeid(std::string)) {
        return "std::string";
    }
    if (type == typeid(void)) {
        return "void";
    }
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Long standard spellings help nobody reading a log line.
    const std::string longString = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (auto pos = name.find(longString); pos != std::string::npos; pos = name.find(longString)) {
        name.replace(pos, longString.size(), "std::string");
    }
    return name;
}

void ShowArgs::Add(const std::type_info& type, std::string className, Invoker invoker)
{
    // Registering the same class again replaces its earlier handler.
    Handlers()[std::type_index(type)] = Entry{std::move(className), std::move(invoker)};
}

bool ShowArgs::Has(const IUIStackBehaviour& listener)
{
    return Handlers().contains(std::type_index(typeid(listener)));
}

bool ShowArgs::Dispatch(IUIStackBehaviour& listener, const UIArgs& args, std::string& error)
{
    auto it = Handlers().find(std::type_index(typeid(listener)));
    if (it == Handlers().end()) {
        // Having no handler is not an error: typed arguments are optional for a screen.
        return true;
    }
    return it->second.invoker(listener, args, error);
}

std::string ShowArgs::ClassName(const std::type_info& type)
{
    std::string name = TypeDisplayName(type);
    // Template names stay whole, since the last "::" may sit inside the arguments:
    // "fw::Box<fw::Item>" would be cut to "Item>".
    if (name.find('<') == std::string::npos) {
        if (auto pos = name.rfind("::"); pos != std::string::npos) {
            name = name.substr(pos + 2);
        }
    }
    return name;
}

std::string ShowArgs::Describe(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& n : names) {
        if (!text.empty()) {
            text += ", ";
        }
        text += n;
    }
    return text;
}

std::string ShowArgs::DescribeArgs(const UIArgs& args)
{
    std::vector<std::string> names;
    names.reserve(args.size());
    for (const auto& a : args) {
        names.push_back(a.has_value() ? TypeDisplayName(a.type()) : "empty");
    }
    return Describe(names);
}

} // namespace fw
