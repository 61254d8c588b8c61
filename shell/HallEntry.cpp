#include "shell/HallEntry.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace game {
namespace {

// Per runtime: the hall screen registers its show with each runtime's scene set-up.
struct State
{
    std::function<void()> show;
    int requests = 0;
};

State& S() { return engine::Runtime::Current().Get<State>(); }

} // namespace

void HallEntry::SetShow(std::function<void()> show)
{
    S().show = std::move(show);
}

void HallEntry::Show()
{
    State& state = S();
    ++state.requests;
    if (state.show) {
        auto show = state.show; // a copy: showing may register another
        show();
        return;
    }
    engine::Log::Info("ModMenu: the hall was asked for, but no hall screen is registered");
}

int HallEntry::Requests()
{
    return S().requests;
}

} // namespace game
