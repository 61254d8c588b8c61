#pragma once

#include "framework/json/JCollection.hpp"

#include <iterator>
#include <unordered_map>

namespace fw {

/// A JSON object. Members keep insertion order; replacing a member keeps its place, and a
/// member added after a removal may take the place the removal freed.
class JObject : public JCollection, public IToJson
{
public:
    struct Member
    {
        std::string Name;
        JTokenPtr Value; // null marks a freed place
    };

    /// Iterates the members in order; yields const Member& (m.Name, m.Value).
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Member;
        using difference_type = std::ptrdiff_t;
        using pointer = const Member*;
        using reference = const Member&;

        const_iterator() = default;
        const_iterator(const Member* at, const Member* end) : at_(at), end_(end) { Skip(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++()
        {
            ++at_;
            Skip();
            return *this;
        }
        const_iterator operator++(int)
        {
            auto old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        void Skip()
        {
            while (at_ != end_ && !at_->Value) {
                ++at_;
            }
        }
        const Member* at_ = nullptr;
        const Member* end_ = nullptr;
    };

    JObject() : JCollection(JType::Object) {}
    [[nodiscard]] static JObjectPtr New() { return std::make_shared<JObject>(); }

    /// The parsed node when it is an object, else null (also for empty text); syntax errors raise.
    [[nodiscard]] static JObjectPtr Parse(std::string_view text);
    /// Parse, or a new empty object when that gives none or fails.
    [[nodiscard]] static JObjectPtr OptParse(std::string_view text);
    [[nodiscard]] static JObjectPtr OptParse(std::string_view text, JObjectPtr def);

    using JToken::Item;
    using JToken::SetItem;
    /// The member, or a new placeholder JNone named name (not stored).
    [[nodiscard]] JTokenPtr Item(std::string_view name) const override;
    /// Null becomes JNull; replaces or adds; then the value's Name becomes name.
    void SetItem(std::string_view name, JTokenPtr value) override;
    /// By the position's decimal text as the name.
    [[nodiscard]] JTokenPtr Item(int index) const override;
    void SetItem(int index, JTokenPtr value) override;

    /// Same as SetItem(name, value).
    void Add(std::string_view name, JTokenPtr value) { SetItem(name, std::move(value)); }
    template <typename T>
    void Add(std::string_view name, T&& value) { SetItem(name, Create(std::forward<T>(value))); }
    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) >= 0; }
    bool Remove(std::string_view name);
    void Clear();
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] int Count() const override { return count_; }
    [[nodiscard]] std::vector<JTokenPtr> Children() const override;
    [[nodiscard]] const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    [[nodiscard]] const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

    /// Deep copy, each member copied under its name.
    [[nodiscard]] JTokenPtr Copy() const override;
    [[nodiscard]] JObjectPtr CopyObject() const;
    /// Objects into objects and arrays into arrays recursively, anything else replaced by a deep copy.
    JObjectPtr Merge(const JObject& other);
    JObjectPtr Merge(const JObjectPtr& other);

    [[nodiscard]] JObjectPtr AsObject() const override { return Self<JObject>(); }
    [[nodiscard]] JObjectPtr GetObject() const override { return Self<JObject>(); }
    [[nodiscard]] JObjectPtr OptObject(JObjectPtr /*def*/) const override { return Self<JObject>(); }
    using JToken::OptObject;
    [[nodiscard]] JObjectPtr ToJson() const override { return Self<JObject>(); }
    void Write(JsonWriter& writer) const override;

private:
    /// SetItem with the name already owned; value must not be null.
    void SetMember(std::string name, JTokenPtr value);
    [[nodiscard]] int Find(std::string_view name) const;
    void BuildIndex();

    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<Member> slots_;
    std::vector<int> freed_; // freed places, the last freed is taken first
    int count_ = 0;
    // Small objects (every saved cell) search their few members; larger ones keep an index.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
    bool indexed_ = false;
};

} // namespace fw
