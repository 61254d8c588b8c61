#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class HostObject;

/// A JSON array passed as its text (org.json.JSONArray on the host side).
struct HostJsonArray
{
    std::string text;
    bool operator==(const HostJsonArray&) const = default;
};

using HostStringMap = std::map<std::string, std::string>;
using HostBytes = std::vector<std::uint8_t>;
using HostObjectPtr = std::shared_ptr<HostObject>;

class HostValue;

/// A map of typed values (java.util.HashMap<String, Object> on the host side), kept in the order
/// the entries were put, since the host sees them in that order too.
struct HostObjectMap
{
    std::vector<std::pair<std::string, HostValue>> entries;

    HostObjectMap();
    HostObjectMap(std::initializer_list<std::pair<std::string, HostValue>> init);
    HostObjectMap(const HostObjectMap&);
    HostObjectMap(HostObjectMap&&) noexcept;
    HostObjectMap& operator=(const HostObjectMap&);
    HostObjectMap& operator=(HostObjectMap&&) noexcept;
    ~HostObjectMap();

    /// Appends an entry (a second put of a key replaces its value in place, as a hash map does).
    void Put(std::string key, HostValue value);
    /// The value of `key`, or null when absent.
    [[nodiscard]] const HostValue* Find(std::string_view key) const;
    [[nodiscard]] std::size_t Size() const { return entries.size(); }
    bool operator==(const HostObjectMap& other) const;
};

/// The kinds of value that cross to the host, named as the host language names them.
enum class HostType
{
    Null,
    String,
    Int,
    Long,
    Bool,
    Double,
    StringMap,
    JsonArray,
    Bytes,
    Object,
    ObjectMap,
};

/// One argument or result of a host call. Null stands for the host's null reference; a null
/// object pointer is null too. The `As` accessors throw `HostException` on any other kind, so a
/// wrong argument type fails as loudly as a wrong signature would over JNI.
class HostValue
{
public:
    using Variant = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool, double,
                                 HostStringMap, HostJsonArray, HostBytes, HostObjectPtr, HostObjectMap>;

    HostValue() = default;
    HostValue(std::nullptr_t) {}
    HostValue(std::string value) : value_(std::move(value)) {}
    HostValue(std::string_view value) : value_(std::string(value)) {}
    HostValue(const char* value) : value_(std::string(value)) {}
    HostValue(std::int32_t value) : value_(value) {}
    HostValue(std::int64_t value) : value_(value) {}
    HostValue(bool value) : value_(value) {}
    HostValue(double value) : value_(value) {}
    HostValue(HostStringMap value) : value_(std::move(value)) {}
    HostValue(HostJsonArray value) : value_(std::move(value)) {}
    HostValue(HostBytes value) : value_(std::move(value)) {}
    HostValue(HostObjectMap value) : value_(std::move(value)) {}
    template <typename T>
    requires std::is_base_of_v<HostObject, T> HostValue(std::shared_ptr<T> object)
    {
        if (object) {
            value_ = HostObjectPtr(std::move(object));
        }
    }

    [[nodiscard]] HostType Type() const { return static_cast<HostType>(value_.index()); }
    [[nodiscard]] bool IsNull() const { return Type() == HostType::Null; }

    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] std::int32_t AsInt() const;
    [[nodiscard]] std::int64_t AsLong() const;
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] const HostStringMap& AsStringMap() const;
    [[nodiscard]] const HostJsonArray& AsJsonArray() const;
    [[nodiscard]] const HostBytes& AsBytes() const;
    [[nodiscard]] const HostObjectMap& AsObjectMap() const;
    /// The object, or null for a null value (an object reference may be null).
    [[nodiscard]] HostObjectPtr AsObject() const;

    [[nodiscard]] const Variant& Raw() const { return value_; }
    bool operator==(const HostValue&) const = default;

    /// The host language's name of a kind: "String", "int", "long", "boolean", ...
    [[nodiscard]] static std::string_view TypeName(HostType type);

private:
    template <typename T>
    const T& Expect(HostType wanted) const;

    Variant value_;
};

using HostArgs = std::vector<HostValue>;

/// Checks a call's arguments against a signature and throws `HostException` naming `where`
/// (e.g. "com.calmgrid.Bridge.login") on a mismatch. Null is accepted wherever a reference
/// type (string, map, JSON array, bytes, object) is expected, as on the host.
void CheckHostArgs(std::string_view where, const HostArgs& args, std::initializer_list<HostType> signature);

} // namespace engine
