/*
 * Prints the null node through the writer's own null call.
 */
#include "framework/json/JNull.hpp"

#include "framework/json/JsonWriter.hpp"

namespace fw {

void JNull::Write(JsonWriter& writer) const
{
    writer.WriteNull();
}

} // namespace fw
