#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace lumivex {

// The component an error comes from; Error::code is one of that component's
// codes. Each code enum names its domain with an errorDomainOf overload
// beside it, so that an Error made from a code keeps which enum it is of.
enum class ErrorDomain {
    None,           // no error
    Config,         // ConfError (config/read_cfg.h)
    DataFile,       // DataFileError (data/channel_file.h): channel and station data files
    Correction,     // CorrectionErrorCode (data/correction.h)
    ListCsv,        // ListCsvError (data/list_csv.h)
    System,         // an errno value or a QFileDevice::FileError (file replacement)
    SavePic,        // SavePicError (diagram/polar_sys_picture.h)
    DiagramPrint,   // DiagramPrintError (drawing/diagram_print.h)
    PrintJob,       // PrintJobError (printing/print_job.h)
    BatchSettings,  // BatchSettingsError (printing/batch_settings.h)
    Rose,           // SpeedBoundsError (data/rose_tables.h)
};

// The domain's name, for logs and messages meant for developers.
inline const char* errorDomainName(ErrorDomain d) {
    switch (d) {
        case ErrorDomain::None:
            return "none";
        case ErrorDomain::Config:
            return "config";
        case ErrorDomain::DataFile:
            return "data-file";
        case ErrorDomain::Correction:
            return "correction";
        case ErrorDomain::ListCsv:
            return "list-csv";
        case ErrorDomain::System:
            return "system";
        case ErrorDomain::SavePic:
            return "save-picture";
        case ErrorDomain::DiagramPrint:
            return "diagram-print";
        case ErrorDomain::PrintJob:
            return "print-job";
        case ErrorDomain::BatchSettings:
            return "batch-settings";
        case ErrorDomain::Rose:
            return "rose";
    }
    return "unknown";
}

// An expected failure travelling as a value: the domain and code, the text
// the shell may show, and the file (and its 1-based line) where there is
// one. Programmer errors stay assertions.
struct Error {
    ErrorDomain domain = ErrorDomain::None;
    int code = 0;
    QString message;
    QString file;      // the file concerned; empty when none
    int64_t line = 0;  // the line in that file; 0 when none

    Error() = default;
    // From a code of a domain's enum (one with an errorDomainOf overload).
    template <typename Code>
    requires std::is_enum_v<Code> Error(Code c, QString text, QString inFile = {}, int64_t atLine = 0)
        : domain(errorDomainOf(c)),
          code(static_cast<int>(c)),
          message(std::move(text)),
          file(std::move(inFile)),
          line(atLine) {}
    // From a code that is no enum of ours (errno, QFileDevice::FileError).
    Error(ErrorDomain d, int c, QString text, QString inFile = {}, int64_t atLine = 0)
        : domain(d), code(c), message(std::move(text)), file(std::move(inFile)), line(atLine) {}

    // Whether this is the given code of its enum's domain.
    template <typename Code>
    requires std::is_enum_v<Code>
    bool is(Code c) const { return domain == errorDomainOf(c) && code == static_cast<int>(c); }
};

// Result<T>: the value or an Error (a small std::expected stand-in).
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// Result of an operation without a value.
class Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)) {}
    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

}  // namespace lumivex
