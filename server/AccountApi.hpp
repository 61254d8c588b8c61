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

} // namespace server
