/*
 * Keeps an object's members in a vector of slots and adds a hash index from name to slot once the
 * object grows. Lookups go through Find, and additions through SetMember, including those made by
 * Merge and CopyObject. Removal empties a slot and notes it in freed_ instead of shifting the
 * rest, so the slot numbers in the index stay valid. slots_, freed_, index_, indexed_ and count_
 * therefore have to change together.
 */
#include "framework/json/JObject.hpp"

#include "framework/json/JArray.hpp"
#include "framework/json/JNone.hpp"
#include "framework/json/JNull.hpp"
#include "framework/json/JsonWriter.hpp"

namespace fw {

namespace {
// Up to 12 slots are scanned; adding the 13th makes SetMember build the index.
constexpr std::size_t IndexThreshold = 12;
}

JObjectPtr JObject::Parse(std::string_view text)
{
    auto node = JToken::Parse(text);
    if (node && node->Type() == JType::Object) {
        return std::static_pointer_cast<JObject>(node);
    }
    return nullptr;
}

JObjectPtr JObject::OptParse(std::string_view text)
{
    // The null default marks failure, so an empty object is made only when it is needed.
    auto parsed = OptParse(text, nullptr);
    return parsed ? parsed : New();
}

JObjectPtr JObject::OptParse(std::string_view text, JObjectPtr def)
{
    try {
        auto parsed = Parse(text);
        return parsed ? parsed : def;
    } catch (const std::exception&) {
        return def;
    }
}

// Returns the slot number, or -1 when the name is absent. It is a slot number and not a rank among
// the live members, since freed slots count too.
int JObject::Find(std::string_view name) const
{
    if (indexed_) {
        const auto it = index_.find(name);
        return it == index_.end() ? -1 : it->second;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A freed slot has an empty Name, so without the Value test a lookup of "" could match it.
        if (slots_[i].Value && slots_[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void JObject::BuildIndex()
{
    index_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].Value) {
            index_.emplace(slots_[i].Name, static_cast<int>(i));
        }
    }
    indexed_ = true;
}

JTokenPtr JObject::Item(std::string_view name) const
{
    const int at = Find(name);
    if (at >= 0) {
        return slots_[static_cast<std::size_t>(at)].Value;
    }
    return std::make_shared<JNone>(std::string(name));
}

void JObject::SetItem(std::string_view name, JTokenPtr value)
{
    if (!value) {
        value = std::make_shared<JNull>();
    }
    SetMember(std::string(name), std::move(value));
}

void JObject::SetMember(std::string name, JTokenPtr value)
{
    // A node holds a single name, so storing the same node under a second name renames it for its
    // first holder as well.
    value->SetName(name);
    const int at = Find(name);
    if (at >= 0) {
        slots_[static_cast<std::size_t>(at)].Value = std::move(value);
        return;
    }
    int place;
    if (!freed_.empty()) {
        // With a, b, c stored, removing b frees slot 1; adding d then takes slot 1 and the order
        // reads a, d, c.
        place = freed_.back();
        freed_.pop_back();
        slots_[static_cast<std::size_t>(place)] = Member{std::move(name), std::move(value)};
    } else {
        if (slots_.capacity() == 0) {
            slots_.reserve(4); // most objects are small records; skip the first regrowths
        }
        place = static_cast<int>(slots_.size());
        slots_.push_back(Member{std::move(name), std::move(value)});
    }
    ++count_;
    // The name has been moved into the slot by now, so the key is read back from there. Once
    // built, the index stays in use until Clear, even if removals shrink the object.
    if (indexed_) {
        index_.emplace(slots_[static_cast<std::size_t>(place)].Name, place);
    } else if (slots_.size() > IndexThreshold) {
        BuildIndex();
    }
}

JTokenPtr JObject::Item(int index) const
{
    // Index 3 means the member named "3", not the fourth member.
    return Item(std::string_view(std::to_string(index)));
}

void JObject::SetItem(int index, JTokenPtr value)
{
    SetItem(std::string_view(std::to_string(index)), std::move(value));
}

bool JObject::Remove(std::string_view name)
{
    const int at = Find(name);
    if (at < 0) {
        return false;
    }
    auto& slot = slots_[static_cast<std::size_t>(at)];
    if (indexed_) {
        // Has to come before the slot is cleared, as name may be a view of slot.Name. Find has
        // succeeded, so the iterator is not end(), which erase does not accept.
        index_.erase(index_.find(name));
    }
    slot.Value.reset();
    slot.Name.clear();
    freed_.push_back(at);
    --count_;
    return true;
}

void JObject::Clear()
{
    slots_.clear();
    freed_.clear();
    index_.clear();
    indexed_ = false;
    count_ = 0;
}

std::vector<std::string> JObject::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count_));
    for (const auto& m : *this) {
        keys.push_back(m.Name);
    }
    return keys;
}

std::vector<JTokenPtr> JObject::Children() const
{
    std::vector<JTokenPtr> children;
    children.reserve(static_cast<std::size_t>(count_));
    for (const auto& m : *this) {
        children.push_back(m.Value);
    }
    return children;
}

JTokenPtr JObject::Copy() const
{
    return CopyObject();
}

JObjectPtr JObject::CopyObject() const
{
    // The copy is packed: freed slots are skipped, and SetItem gives each copied value its name
    // again.
    auto copy = New();
    for (const auto& m : *this) {
        copy->SetItem(m.Name, m.Value->Copy());
    }
    return copy;
}

// Changes this object and returns it. Merging {"a":{"y":2},"b":3} into {"a":{"x":1}} gives
// {"a":{"x":1,"y":2},"b":3}.
JObjectPtr JObject::Merge(const JObject& other)
{
    if (&other == this) {
        return Self<JObject>();
    }
    // A snapshot, so that merging into a tree that holds `other` cannot disturb the walk.
    std::vector<Member> members(other.begin(), other.end());
    for (const auto& m : members) {
        const int at = Find(m.Name);
        const JTokenPtr target = at >= 0 ? slots_[static_cast<std::size_t>(at)].Value : nullptr;
        if (target && target->Type() == JType::Object && m.Value->Type() == JType::Object) {
            std::static_pointer_cast<JObject>(target)->Merge(static_cast<const JObject&>(*m.Value));
        } else if (target && target->Type() == JType::Array && m.Value->Type() == JType::Array) {
            std::static_pointer_cast<JArray>(target)->Merge(static_cast<const JArray&>(*m.Value));
        } else {
            // Storing the node itself would share it between both objects, so that a later change
            // in one showed in the other.
            SetItem(m.Name, m.Value->Copy());
        }
    }
    return Self<JObject>();
}

JObjectPtr JObject::Merge(const JObjectPtr& other)
{
    return other ? Merge(*other) : Self<JObject>();
}

void JObject::Write(JsonWriter& writer) const
{
    writer.WriteObjectStart();
    for (const auto& m : *this) {
        writer.WritePropertyName(m.Name);
        m.Value->Write(writer);
    }
    writer.WriteObjectEnd();
}

} // namespace fw
