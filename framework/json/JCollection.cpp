/*
 * Resolves dotted paths through nested containers and renders a container as text by running its
 * own Write into a fresh JsonWriter.
 */
#include "framework/json/JCollection.hpp"

#include "framework/json/JNone.hpp"
#include "framework/json/JsonWriter.hpp"

namespace fw {

JTokenPtr JCollection::Get(std::string_view path) const
{
    JTokenPtr current = Self<JToken>();
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string_view segment = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A path that goes on below a plain value ends in a JNone carrying the segment that could
        // not be entered: for {"a":1}, "a.b.c" gives a JNone for "b".
        if (current->Type() != JType::Object && current->Type() != JType::Array) {
            return std::make_shared<JNone>(std::string(segment));
        }
        current = current->Item(segment);
        if (dot == std::string_view::npos) {
            return current;
        }
        start = dot + 1;
    }
}

std::string JCollection::ToString() const
{
    JsonWriter writer;
    Write(writer);
    return writer.ToString();
}

} // namespace fw
