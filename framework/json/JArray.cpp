/*
 * Keeps an ordered list of shared nodes and edits, searches, merges and writes it. Null pointers
 * are turned into JNull nodes on the way in, which lets copying, merging and writing dereference
 * each element without a check. Access by name parses the name as a position and then goes through
 * the access by int, so both share one range check. Copy and Merge bring in deep copies, while
 * Add, Insert and SetItem keep the caller's node itself.
 */
#include "framework/json/JArray.hpp"

#include "framework/json/JIndexOutOfRangeException.hpp"
#include "framework/json/JInvalidTypeException.hpp"
#include "framework/json/JNull.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/JsonWriter.hpp"
#include "framework/json/NumberText.hpp"

#include <algorithm>
#include <stdexcept>

namespace fw {

namespace {
// Keeps the rule that list_ holds no null pointer; the constructor and the methods that store a
// caller's node pass it through here.
JTokenPtr OrNull(JTokenPtr node)
{
    return node ? std::move(node) : std::make_shared<JNull>();
}
} // namespace

JTokenPtr detail::MakeArray(std::vector<JTokenPtr> items)
{
    return std::make_shared<JArray>(std::move(items));
}

JArray::JArray(std::vector<JTokenPtr> items) : JCollection(JType::Array), list_(std::move(items))
{
    for (auto& node : list_) {
        node = OrNull(std::move(node));
    }
}

JArrayPtr JArray::Parse(std::string_view text)
{
    // Valid text of another kind, such as a lone number, gives null rather than an exception.
    auto node = JToken::Parse(text);
    if (node && node->Type() == JType::Array) {
        return std::static_pointer_cast<JArray>(node);
    }
    return nullptr;
}

JArrayPtr JArray::OptParse(std::string_view text)
{
    // The null default marks both outcomes, a syntax error and a root that is no array, so the new
    // empty array is built only when needed.
    auto parsed = OptParse(text, nullptr);
    return parsed ? parsed : New();
}

// def comes back as the same pointer, not a copy, and may be null.
JArrayPtr JArray::OptParse(std::string_view text, JArrayPtr def)
{
    try {
        auto parsed = Parse(text);
        return parsed ? parsed : def;
    } catch (const std::exception&) {
        return def;
    }
}

JTokenPtr JArray::Item(int index) const
{
    if (index < 0 || index >= Count()) {
        throw JIndexOutOfRangeException(index, Count(), Name());
    }
    return list_[static_cast<std::size_t>(index)];
}

void JArray::SetItem(int index, JTokenPtr value)
{
    if (index < 0 || index >= Count()) {
        throw JIndexOutOfRangeException(index, Count(), Name());
    }
    list_[static_cast<std::size_t>(index)] = OrNull(std::move(value));
}

JTokenPtr JArray::Item(std::string_view name) const
{
    // The parse follows the current JsonCulture. "2" reaches Item(2); a number outside the list
    // then raises the range exception there, not the type exception.
    const auto index = NumberText::ParseInt32(name, JsonCulture::Current());
    if (!index) {
        throw JInvalidTypeException("Get[string]", Type(), Name());
    }
    return Item(*index);
}

void JArray::SetItem(std::string_view name, JTokenPtr value)
{
    const auto index = NumberText::ParseInt32(name, JsonCulture::Current());
    if (!index) {
        throw JInvalidTypeException("Set[string]", Type(), Name());
    }
    SetItem(*index, std::move(value));
}

void JArray::Add(JTokenPtr node)
{
    // The first Add reserves room for 8 pointers, so short arrays grow without repeated
    // reallocation.
    if (list_.empty()) {
        list_.reserve(8);
    }
    list_.push_back(OrNull(std::move(node)));
}

void JArray::Insert(int position, JTokenPtr node)
{
    // Position Count() is allowed here and appends, unlike in RemoveAt, where it is out of range.
    if (position < 0 || position > Count()) {
        throw JIndexOutOfRangeException(position, Count(), Name());
    }
    list_.insert(list_.begin() + position, OrNull(std::move(node)));
}

void JArray::CopyTo(std::span<JTokenPtr> dest, std::size_t index) const
{
    // The index is tested first because the unsigned subtraction would wrap if it exceeded the
    // size. With dest of 5, index 3 and three elements, 5 - 3 = 2 is less than 3, so it throws
    // before anything is written.
    if (index > dest.size() || dest.size() - index < list_.size()) {
        throw std::out_of_range("JArray::CopyTo: destination too small");
    }
    std::copy(list_.begin(), list_.end(), dest.begin() + static_cast<std::ptrdiff_t>(index));
}

bool JArray::Remove(const JTokenPtr& node)
{
    const int at = IndexOf(node);
    if (at < 0) {
        return false;
    }
    list_.erase(list_.begin() + at);
    return true;
}

void JArray::RemoveAt(int position)
{
    if (position < 0 || position >= Count()) {
        throw JIndexOutOfRangeException(position, Count(), Name());
    }
    list_.erase(list_.begin() + position);
}

int JArray::IndexOf(const JTokenPtr& node) const
{
    // Linear search with JToken::Equals; the lowest matching position wins, and Remove and
    // Contains rely on the same test.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (JToken::Equals(list_[i], node)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

JTokenPtr JArray::Copy() const
{
    return CopyArray();
}

JArrayPtr JArray::CopyArray() const
{
    // Each child is copied through its own virtual Copy, so nested containers are duplicated too
    // and the result shares no element list with this array.
    auto copy = New();
    copy->list_.reserve(list_.size());
    for (const auto& node : list_) {
        copy->list_.push_back(node->Copy());
    }
    return copy;
}

// Changes this array in place and returns it. [1,[2,3]] merged with [5,[4],7] becomes [5,[4,3],7]:
// 5 replaces 1, the inner arrays merge by position, and 7 is appended. Elements past the end of
// other stay as they are.
JArrayPtr JArray::Merge(const JArray& other)
{
    if (&other == this) {
        return Self<JArray>();
    }
    // other may be nested inside this array, and a merge further down could then change its list
    // during the loop. The copied pointers also keep its nodes alive when list_[i] is replaced.
    const std::vector<JTokenPtr> items = other.list_; // snapshot, see JObject::Merge
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JTokenPtr& m = items[i];
        if (i < list_.size()) {
            const JTokenPtr target = list_[i];
            if (target->Type() == JType::Object && m->Type() == JType::Object) {
                std::static_pointer_cast<JObject>(target)->Merge(static_cast<const JObject&>(*m));
            } else if (target->Type() == JType::Array && m->Type() == JType::Array) {
                std::static_pointer_cast<JArray>(target)->Merge(static_cast<const JArray&>(*m));
            } else {
                // Also reached when the kinds differ or the incoming node is JNull, so a null in
                // other overwrites the element.
                list_[i] = m->Copy();
            }
        } else {
            list_.push_back(m->Copy());
        }
    }
    return Self<JArray>();
}

JArrayPtr JArray::Merge(const JArrayPtr& other)
{
    return other ? Merge(*other) : Self<JArray>();
}

void JArray::Write(JsonWriter& writer) const
{
    writer.WriteArrayStart();
    for (const auto& node : list_) {
        node->Write(writer);
    }
    writer.WriteArrayEnd();
}

} // namespace fw
