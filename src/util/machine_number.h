#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace lumivex {

// Numbers meant for programs rather than persons: command-line output and
// options, drawing traces, numbers in stored files and in error lines. They
// use "." as decimal point and no grouping under every locale (the C
// library's LC_NUMERIC included). Texts a person reads go through
// locale_number.h instead.

// Room writeMachineNumber needs at most ("-2.2250738585072014e-308").
constexpr int kMachineNumberMaxChars = 32;

// Writes v as printf's "%.17g" does in the "C" locale, which reads back as
// exactly v ("nan", "inf" and "-inf" for the non-finite values). out must
// have kMachineNumberMaxChars of room; returns the end of what was written.
char* writeMachineNumber(char* out, double v);

// v (as writeMachineNumber) appended to out.
void appendMachineNumber(std::string& out, double v);
void appendMachineNumber(QByteArray& out, double v);
QString machineNumberText(double v);

// A whole text that is a finite decimal number: optional sign, digits with
// "." as decimal point, optional exponent, nothing before or after it.
// nullopt for anything else ("1,5", "", " 1", "inf", "0x10", "1e999").
std::optional<double> machineNumber(QStringView text);

}  // namespace lumivex
