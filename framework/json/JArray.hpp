#pragma once

#include "framework/json/JCollection.hpp"

#include <span>

namespace fw {

/// A JSON array.
class JArray : public JCollection
{
public:
    using const_iterator = std::vector<JTokenPtr>::const_iterator;

    JArray() : JCollection(JType::Array) {}
    /// Nodes as given; null entries become JNull.
    explicit JArray(std::vector<JTokenPtr> items);
    [[nodiscard]] static JArrayPtr New() { return std::make_shared<JArray>(); }

    /// The parsed node when it is an array, else null (also for empty text); syntax errors raise.
    [[nodiscard]] static JArrayPtr Parse(std::string_view text);
    /// Parse, or a new empty array when that gives none or fails.
    [[nodiscard]] static JArrayPtr OptParse(std::string_view text);
    [[nodiscard]] static JArrayPtr OptParse(std::string_view text, JArrayPtr def);

    /// A new array with Create of each item.
    template <typename R>
        requires detail::NodeRange<R>
    [[nodiscard]] static JArrayPtr From(const R& items)
    {
        auto array = New();
        array->AddRange(items);
        return array;
    }
    /// A new array with fn(item) for each item (fn returns anything Create takes).
    template <typename R, typename F>
    [[nodiscard]] static JArrayPtr From(const R& items, F fn)
    {
        auto array = New();
        for (auto&& item : items) {
            array->Add(Create(fn(item)));
        }
        return array;
    }

    using JToken::Item;
    using JToken::SetItem;
    /// Raises JIndexOutOfRangeException outside 0..Count-1.
    [[nodiscard]] JTokenPtr Item(int index) const override;
    void SetItem(int index, JTokenPtr value) override;
    /// A name that parses as an integer is a position; others raise JInvalidTypeException.
    [[nodiscard]] JTokenPtr Item(std::string_view name) const override;
    void SetItem(std::string_view name, JTokenPtr value) override;

    /// Null when empty.
    [[nodiscard]] JTokenPtr First() const { return list_.empty() ? nullptr : list_.front(); }
    [[nodiscard]] JTokenPtr Last() const { return list_.empty() ? nullptr : list_.back(); }
    [[nodiscard]] int Count() const override { return static_cast<int>(list_.size()); }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    /// Null becomes JNull.
    void Add(JTokenPtr node);
    template <typename T>
    void Add(T&& value) { Add(Create(std::forward<T>(value))); }
    void Insert(int position, JTokenPtr node);
    template <typename R>
        requires detail::NodeRange<R>
    void AddRange(const R& items)
    {
        for (auto&& item : items) {
            Add(Create(static_cast<std::ranges::range_value_t<R>>(item)));
        }
    }
    /// Copies the element pointers into dest from index on; raises when they do not fit.
    void CopyTo(std::span<JTokenPtr> dest, std::size_t index) const;
    /// Removes the first element equal to node.
    bool Remove(const JTokenPtr& node);
    void RemoveAt(int position);
    void Clear() { list_.clear(); }
    [[nodiscard]] int IndexOf(const JTokenPtr& node) const;
    [[nodiscard]] bool Contains(const JTokenPtr& node) const { return IndexOf(node) >= 0; }
    [[nodiscard]] const_iterator begin() const { return list_.begin(); }
    [[nodiscard]] const_iterator end() const { return list_.end(); }
    [[nodiscard]] std::vector<JTokenPtr> Children() const override { return list_; }

    /// fn applied to each element in order.
    template <typename F>
    [[nodiscard]] auto ToList(F fn) const
    {
        std::vector<std::decay_t<decltype(fn(std::declval<const JTokenPtr&>()))>> out;
        out.reserve(list_.size());
        for (const auto& node : list_) {
            out.push_back(fn(node));
        }
        return out;
    }
    template <typename F>
    [[nodiscard]] auto ToArray(F fn) const { return ToList(fn); }

    [[nodiscard]] JTokenPtr Copy() const override;
    [[nodiscard]] JArrayPtr CopyArray() const;
    /// Element-wise: objects into objects and arrays into arrays, others replaced by deep copies;
    /// extra elements appended as deep copies.
    JArrayPtr Merge(const JArray& other);
    JArrayPtr Merge(const JArrayPtr& other);

    [[nodiscard]] JArrayPtr AsArray() const override { return Self<JArray>(); }
    [[nodiscard]] JArrayPtr GetArray() const override { return Self<JArray>(); }
    [[nodiscard]] JArrayPtr OptArray(JArrayPtr /*def*/) const override { return Self<JArray>(); }
    using JToken::OptArray;
    void Write(JsonWriter& writer) const override;

private:
    std::vector<JTokenPtr> list_;
};

} // namespace fw
