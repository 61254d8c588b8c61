/*
 * Turns scene JSON into the coloured rounded rectangles that make up the motif. ReadMotif parses
 * the text, finds the motif's object with FindNamed, then walks that object's direct children,
 * taking sizes and positions through ReadPair. Children that lack what a cell needs are passed
 * over, while a bad colour or a motif with nothing left to draw fails the whole read with a
 * message in error.
 */
#include "tools/icons/Motif.hpp"

#include "framework/json/JArray.hpp"
#include "framework/json/JObject.hpp"

namespace tools {
namespace {

// Depth-first search that tests a node before its children, so the first match in document order
// wins.
fw::JObjectPtr FindNamed(const fw::JObjectPtr& node, std::string_view name)
{
    if (!node) {
        return nullptr;
    }
    if (node->Item("name")->OptString("") == name) {
        return node;
    }
    auto children = node->Item("children")->GetArray();
    for (int i = 0; children && i < children->Count(); ++i) {
        if (auto found = FindNamed(children->Item(i)->GetObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

// x and y are written only once both entries have proved to be numbers, so a failed read leaves
// them as they were.
bool ReadPair(const fw::JObjectPtr& rect, std::string_view key, float& x, float& y)
{
    auto pair = rect ? rect->Item(key)->GetArray() : nullptr;
    if (!pair || pair->Count() != 2) {
        return false;
    }
    auto a = pair->Item(0)->GetDouble();
    auto b = pair->Item(1)->GetDouble();
    if (!a || !b) {
        return false;
    }
    x = static_cast<float>(*a);
    y = static_cast<float>(*b);
    return true;
}

} // namespace

std::optional<Motif> ReadMotif(std::string_view sceneJson, std::string& error)
{
    auto root = fw::JObject::OptParse(sceneJson, nullptr);
    if (!root) {
        error = "the scene is not a JSON object";
        return std::nullopt;
    }
    auto node = FindNamed(root, "Motif");
    if (!node) {
        error = "the scene has no object named Motif";
        return std::nullopt;
    }
    Motif motif;
    if (!ReadPair(node->Item("rect")->GetObject(), "sizeDelta", motif.width, motif.height) || motif.width <= 0 ||
        motif.height <= 0) {
        error = "the motif has no size";
        return std::nullopt;
    }
    auto children = node->Item("children")->GetArray();
    for (int i = 0; children && i < children->Count(); ++i) {
        auto child = children->Item(i)->GetObject();
        auto rect = child ? child->Item("rect")->GetObject() : nullptr;
        auto components = child ? child->Item("components")->GetArray() : nullptr;
        fw::JObjectPtr image;
        for (int c = 0; components && c < components->Count(); ++c) {
            auto component = components->Item(c)->GetObject();
            if (component && component->Item("type")->OptString("") == "Image") {
                // There is no break here: with several Image components the last one counts.
                image = component;
            }
        }
        MotifCell cell;
        float x = 0;
        float y = 0;
        if (!image || !ReadPair(rect, "sizeDelta", cell.width, cell.height) ||
            !ReadPair(rect, "anchoredPosition", x, y)) {
            continue; // not a drawn cell
        }
        auto color = engine::Color::TryParse(image->Item("color")->OptString("#FFFFFF"));
        if (!color) {
            // The index counts all children, skipped ones included, so it matches the position in
            // the scene's array.
            error = "motif cell " + std::to_string(i) + " has a malformed colour";
            return std::nullopt;
        }
        cell.color = *color;
        cell.radius = static_cast<float>(image->Item("cornerRadius")->OptDouble(0));
        // Cells are anchored at the motif's centre with y up; the icon's frame has y down.
        cell.left = motif.width / 2 + x - cell.width / 2;
        // In a motif 100 high, a cell 20 high at y = 30 gets top 50 - 30 - 10 = 10; at y = -30 it
        // gets 70.
        cell.top = motif.height / 2 - y - cell.height / 2;
        motif.cells.push_back(cell);
    }
    if (motif.cells.empty()) {
        error = "the motif has no drawn cells";
        return std::nullopt;
    }
    return motif;
}

} // namespace tools
