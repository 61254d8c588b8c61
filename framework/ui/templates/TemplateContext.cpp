/*
 * Resolves object paths against the template root and builds the prefix for error lines.
 */
#include "framework/ui/templates/TemplateContext.hpp"

namespace fw {

engine::GameObject* TemplateContext::Resolve(const std::string& path, std::string& error) const
{
    if (!root) {
        error = "no template root";
        return nullptr;
    }
    if (path.empty() || path == ".") {
        return root;
    }
    engine::GameObject* found = root->Find(path);
    if (!found) {
        error = "no object '" + path + "'";
    }
    return found;
}

std::string TemplateContext::Where() const
{
    // With no root and an empty objectPath the object part is left out, giving just "UI/GameBoard:
    // ".
    std::string object = objectPath.empty() ? (root ? root->Name() : std::string()) : objectPath;
    return templatePath + ": " + (object.empty() ? std::string() : object + ": ");
}

} // namespace fw
