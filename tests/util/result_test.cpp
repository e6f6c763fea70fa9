/*
 * Checks that an Error keeps the domain of the enum its code came from, and that a Status made
 * from an Error hands the same details back. The errorDomainOf overloads tie each local enum to
 * its domain by argument type.
 */
#include "util/result.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

// Two code enums of different components whose first codes share a number.
enum class FirstCodes { Broken = 1 };
enum class SecondCodes { Missing = 1 };
constexpr ErrorDomain errorDomainOf(FirstCodes) {
    return ErrorDomain::Config;
}
constexpr ErrorDomain errorDomainOf(SecondCodes) {
    return ErrorDomain::PrintJob;
}

TEST(TypedError, KeepsWhichEnumItsCodeIsOf) {
    const Error e(FirstCodes::Broken, QStringLiteral("kaputt"), QStringLiteral("C:\\a\\ZEK.ini"), 7);
    EXPECT_EQ(e.domain, ErrorDomain::Config);
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.is(FirstCodes::Broken));
    EXPECT_FALSE(e.is(SecondCodes::Missing)) << "the same number of another domain is another error";
    EXPECT_EQ(e.file, QStringLiteral("C:\\a\\ZEK.ini"));
    EXPECT_EQ(e.line, 7);

    // File and line are left out here, so they must read back as empty and 0.
    const Status s = Error(SecondCodes::Missing, QStringLiteral("fehlt"));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().is(SecondCodes::Missing));
    EXPECT_TRUE(s.error().file.isEmpty());
    EXPECT_EQ(s.error().line, 0);
    EXPECT_STREQ(errorDomainName(s.error().domain), "print-job");
    EXPECT_TRUE(Status().ok());
}

}  // namespace
}  // namespace lumivex
