/*
 * Reads and writes each setting directly in its store, keeping no copy in memory. Text size, three
 * of the switches and the best daily time live in plain Prefs; the rest go through the encrypted
 * PlayerPrefsAES. A getter and its setter must use the same key and the same store, or the written
 * value is never read back. Encrypted reads pass through Lenient and fall back to a default, while
 * writes do not, so an exception from a write reaches the caller.
 */
#include "play/Setting.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/security/SecurityException.hpp"

#include <map>
#include <string>

namespace game {
namespace {

// A setting whose stored value cannot be decrypted reads as its default; the entry stays as it
// is until the next write replaces it. The store has already said so, once for that value.
template <typename Read>
auto Lenient(Read read, decltype(read()) fallback)
{
    // Only SecurityException is turned into the fallback; other exceptions pass through to the
    // caller.
    try {
        return read();
    } catch (const fw::SecurityException&) {
        return fallback;
    }
}

int SecureInt(const char* key, int def)
{
    // def serves twice: for a key that was never written and for a value that cannot be decrypted.
    return Lenient([&] { return fw::PlayerPrefsAES::GetInt(key, def); }, def);
}

bool SecureBool(const char* key, bool def)
{
    return Lenient([&] { return fw::PlayerPrefsAES::GetBool(key, def); }, def);
}

// Only a stored 1 counts as on, so 0, 2 or -1 all read as off. A missing key reads as on.
bool PlainOnOff(const char* key) { return engine::Prefs::Current().GetInt(key, 1) == 1; }
void SetPlainOnOff(const char* key, bool on) { engine::Prefs::Current().SetInt(key, on ? 1 : 0); }
// A def of 0 makes a switch start off, as DigitFirstEntry and LockRightDigits do; the others start
// on.
bool SecureOnOff(const char* key, int def = 1) { return SecureInt(key, def) == 1; }
void SetSecureOnOff(const char* key, bool on) { fw::PlayerPrefsAES::SetInt(key, on ? 1 : 0); }

Date SecureDate(const char* key)
{
    Date date;
    // A missing key and an undecryptable value both give 1-1-1, which then takes the same parsing
    // path as a stored date.
    const std::string text = Lenient([&] { return fw::PlayerPrefsAES::GetString(key, "1-1-1"); }, std::string("1-1-1"));
    if (!Date::TryParse(text, date)) {
        static std::map<std::string, std::string> reported; // said once per stored text
        // Keeps only the last text reported for each key. A getter called repeatedly warns once,
        // and a different bad text warns again.
        if (auto& said = reported[key]; said != text) {
            said = text;
            engine::Log::Warning(std::string("Setting ") + key + " holds no date (\"" + text +
                                 "\"), using the earliest");
        }
        // Starts over from a default date, whatever the failed parse may have left in it.
        date = Date{};
    }
    return date;
}

} // namespace

int Setting::TextSize()
{
    // Anything but an offered size (a hand-edited store) reads as the normal size.
    const int stored = engine::Prefs::Current().GetInt("TextSize", 100);
    // The offered sizes come from TextSizes alone, so a size added there is accepted without a
    // change here.
    for (int size : TextSizes) {
        if (size == stored) {
            return size;
        }
    }
    return 100;
}
// Stores the number unchecked; a size that is not offered is saved but reads back as 100.
void Setting::SetTextSize(int percent) { engine::Prefs::Current().SetInt("TextSize", percent); }

bool Setting::HighlightDuplicate() { return PlainOnOff("HighlightDuplicate"); }
void Setting::SetHighlightDuplicate(bool on) { SetPlainOnOff("HighlightDuplicate", on); }
bool Setting::HighlightIdenticalNumbers() { return PlainOnOff("HighlightIdenticalNumbers"); }
void Setting::SetHighlightIdenticalNumbers(bool on) { SetPlainOnOff("HighlightIdenticalNumbers", on); }
bool Setting::AutoRemoveNotes() { return PlainOnOff("AutoRemoveNotes"); }
void Setting::SetAutoRemoveNotes(bool on) { SetPlainOnOff("AutoRemoveNotes", on); }

bool Setting::HighlightDisplayArea() { return SecureOnOff("HighlightDisplayArea"); }
void Setting::SetHighlightDisplayArea(bool on) { SetSecureOnOff("HighlightDisplayArea", on); }
bool Setting::isShowTime() { return SecureOnOff("ShowTime"); }
void Setting::SetIsShowTime(bool on) { SetSecureOnOff("ShowTime", on); }
// Reads as true until false is written, so a new player counts as a first visit.
bool Setting::IsFirstInDaily() { return SecureOnOff("isFirstInDaily"); }
void Setting::SetIsFirstInDaily(bool on) { SetSecureOnOff("isFirstInDaily", on); }

bool Setting::ExplainHints() { return SecureOnOff("ExplainHints"); }
void Setting::SetExplainHints(bool on) { SetSecureOnOff("ExplainHints", on); }
bool Setting::DigitFirstEntry() { return SecureOnOff("DigitFirstEntry", 0); }
void Setting::SetDigitFirstEntry(bool on) { SetSecureOnOff("DigitFirstEntry", on); }
bool Setting::MistakeLimit() { return SecureOnOff("MistakeLimit"); }
void Setting::SetMistakeLimit(bool on) { SetSecureOnOff("MistakeLimit", on); }
bool Setting::LockRightDigits() { return SecureOnOff("LockRightDigits", 0); }
void Setting::SetLockRightDigits(bool on) { SetSecureOnOff("LockRightDigits", on); }

int Setting::EnterGameNum() { return SecureInt("EnterGameNum", 0); }
void Setting::SetEnterGameNum(int value) { fw::PlayerPrefsAES::SetInt("EnterGameNum", value); }
// The key is spelt differently from the method. It names the entry in players' stores, so changing
// it would reset the count to 0.
int Setting::CommentRefuseNum() { return SecureInt("CommentCancleNum", 0); }
void Setting::SetCommentRefuseNum(int value) { fw::PlayerPrefsAES::SetInt("CommentCancleNum", value); }
bool Setting::AlreadyComment() { return SecureBool("AlreadyComment", false); }
void Setting::SetAlreadyComment(bool value) { fw::PlayerPrefsAES::SetBool("AlreadyComment", value); }
// The key is shorter than the method's name; keep it, for the same reason as CommentCancleNum.
int Setting::CompleteGameNumAfterRefuseComment() { return SecureInt("CompleteGameNum", 0); }
void Setting::SetCompleteGameNumAfterRefuseComment(int value) { fw::PlayerPrefsAES::SetInt("CompleteGameNum", value); }
int Setting::Win_Cups_Num() { return SecureInt("Win_Cups_Num", 0); }
void Setting::SetWin_Cups_Num(int value) { fw::PlayerPrefsAES::SetInt("Win_Cups_Num", value); }
int Setting::Game_Win_Times() { return SecureInt("Game_Win_Times", 0); }
void Setting::SetGame_Win_Times(int value) { fw::PlayerPrefsAES::SetInt("Game_Win_Times", value); }
int Setting::Zero_Mistake_Win_Times() { return SecureInt("Zero_Mistake_Win_Times", 0); }
void Setting::SetZero_Mistake_Win_Times(int value) { fw::PlayerPrefsAES::SetInt("Zero_Mistake_Win_Times", value); }
int Setting::Continuous_Win_Times() { return SecureInt("Continuous_Win_Times", 0); }
void Setting::SetContinuous_Win_Times(int value) { fw::PlayerPrefsAES::SetInt("Continuous_Win_Times", value); }
int Setting::Continuous_Win_Times_Cache() { return SecureInt("Continuous_Win_Times_Cache", 0); }
void Setting::SetContinuous_Win_Times_Cache(int value)
{
    fw::PlayerPrefsAES::SetInt("Continuous_Win_Times_Cache", value);
}

// 0 is read both before a first time is saved and after ClearDailyData, so callers must take it as
// no record rather than as the fastest time.
float Setting::Daily_Best_Time() { return engine::Prefs::Current().GetFloat("Daily_Best_Time", 0.0f); }
void Setting::SetDaily_Best_Time(float seconds) { engine::Prefs::Current().SetFloat("Daily_Best_Time", seconds); }

Date Setting::Last_Win_Date() { return SecureDate("Last_Win_Date"); }
// ToKeyText has to write a form that Date::TryParse accepts, since SecureDate reads it back that
// way.
void Setting::SetLast_Win_Date(const Date& date) { fw::PlayerPrefsAES::SetString("Last_Win_Date", date.ToKeyText()); }
Date Setting::LastMainUpdateTime() { return SecureDate("LastMainUpdateTime"); }
void Setting::SetLastMainUpdateTime(const Date& date)
{
    fw::PlayerPrefsAES::SetString("LastMainUpdateTime", date.ToKeyText());
}

// Resets the win statistics along with the best time and last win date. The daily first-visit
// switch, LastMainUpdateTime and the comment counters keep their values.
void Setting::ClearDailyData()
{
    SetWin_Cups_Num(0);
    SetGame_Win_Times(0);
    SetZero_Mistake_Win_Times(0);
    SetContinuous_Win_Times(0);
    SetDaily_Best_Time(0.0f);
    SetContinuous_Win_Times_Cache(0);
    // A date has no zero to write, so the entry is removed and the next read gets the 1-1-1
    // default.
    fw::PlayerPrefsAES::DeleteKey("Last_Win_Date");
}

} // namespace game
