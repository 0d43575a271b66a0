/*
 * Keeps passport accounts in one in-memory map and answers login, registration and role questions
 * from it. Loading replaces the map, registration adds to it, and the other calls look an entry up
 * by passport. A login compares MD5 texts and hands out the account's key, which checkKey() later
 * compares with the one presented. Public methods lock mu_ themselves, and std::mutex is not
 * recursive, so none may call another while holding it.
 */
#include "standin/Accounts.h"

#include "platform/formats/Md5.h"
#include "platform/value/Json.h"

namespace standin {

std::string md5Hex(const std::string& text) { return platform::md5::hex(text); }

// Entries without a passport are skipped instead of failing the load, and of two with the same
// passport the later wins. serial_ is not reset, so generated keys do not start over after a
// reload.
bool Accounts::load(const std::string& json) {
  std::lock_guard lock(mu_);
  byPassport_.clear();
  auto r = platform::json::parse(json);
  if (!r.ok || !r.value["accounts"].isArray()) return false;
  for (const auto& a : r.value["accounts"].items()) {
    Account acc;
    acc.passport = a["passport"].toText();
    if (acc.passport.empty() || !a.has("passport")) continue;
    acc.passwordMd5 = md5Hex(a["password"].toText());
    acc.authKey = a.has("auth_key") ? a["auth_key"].toText() : newKey();
    acc.hasRole = !a.has("has_role") || a["has_role"].truthy();
    byPassport_[acc.passport] = acc;
  }
  return true;
}

// The caller must hold mu_, which also guards serial_. The counter is raised first, so the first
// key is K1001.
std::string Accounts::newKey() { return "K" + std::to_string(1000 + ++serial_); }

// authKey is written on Ok alone; the other results leave the caller's string as it was.
Accounts::Login Accounts::login(const std::string& passport, const std::string& passwordMd5,
                                std::string& authKey) const {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  if (it == byPassport_.end()) return Login::NoAccount;
  if (it->second.passwordMd5 != passwordMd5) return Login::BadPassword;
  authKey = it->second.authKey;
  return Login::Ok;
}

bool Accounts::registerAccount(const std::string& passport, const std::string& passwordMd5) {
  std::lock_guard lock(mu_);
  if (passport.empty() || byPassport_.count(passport)) return false;
  byPassport_[passport] = Account{passport, passwordMd5, newKey(), false};
  return true;
}

// n starts at 1 and climbs past taken names: with u2001 present, the result is u2002 with
// pw100002. The map keeps just the password's hash, so the clear text is available from this
// return value alone.
std::pair<std::string, std::string> Accounts::quickRegister() {
  std::lock_guard lock(mu_);
  std::string passport;
  int n = 0;
  do {
    passport = "u" + std::to_string(2000 + ++n);
  } while (byPassport_.count(passport));
  const std::string password = "pw" + std::to_string(100000 + n);
  byPassport_[passport] = Account{passport, md5Hex(password), newKey(), false};
  return {passport, password};
}

bool Accounts::checkKey(const std::string& passport, const std::string& authKey) const {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  return it != byPassport_.end() && it->second.authKey == authKey;
}

// An unknown passport counts as having a role.
bool Accounts::hasRole(const std::string& passport) const {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  return it == byPassport_.end() || it->second.hasRole;
}

void Accounts::setHasRole(const std::string& passport, bool hasRole) {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  if (it != byPassport_.end()) it->second.hasRole = hasRole;
}

void Accounts::setRoleMade(const std::string& passport) {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  if (it == byPassport_.end()) return;
  it->second.hasRole = true;
  it->second.roleMadeHere = true;
}

bool Accounts::roleMadeHere(const std::string& passport) const {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  return it != byPassport_.end() && it->second.roleMadeHere;
}

std::optional<Account> Accounts::find(const std::string& passport) const {
  std::lock_guard lock(mu_);
  auto it = byPassport_.find(passport);
  if (it == byPassport_.end()) return std::nullopt;
  return it->second;
}

}  // namespace standin
