#pragma once

#include "server/Backend.hpp"

namespace server {

/// The account back-end: visitor, user-name and registration sign-in, the identity check,
/// and the account pages (password reset, licence, privacy, the user centre). Answers use
/// the account envelope {"code": 0 on success, "msg": text, "data": {...}}.
class AccountApi final : public Module
{
public:
    explicit AccountApi(Backend& backend) : backend_(backend) {}
    void Register(httplib::Server& http) override;

private:
    Backend& backend_;
};

/// The rules the sign-in screen also checks, kept here so both ends agree.
bool IsValidUsername(const std::string& name);
/// Letters, digits and + = - _ . , < > ?, 6 to 16 of them.
bool IsValidPassword(const std::string& password);
/// 2 to 20 CJK ideographs or middle dots.
bool IsValidCardName(const std::string& name);
/// An 18-digit (last may be X) or 15-digit resident identity number with a plausible date.
bool IsValidCardId(const std::string& id);

} // namespace server
