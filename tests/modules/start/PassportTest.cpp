// The passport requests' variables and the reading of their replies.
#include <gtest/gtest.h>

#include "modules/start/Passport.h"
#include "platform/formats/Md5.h"
#include "platform/value/Json.h"

using modules::start::PassportAct;
using modules::start::PassportReply;
using modules::start::passportVariables;
using modules::start::readPassportReply;

// Calls the two halves of a passport request directly, with no screen or server: passportVariables
// builds the fields to send, and readPassportReply turns the reply's text into a kind, a message
// and the account values. The fields are checked by position, so their order counts: mod, then
// act, then request_data.
TEST(PassportRequest, RegistrationAndLoginCarryTheDigestNeverTheClearPassword) {
  for (PassportAct act : {PassportAct::Reg, PassportAct::Login}) {
    // The name and password hold a space, an ampersand and an equals sign, which mean something in
    // a form body. They must come back out of the JSON unchanged.
    const auto vars = passportVariables(act, "u&1=", "p w&d");
    ASSERT_EQ(vars.size(), 3u);
    EXPECT_EQ(vars[0], (std::pair<std::string, std::string>{"mod", "1"}));
    EXPECT_EQ(vars[1].second, act == PassportAct::Reg ? "2" : "3");
    const auto data = platform::json::parse(vars[2].second).value;
    EXPECT_EQ(data["passport"].toText(), "u&1=");
    EXPECT_EQ(data["password"].toText(), platform::md5::hex("p w&d"));
    // Searches the raw text as well, so the clear password can't hide in some other member.
    EXPECT_EQ(vars[2].second.find("p w&d"), std::string::npos);
  }
  // Quick registration has no name or password to send yet.
  EXPECT_TRUE(passportVariables(PassportAct::FastReg).empty());
}

TEST(PassportReply, TableOfReplies) {
  using K = PassportReply::Kind;
  struct Case {
    PassportAct act;
    const char* text;
    K kind;
    const char* msg;
  };
  // For login and registration a filled err means Refused and may carry a message. Quick
  // registration knows no refusal: an err or half an account is Failed. An empty err counts as
  // none.
  const Case cases[] = {
      {PassportAct::Login, R"({"msg":"","auth_key":"K1"})", K::Ok, ""},
      {PassportAct::Login, R"({"err":"","msg":"","auth_key":"K1"})", K::Ok, ""},
      {PassportAct::Login, R"({"err":"1","msg":"密码错误"})", K::Refused, "密码错误"},
      {PassportAct::Login, R"({"err":1})", K::Refused, ""},
      {PassportAct::Login, R"({"msg":""})", K::Failed, ""},  // success without a key
      {PassportAct::Login, "<html>busy</html>", K::Failed, ""},
      {PassportAct::Login, "[1,2]", K::Failed, ""},
      {PassportAct::Login, "", K::Failed, ""},
      {PassportAct::Reg, R"({"msg":""})", K::Ok, ""},
      {PassportAct::Reg, R"({"err":"passport_exists","msg":"账号已存在"})", K::Refused, "账号已存在"},
      {PassportAct::FastReg, R"({"passport":"u2001","password":"pw100001"})", K::Ok, ""},
      {PassportAct::FastReg, R"({"passport":"u2001"})", K::Failed, ""},
      {PassportAct::FastReg, R"({"passport":"","password":"x"})", K::Failed, ""},
      {PassportAct::FastReg, R"({"err":"1"})", K::Failed, ""},
      {PassportAct::FastReg, "null", K::Failed, ""},
  };
  for (const auto& c : cases) {
    const PassportReply r = readPassportReply(c.act, c.text);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.msg, c.msg) << c.text;
  }
  EXPECT_EQ(readPassportReply(PassportAct::Login, R"({"auth_key":"K9"})").authKey, "K9");
  // A name sent as the number 7 is read as the text "7".
  const auto fast = readPassportReply(PassportAct::FastReg, R"({"passport":7,"password":"pw"})");
  EXPECT_EQ(fast.passport, "7");
  EXPECT_EQ(fast.password, "pw");
}
