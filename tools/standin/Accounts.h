#pragma once
// Passport accounts of the stand-in's account service: loaded from a scenario's accounts.json,
// changed only by registration, quick registration and role creation.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

std::string md5Hex(const std::string& text);

struct Account {
  std::string passport;
  std::string passwordMd5;
  std::string authKey;
  bool hasRole = true;
  bool roleMadeHere = false;  // its role came from a creation in this run
};

class Accounts {
 public:
  // accounts.json: {"accounts": [{"passport", "password" (clear), "auth_key", "has_role"}]}.
  // Returns false for text that is not such an object (the accounts are then empty).
  bool load(const std::string& json);

  enum class Login { Ok, NoAccount, BadPassword };
  Login login(const std::string& passport, const std::string& passwordMd5, std::string& authKey) const;
  // False when the passport is taken.
  bool registerAccount(const std::string& passport, const std::string& passwordMd5);
  // Creates a fresh account without a role; returns its passport and clear password.
  std::pair<std::string, std::string> quickRegister();
  // The socket login's check of passport and key.
  bool checkKey(const std::string& passport, const std::string& authKey) const;
  bool hasRole(const std::string& passport) const;
  void setHasRole(const std::string& passport, bool hasRole);
  // A creation answered with success: the account has its role, made in this run.
  void setRoleMade(const std::string& passport);
  bool roleMadeHere(const std::string& passport) const;
  std::optional<Account> find(const std::string& passport) const;

 private:
  std::string newKey();
  mutable std::mutex mu_;
  std::map<std::string, Account> byPassport_;
  int serial_ = 0;
};

}  // namespace standin
