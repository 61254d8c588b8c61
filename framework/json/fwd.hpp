#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace fw {

class IToJson;
class JArray;
class JBool;
class JCollection;
class JDouble;
class JFloat;
class JInt;
class JLong;
class JNone;
class JNull;
class JObject;
class JString;
class JToken;
class JValue;
class JsonReader;
class JsonWriter;
class Lexer;

// Nodes are shared: the same node may sit in two containers, and every accessor hands nodes out.
using JTokenPtr = std::shared_ptr<JToken>;
using JValuePtr = std::shared_ptr<JValue>;
using JCollectionPtr = std::shared_ptr<JCollection>;
using JObjectPtr = std::shared_ptr<JObject>;
using JArrayPtr = std::shared_ptr<JArray>;

/// A scalar boxed loosely; monostate stands for a string node without a value.
using JAny = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

} // namespace fw
