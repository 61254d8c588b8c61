/*
 * Callbacks that carry an update from check to installed patch. A check ends in a found update, an
 * error, or a verification that starts and then succeeds or fails; a patch download reports each
 * file and then finishes or fails.
 */
#pragma once

#include <string>

namespace game {

/// What the update manager reports to its listener, in slot order.
class IUpdateListener
{
public:
    virtual ~IUpdateListener() = default;

    virtual void OnPassUpdate() = 0;
    virtual void OnFindMainUpdate(const std::string& info) = 0;
    // `size` is the byte total of the whole index, including files already installed.
    virtual void OnFindPatchUpdate(const std::string& info, float size) = 0;
    // Called once per finished file with progress 1.0; `currentPatch` counts from 1.
    virtual void OnPatchDownloadProgress(const std::string& patchName, float currentProgress, int currentPatch,
                                         int totalPatch) = 0;
    virtual void OnPatchDownloadFail(const std::string& error) = 0;
    virtual void OnPatchDownloadFinish() = 0;
    virtual void OnVerifyStart() = 0;
    virtual void OnVerifyFail() = 0;
    virtual void OnVerifySuccess() = 0;
    virtual void OnError(const std::string& error) = 0;

protected:
    IUpdateListener() = default;
    IUpdateListener(const IUpdateListener&) = default;
    IUpdateListener& operator=(const IUpdateListener&) = default;
};

} // namespace game
