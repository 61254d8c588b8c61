/*
 * Supplies the default behaviour of a node and the way from JSON text or plain values to a node
 * tree. The defaults come in three families: Item, Count and the As methods throw, the Get
 * conversions return nothing, and the Opt conversions return the caller's default, so a node class
 * overrides just what its kind supports. Parse moves a JsonReader to the first token and
 * ParseToken builds the tree from there by recursion. Create wraps single values and turns null
 * into a JNull node.
 */
#include "framework/json/JToken.hpp"

#include "framework/json/JArray.hpp"
#include "framework/json/JBool.hpp"
#include "framework/json/JDouble.hpp"
#include "framework/json/JFloat.hpp"
#include "framework/json/JInt.hpp"
#include "framework/json/JInvalidTypeException.hpp"
#include "framework/json/JLong.hpp"
#include "framework/json/JNone.hpp"
#include "framework/json/JNull.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/JString.hpp"
#include "framework/json/JsonReader.hpp"
#include "framework/json/JsonWriter.hpp"

namespace fw {

// Must not return: the non-void defaults below have no return statement and rely on this throw to
// end them.
void JToken::ThrowInvalid(std::string_view operation) const
{
    throw JInvalidTypeException(operation, type_, name_);
}

bool JToken::Equals(const JToken& other) const
{
    return this == &other;
}

std::size_t JToken::HashCode() const
{
    // Hashes the address to match the identity test in Equals; a class that overrides one has to
    // override the other.
    return std::hash<const void*>{}(this);
}

// Compares two pointers that may be null. Two nulls are equal, while a null pointer and a JNull
// node are not.
bool JToken::Equals(const JTokenPtr& a, const JTokenPtr& b)
{
    if (!a || !b) {
        return !a && !b;
    }
    return a->Equals(*b);
}

std::string JToken::ToFormatString() const
{
    JsonWriter writer;
    writer.SetPrettyPrint(true);
    // A scalar alone is not a JSON document; print it without the structural checks.
    writer.SetValidate(type_ == JType::Object || type_ == JType::Array);
    Write(writer);
    return writer.TakeString();
}

JTokenPtr JToken::Item(int /*index*/) const { ThrowInvalid("Get[int]"); }
void JToken::SetItem(int /*index*/, JTokenPtr /*value*/) { ThrowInvalid("Set[int]"); }
JTokenPtr JToken::Item(std::string_view /*name*/) const { ThrowInvalid("Get[string]"); }
void JToken::SetItem(std::string_view /*name*/, JTokenPtr /*value*/) { ThrowInvalid("Set[string]"); }
int JToken::Count() const { ThrowInvalid("Count"); }

// Unlike Item(name), the default does not throw: it answers with a placeholder that carries the
// whole path as its name.
JTokenPtr JToken::Get(std::string_view path) const
{
    return std::make_shared<JNone>(std::string(path));
}

JAny JToken::AsValue() const { ThrowInvalid("AsValue"); }
bool JToken::AsBool() const { ThrowInvalid("AsBool"); }
std::int32_t JToken::AsInt() const { ThrowInvalid("AsInt"); }
std::int64_t JToken::AsLong() const { ThrowInvalid("AsLong"); }
float JToken::AsFloat() const { ThrowInvalid("AsFloat"); }
double JToken::AsDouble() const { ThrowInvalid("AsDouble"); }
std::string JToken::AsString() const { ThrowInvalid("AsString"); }
JCollectionPtr JToken::AsCollection() const { ThrowInvalid("AsCollection"); }
JArrayPtr JToken::AsArray() const { ThrowInvalid("AsArray"); }
JObjectPtr JToken::AsObject() const { ThrowInvalid("AsObject"); }

// An empty result means that the node's kind has no such value, which lets callers probe a node
// without catching exceptions.
std::optional<JAny> JToken::GetValue() const { return std::nullopt; }
std::optional<bool> JToken::GetBool() const { return std::nullopt; }
std::optional<std::int32_t> JToken::GetInt() const { return std::nullopt; }
std::optional<std::int64_t> JToken::GetLong() const { return std::nullopt; }
std::optional<float> JToken::GetFloat() const { return std::nullopt; }
std::optional<double> JToken::GetDouble() const { return std::nullopt; }
std::optional<std::string> JToken::GetString() const { return std::nullopt; }
JCollectionPtr JToken::GetCollection() const { return nullptr; }
JArrayPtr JToken::GetArray() const { return nullptr; }
JObjectPtr JToken::GetObject() const { return nullptr; }

JAny JToken::OptValue(JAny def) const { return def; }
bool JToken::OptBool(bool def) const { return def; }
std::int32_t JToken::OptInt(std::int32_t def) const { return def; }
std::int64_t JToken::OptLong(std::int64_t def) const { return def; }
float JToken::OptFloat(float def) const { return def; }
double JToken::OptDouble(double def) const { return def; }
std::string JToken::OptString(std::string def) const { return def; }
JCollectionPtr JToken::OptCollection(JCollectionPtr def) const { return def; }
JArrayPtr JToken::OptArray(JArrayPtr def) const { return def; }
JObjectPtr JToken::OptObject(JObjectPtr def) const { return def; }

JCollectionPtr JToken::OptCollection() const
{
    // Passing null makes the virtual overload report whether the node has a collection of its own.
    // The empty array used otherwise is new on each call and not attached to this node, so
    // additions to it do not reach the tree.
    auto own = OptCollection(nullptr);
    return own ? own : JArray::New();
}

JArrayPtr JToken::OptArray() const
{
    auto own = OptArray(nullptr);
    return own ? own : JArray::New();
}

JObjectPtr JToken::OptObject() const
{
    auto own = OptObject(nullptr);
    // As with the array, the fallback object is detached from this node.
    return own ? own : JObject::New();
}

namespace {

// Builds the node of the reader's current token, reading on for containers.
JTokenPtr ParseToken(JsonReader& reader)
{
    // Expects the reader to stand on the first token of a value and leaves it on the last one,
    // which for a complete container is its end token. The callers' loops depend on this, as each
    // Read then moves to the next element or name. Recursion goes as deep as the text is nested.
    const JsonValue& v = reader.Value();
    switch (reader.Token()) {
    case JsonToken::Null: return std::make_shared<JNull>();
    case JsonToken::String: return std::make_shared<JString>(std::get<std::string>(v));
    case JsonToken::Boolean: return std::make_shared<JBool>(std::get<bool>(v));
    case JsonToken::Int: return std::make_shared<JInt>(std::get<std::int32_t>(v));
    case JsonToken::Long:
        if (std::holds_alternative<std::uint64_t>(v)) {
            // Beyond the signed 64-bit range: no node class holds it.
            throw JInvalidTypeException("UInt64", "JLong");
        }
        return std::make_shared<JLong>(std::get<std::int64_t>(v));
    case JsonToken::Float: return std::make_shared<JFloat>(std::get<float>(v));
    case JsonToken::Double: return std::make_shared<JDouble>(std::get<double>(v));
    case JsonToken::ArrayStart: {
        auto array = JArray::New();
        while (reader.Read() && reader.Token() != JsonToken::ArrayEnd) {
            auto element = ParseToken(reader);
            // A JSON null arrives as a JNull node, so a null pointer here means that the token
            // started no value; the elements gathered so far are kept.
            if (!element) {
                break;
            }
            array->Add(std::move(element));
        }
        return array;
    }
    case JsonToken::ObjectStart: {
        auto object = JObject::New();
        while (reader.Read() && reader.Token() == JsonToken::PropertyName) {
            // Copied before the next Read, which replaces the reader's current value.
            std::string name = std::get<std::string>(reader.Value());
            reader.Read();
            // SetItem also names the node. When a name occurs twice, the later value wins but
            // keeps the first one's place: {"a":1,"b":2,"a":3} gives a=3, b=2.
            object->SetItem(name, ParseToken(reader));
        }
        return object;
    }
    // Tokens that begin no value, such as an end token or a property name, give a null pointer.
    default: return nullptr;
    }
}

} // namespace

JTokenPtr JToken::Parse(std::string_view text)
{
    // Empty text counts as no document and gives null, not an error.
    if (text.empty()) {
        return nullptr;
    }
    JsonReader reader{std::string(text)};
    if (!reader.Read()) {
        return nullptr;
    }
    return ParseToken(reader);
}

JTokenPtr JToken::OptParse(std::string_view text, JTokenPtr def)
{
    // Both ways of failing end in def: a null result, as for empty text, and an exception derived
    // from std::exception. def may itself be null.
    try {
        auto parsed = Parse(text);
        return parsed ? parsed : def;
    } catch (const std::exception&) {
        return def;
    }
}

JTokenPtr JToken::Create(std::nullptr_t) { return std::make_shared<JNull>(); }
// Hands back the same node, not a copy, so the caller and the tree share it.
JTokenPtr JToken::Create(JTokenPtr node) { return node ? std::move(node) : std::make_shared<JNull>(); }
JTokenPtr JToken::Create(bool value) { return std::make_shared<JBool>(value); }
JTokenPtr JToken::Create(std::int32_t value) { return std::make_shared<JInt>(value); }
JTokenPtr JToken::Create(std::int64_t value) { return std::make_shared<JLong>(value); }
JTokenPtr JToken::Create(float value) { return std::make_shared<JFloat>(value); }
JTokenPtr JToken::Create(double value) { return std::make_shared<JDouble>(value); }
JTokenPtr JToken::Create(std::string value) { return std::make_shared<JString>(std::move(value)); }
JTokenPtr JToken::Create(std::string_view value) { return std::make_shared<JString>(value); }
// Without this overload a string literal would pick Create(bool), because a pointer converts to
// bool by a built-in conversion, which ranks ahead of building a string.
JTokenPtr JToken::Create(const char* value)
{
    // Constructing a std::string from a null pointer is undefined, so null becomes a JNull here.
    if (value == nullptr) {
        return std::make_shared<JNull>();
    }
    return std::make_shared<JString>(value);
}
JTokenPtr JToken::Create(const IToJson& value)
{
    // The cast to JTokenPtr selects the overload for nodes, which also covers a null result. A
    // JObject returns itself from ToJson, so it is shared and not copied.
    return Create(JTokenPtr(value.ToJson()));
}

} // namespace fw
