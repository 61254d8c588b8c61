/*
 * Prints a placeholder as null, just as JNull prints.
 */
#include "framework/json/JNone.hpp"

#include "framework/json/JsonWriter.hpp"

namespace fw {

void JNone::Write(JsonWriter& writer) const
{
    writer.WriteNull();
}

} // namespace fw
