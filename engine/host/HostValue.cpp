/*
 * Implements the typed values that cross to the host and the ordered map they can hold. A value's
 * kind is the index of its variant, so the enum and the variant's type list must keep the same
 * order. The typed accessors share one check that compares kinds before reading, and CheckHostArgs
 * compares a whole argument list with a signature by the same kinds.
 */
#include "engine/host/HostValue.hpp"

#include "engine/host/HostException.hpp"
#include "engine/host/HostObject.hpp"

namespace engine {

// The special members are defaulted here because HostValue is still incomplete where the header
// declares this struct, and copying or destroying the entries needs the full type.
HostObjectMap::HostObjectMap() = default;
HostObjectMap::HostObjectMap(std::initializer_list<std::pair<std::string, HostValue>> init)
{
    // Going through Put means a repeated key keeps its first place and its last value: a=1, b=2,
    // a=3 becomes a=3, b=2.
    for (const auto& [key, value] : init) {
        Put(key, value);
    }
}
HostObjectMap::HostObjectMap(const HostObjectMap&) = default;
HostObjectMap::HostObjectMap(HostObjectMap&&) noexcept = default;
HostObjectMap& HostObjectMap::operator=(const HostObjectMap&) = default;
HostObjectMap& HostObjectMap::operator=(HostObjectMap&&) noexcept = default;
HostObjectMap::~HostObjectMap() = default;

void HostObjectMap::Put(std::string key, HostValue value)
{
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

// The pointer aims into the entries vector, so a later Put that appends may leave it dangling.
const HostValue* HostObjectMap::Find(std::string_view key) const
{
    for (const auto& entry : entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool HostObjectMap::operator==(const HostObjectMap& other) const
{
    // Order counts: the same pairs put in a different order compare unequal.
    return entries == other.entries;
}

// Type() reads the variant index as a HostType.
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(HostType::Object), HostValue::Variant>,
                   HostObjectPtr>);
// Three positions are pinned by these checks; the others have to be kept in step by hand when a
// kind is added or moved.
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(HostType::ObjectMap), HostValue::Variant>,
                   HostObjectMap>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(HostType::Long), HostValue::Variant>,
                   std::int64_t>);

std::string_view HostValue::TypeName(HostType type)
{
    switch (type) {
    case HostType::Null:
        return "null";
    case HostType::String:
        return "String";
    case HostType::Int:
        return "int";
    case HostType::Long:
        return "long";
    case HostType::Bool:
        return "boolean";
    case HostType::Double:
        return "double";
    case HostType::StringMap:
        return "HashMap<String, String>";
    case HostType::JsonArray:
        return "JSONArray";
    case HostType::Bytes:
        return "byte[]";
    case HostType::Object:
        return "Object";
    case HostType::ObjectMap:
        return "HashMap<String, Object>";
    }
    // Reached only by a number outside the enum. With no default case above, a compiler can warn
    // about a kind left out.
    return "unknown";
}

template <typename T>
const T& HostValue::Expect(HostType wanted) const
{
    // Nothing is converted: a value holding an Int throws when read through AsLong. Testing first
    // gives an error that names both kinds.
    if (Type() != wanted) {
        throw HostException("host value is " + std::string(TypeName(Type())) + ", expected " +
                            std::string(TypeName(wanted)));
    }
    return std::get<T>(value_);
}

const std::string& HostValue::AsString() const
{
    return Expect<std::string>(HostType::String);
}
std::int32_t HostValue::AsInt() const
{
    return Expect<std::int32_t>(HostType::Int);
}
std::int64_t HostValue::AsLong() const
{
    return Expect<std::int64_t>(HostType::Long);
}
bool HostValue::AsBool() const
{
    return Expect<bool>(HostType::Bool);
}
double HostValue::AsDouble() const
{
    return Expect<double>(HostType::Double);
}
const HostStringMap& HostValue::AsStringMap() const
{
    return Expect<HostStringMap>(HostType::StringMap);
}
const HostJsonArray& HostValue::AsJsonArray() const
{
    return Expect<HostJsonArray>(HostType::JsonArray);
}
const HostBytes& HostValue::AsBytes() const
{
    return Expect<HostBytes>(HostType::Bytes);
}

const HostObjectMap& HostValue::AsObjectMap() const
{
    return Expect<HostObjectMap>(HostType::ObjectMap);
}

HostObjectPtr HostValue::AsObject() const
{
    // A null object pointer is stored as the Null kind, which Expect would reject, so it is
    // answered first.
    if (IsNull()) {
        return nullptr;
    }
    return Expect<HostObjectPtr>(HostType::Object);
}

namespace {

// Kinds for which an argument may be null; int, long, boolean and double need a real value.
bool IsReference(HostType type)
{
    switch (type) {
    case HostType::String:
    case HostType::StringMap:
    case HostType::JsonArray:
    case HostType::Bytes:
    case HostType::Object:
    case HostType::ObjectMap:
        return true;
    default:
        return false;
    }
}

template <typename Range, typename Name>
std::string List(const Range& range, Name name)
{
    std::string text = "(";
    for (const auto& item : range) {
        // Text longer than the opening parenthesis means an item came before, so a comma is due;
        // an empty range gives "()".
        if (text.size() > 1) {
            text += ", ";
        }
        text += name(item);
    }
    return text + ")";
}

} // namespace

void CheckHostArgs(std::string_view where, const HostArgs& args, std::initializer_list<HostType> signature)
{
    // A wrong count skips the loop, which keeps the index into the signature within range.
    bool fits = args.size() == signature.size();
    for (std::size_t i = 0; fits && i < args.size(); ++i) {
        HostType wanted = signature.begin()[i];
        HostType given = args[i].Type();
        // For the signature (String, int), the arguments (null, 5) fit, while ("a", null) do not.
        fits = given == wanted || (given == HostType::Null && IsReference(wanted));
    }
    if (!fits) {
        throw HostException(
            std::string(where) + " expects " +
            List(signature, [](HostType t) { return std::string(HostValue::TypeName(t)); }) + ", got " +
            List(args, [](const HostValue& v) { return std::string(HostValue::TypeName(v.Type())); }));
    }
}

} // namespace engine
