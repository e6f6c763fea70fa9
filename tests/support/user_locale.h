#pragma once

// Running a piece of a test under a named user locale, as the application
// runs under the user's environment.

#include <gtest/gtest.h>
#include <QLocale>
#include <clocale>
#include <string>

namespace lumivex::testing {

// The locales the number tests compare: the C one and a German one whose
// decimal separator is the comma (scripts/install-deps.sh generates it).
inline const char* const kUserLocales[] = {"C.UTF-8", "de_DE.UTF-8"};

// For its lifetime, the C library's locale (every category, as the
// application object sets it from the environment) and Qt's default locale
// are the named one; both are restored afterwards. A locale the system does
// not have fails the running test.
class UserLocale {
public:
    explicit UserLocale(const std::string& name) : m_before(std::setlocale(LC_ALL, nullptr)) {
        m_ok = std::setlocale(LC_ALL, name.c_str()) != nullptr;
        if (!m_ok)
            ADD_FAILURE() << "the locale " << name
                          << " is not installed (scripts/install-deps.sh generates it)";
        QLocale::setDefault(QLocale(QString::fromStdString(name).section(u'.', 0, 0)));
    }
    ~UserLocale() {
        std::setlocale(LC_ALL, m_before.c_str());
        QLocale::setDefault(QLocale::system());
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    bool ok() const { return m_ok; }

private:
    std::string m_before;
    bool m_ok = false;
};

}  // namespace lumivex::testing
