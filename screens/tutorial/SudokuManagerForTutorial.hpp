#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "play/Block.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace game {

/// Builds one illustration board of the tutorial from real board cells and dresses it for a
/// page: fixed digits, coloured highlights and, on the last page, a cell of notes.
class SudokuManagerForTutorial : public engine::Cloneable<SudokuManagerForTutorial, engine::Behaviour>
{
public:
    /// A complete grid, row by row (page 1).
    static constexpr std::string_view BoardA =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    /// A partial grid of the same solution, 0 for an empty cell (pages 2 and 3).
    static constexpr std::string_view BoardB =
        "000608900600000008190002060850000400000000701010024000901530200280419000340000009";
    /// The sixth column, the bottom-left box and the centre box.
    static constexpr std::array<int, 9> ColumnSet{5, 14, 23, 32, 41, 50, 59, 68, 77};
    static constexpr std::array<int, 9> BottomLeftBox{54, 55, 56, 63, 64, 65, 72, 73, 74};
    static constexpr std::array<int, 9> CentreBox{30, 31, 32, 39, 40, 41, 48, 49, 50};

    /// Which page `Start` dresses the board for (1 to 3); 0 leaves it undressed.
    int page = 0;
    std::vector<engine::Handle<engine::GameObject>> boxPrents;
    engine::Handle<Block> blockTemplate;
    std::vector<engine::Handle<Block>> blocks;
    // Highlight colours, in the light palette (drawn in the current theme's shades).
    engine::Color yellow = engine::Color::FromHex("#FCE9B0");
    engine::Color red = engine::Color::FromHex("#FBE1E2");
    engine::Color blue = engine::Color::FromHex("#C7DBFF");
    engine::Color green = engine::Color::FromHex("#D9F0E0");

    /// Makes the 81 cells in the nine box containers.
    void SetUpFromTemplate();
    void setPage1();
    void setPage2();
    void setPage3();

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Dress(std::string_view digits, bool notesOn34);
    void Paint(int index, engine::Color color);
    /// The sixth column, the centre box and the fifth row in green, `selected` in blue.
    void PaintRelatedArea(int selected);
};

} // namespace game
