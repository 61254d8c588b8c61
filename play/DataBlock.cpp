#include "play/DataBlock.hpp"

#include "framework/json/Json.hpp"

#include <algorithm>

namespace game {

void DataBlock::ClearHint() { std::fill(hintNum.begin(), hintNum.end(), false); }

bool DataBlock::HasAnyHint() const { return std::find(hintNum.begin(), hintNum.end(), true) != hintNum.end(); }

fw::JObjectPtr DataBlock::ToJson() const
{
    auto o = fw::JObject::New();
    o->Set("answer", answer);
    o->Set("trap", trap);
    o->Set("userAnswer", userAnswer);
    auto notes = fw::JArray::New();
    for (bool note : hintNum) {
        notes->Add(note);
    }
    o->Set("hintNum", notes);
    return o;
}

DataBlock DataBlock::FromJson(const fw::JObjectPtr& json)
{
    DataBlock block;
    block.answer = (*json)["answer"]->AsInt();
    block.trap = (*json)["trap"]->AsBool();
    block.userAnswer = (*json)["userAnswer"]->AsInt();
    block.hintNum.clear();
    for (const auto& note : *(*json)["hintNum"]->AsArray()) {
        block.hintNum.push_back(note->AsBool());
    }
    return block;
}

} // namespace game
