#include "shell/HallEntry.hpp"

#include "engine/core/Log.hpp"

namespace game {
namespace {

std::function<void()>& ShowHook()
{
    static std::function<void()> hook;
    return hook;
}

int requests = 0;

} // namespace

void HallEntry::SetShow(std::function<void()> show)
{
    ShowHook() = std::move(show);
}

void HallEntry::Show()
{
    ++requests;
    if (ShowHook()) {
        ShowHook()();
        return;
    }
    engine::Log::Info("ModMenu: the hall was asked for, but no hall screen is registered");
}

int HallEntry::Requests()
{
    return requests;
}

void HallEntry::ResetRequests()
{
    requests = 0;
}

} // namespace game
