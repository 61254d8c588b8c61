// The registered reference fields of the game screen's components, checked on copies made by
// Instantiate: each one must point at the copy's own object at the same place in the tree,
// never back into the prototype.

#include "PlayTestScene.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/UITemplate.hpp"
#include "play/Block.hpp"
#include "play/GameBoard.hpp"
#include "play/NumberBtns.hpp"
#include "play/SudokuManager.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Reads one reference field from a component as a list of objects. A single handle gives a list of
// one, so single fields and list fields go through the same comparison loop.
template <typename C>
using Getter = std::function<std::vector<const engine::GameObject*>(const C&)>;
/// The objects each reference field points at, by its registered name.
template <typename C>
using Refs = std::map<std::string, Getter<C>>;

// Reduces a handle to the object it sits on, so that fields of different component types can all
// be compared by their place in the tree.
template <typename T>
const engine::GameObject* ObjectOf(const engine::Handle<T>& h)
{
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return h.Get();
    } else {
        // An empty handle becomes nullptr instead of being dereferenced, and the null checks in
        // ExpectReferencesInCopy then report it.
        return h ? h->Owner() : nullptr;
    }
}

// The lambda keeps the pointer to member, not a component, so one getter can read the prototype's
// component and later the copy's.
template <typename C, typename T>
Getter<C> Ref(engine::Handle<T> C::*member)
{
    return [member](const C& c) { return std::vector<const engine::GameObject*>{ObjectOf(c.*member)}; };
}

// Overload for list fields; the compiler picks it from the member's type, so a table can mix both
// kinds without marking them.
template <typename C, typename T>
Getter<C> Ref(std::vector<engine::Handle<T>> C::*member)
{
    return [member](const C& c) {
        std::vector<const engine::GameObject*> out;
        for (const auto& h : c.*member) {
            // Empty handles are kept as nullptr entries, so index i means the same element before
            // and after copying.
            out.push_back(ObjectOf(h));
        }
        return out;
    };
}

/// "A/B/C" from `root` down to `object`, or "<outside>" when `object` is not under `root`.
std::string PathUnder(const engine::GameObject& root, const engine::GameObject* object)
{
    // Grows from the object upwards, and the root's own name is left out: for Count under
    // Column/Pad/4 it becomes Count, 4/Count, Pad/4/Count, Column/Pad/4/Count. The root itself
    // gives an empty path; a null object skips the loop and counts as outside.
    std::string path;
    for (const engine::GameObject* o = object; o; o = o->Parent()) {
        if (o == &root) {
            return path;
        }
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    return "<outside>";
}

class RegisterPlayComponentsTest : public play_test::PlayScene
{
protected:
    // Hands out the template's prototype itself, not a copy. If it cannot be found, the test is
    // marked as failed and gets a bare object, on which ExpectReferencesInCopy stops for want of
    // the component.
    engine::GameObject& Prototype(const std::string& path)
    {
        fw::UITemplatePtr tpl = fw::UIModBase::GetTemplate(path);
        if (!tpl || !tpl->Prototype()) {
            // ASSERT macros return without a value, so they do not compile in a function that
            // returns a reference; ADD_FAILURE records the failure and goes on.
            ADD_FAILURE() << "no template " << path;
            static engine::GameObject* dummy = &engine::GameObject::Create("missing");
            return *dummy;
        }
        // Held until the test ends, because the caller goes on using a reference obtained through
        // this template.
        templates_.push_back(tpl);
        return *tpl->Prototype();
    }

    /// Instantiates `prototype` and checks every reference field of its component `C`.
    template <typename C>
    void ExpectReferencesInCopy(const std::string& typeName, engine::GameObject& prototype, const Refs<C>& refs)
    {
        SCOPED_TRACE(typeName);
        const fw::ComponentType* type = fw::ComponentTypes::Find(typeName);
        // A failed ASSERT leaves this helper but not the test that called it, so the game screen
        // test still goes on to its second component.
        ASSERT_NE(type, nullptr);
        // The table must follow the registration, or a new field would go unchecked.
        std::set<std::string> registered;
        for (const auto& [name, field] : type->Fields()) {
            if (field.remap) {
                registered.insert(name);
            }
        }
        std::set<std::string> listed;
        for (const auto& [name, get] : refs) {
            listed.insert(name);
        }
        // Compared as whole sets, so a registered field missing from the table fails, and so does
        // a table entry that is not registered.
        EXPECT_EQ(registered, listed);

        const C* original = prototype.GetComponentInChildren<C>(true);
        ASSERT_NE(original, nullptr);
        const std::string at = PathUnder(prototype, &original->gameObject());
        engine::GameObject& copy = engine::GameObject::Instantiate(prototype);
        // An empty path means the component sits on the root, so the copy itself is the owner and
        // no search by path is needed.
        const engine::GameObject* copyOwner = at.empty() ? &copy : copy.Find(at);
        ASSERT_NE(copyOwner, nullptr);
        const C* cloned = copyOwner->GetComponent<C>();
        ASSERT_NE(cloned, nullptr);
        ASSERT_NE(cloned, original);

        for (const auto& [name, get] : refs) {
            SCOPED_TRACE(name);
            const auto before = get(*original);
            const auto after = get(*cloned);
            // Only a field the template sets says anything about the copy.
            ASSERT_FALSE(before.empty());
            // Must come before the loop, which indexes after by the positions of before.
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < before.size(); ++i) {
                SCOPED_TRACE(i);
                ASSERT_NE(before[i], nullptr);
                const std::string path = PathUnder(prototype, before[i]);
                // A target outside the prototype has no counterpart in the copy, so there would be
                // nothing to compare it with.
                ASSERT_NE(path, "<outside>");
                ASSERT_NE(after[i], nullptr);
                EXPECT_NE(after[i], before[i]);
                // Had the copy kept a handle into the prototype, the walk up from it would not
                // meet the copy's root and the path would not match.
                EXPECT_EQ(PathUnder(copy, after[i]), path);
            }
        }
        engine::GameObject::DestroyImmediate(&copy);
    }

private:
    std::vector<fw::UITemplatePtr> templates_;
};

TEST_F(RegisterPlayComponentsTest, CopiedBlockPointsIntoItsOwnTree)
{
    using game::Block;
    ExpectReferencesInCopy<Block>("Block", Prototype("UI/Block"),
                                  {{"bg", Ref(&Block::bg)},
                                   {"upperBg", Ref(&Block::upperBg)},
                                   {"lbl", Ref(&Block::lbl)},
                                   {"hintParent", Ref(&Block::hintParent)},
                                   {"hintLbl", Ref(&Block::hintLbl)},
                                   {"btn", Ref(&Block::btn)},
                                   {"wrongMark", Ref(&Block::wrongMark)},
                                   {"selectRing", Ref(&Block::selectRing)}});
}

TEST_F(RegisterPlayComponentsTest, CopiedGameScreenPointsIntoItsOwnTree)
{
    using game::GameBoard;
    using game::SudokuManager;
    // Both calls below use the same prototype, and each makes a copy of its own from it.
    engine::GameObject& screen = Prototype("UI/GameBoard");
    ExpectReferencesInCopy<SudokuManager>("SudokuManager", screen,
                                          {{"pencilImage", Ref(&SudokuManager::pencilImage)},
                                           {"PencilOnOrOFF", Ref(&SudokuManager::PencilOnOrOFF)},
                                           {"pencilText", Ref(&SudokuManager::pencilText)},
                                           {"hintCount", Ref(&SudokuManager::hintCount)},
                                           {"LowerNumbers", Ref(&SudokuManager::LowerNumbers)},
                                           {"_NumberBtns", Ref(&SudokuManager::_NumberBtns)},
                                           {"hintCountObj", Ref(&SudokuManager::hintCountObj)},
                                           {"hintAdIconObj", Ref(&SudokuManager::hintAdIconObj)},
                                           {"blockTemplate", Ref(&SudokuManager::blockTemplate)},
                                           {"boxPrents", Ref(&SudokuManager::boxPrents)}});
    ExpectReferencesInCopy<GameBoard>("GameBoard", screen,
                                      {{"timeLable", Ref(&GameBoard::timeLable)},
                                       {"gameMode", Ref(&GameBoard::gameMode)},
                                       {"mistakeNum", Ref(&GameBoard::mistakeNum)},
                                       {"board", Ref(&GameBoard::board)},
                                       {"numberBtns", Ref(&GameBoard::numberBtns)},
                                       {"hintPanel", Ref(&GameBoard::hintPanel)},
                                       {"hintTitle", Ref(&GameBoard::hintTitle)},
                                       {"hintReason", Ref(&GameBoard::hintReason)},
                                       {"hintMore", Ref(&GameBoard::hintMore)},
                                       {"ratingCard", Ref(&GameBoard::ratingCard)},
                                       {"ratingTitle", Ref(&GameBoard::ratingTitle)},
                                       {"ratingHardest", Ref(&GameBoard::ratingHardest)},
                                       {"ratingCounts", Ref(&GameBoard::ratingCounts)},
                                       {"pageGraphics", Ref(&GameBoard::pageGraphics)},
                                       {"surfaceGraphics", Ref(&GameBoard::surfaceGraphics)},
                                       {"boxLineGraphics", Ref(&GameBoard::boxLineGraphics)},
                                       {"lineGraphics", Ref(&GameBoard::lineGraphics)},
                                       {"darkGraphics", Ref(&GameBoard::darkGraphics)},
                                       {"mutedGraphics", Ref(&GameBoard::mutedGraphics)},
                                       {"accentGraphics", Ref(&GameBoard::accentGraphics)}});
}

} // namespace
