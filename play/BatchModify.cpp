#include "play/BatchModify.hpp"

#include "play/Block.hpp"

#include <algorithm>

namespace game {

void BatchModify::RecordModify(const Block& block)
{
    SingleModify m;
    m.index = block.index;
    if (block.Data) {
        m.originAnswer = block.Data->userAnswer;
        m.originHint = block.Data->hintNum;
    } else {
        m.originHint.assign(9, false);
    }
    Modifies.push_back(std::move(m));
}

bool BatchModify::Contains(int index) const
{
    return std::any_of(Modifies.begin(), Modifies.end(), [index](const SingleModify& m) { return m.index == index; });
}

} // namespace game
