/*
 * Recomputes a derived channel, held in one file per year, from one or two source channels and a
 * factor. RecomputeCorrection checks and stores the factor, builds a request whose path lookup
 * uses the loaded project, and passes it to runCorrection. That splits the period into year spans
 * and, for each year, reads the sources, rebuilds the whole target in memory and swaps it in as
 * the last step. Spans count in one-based byte places, while the buffer code uses zero-based
 * offsets. Failures tied to a year get their message from yearError.
 */
#include "data/correction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/channel_file.h"
#include "data/file_replace.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

Error yearError(CorrectionErrorCode code, const QString& path, int year, const QString& what,
                const QString& reason) {
    QString text =
        QStringLiteral("Die Datei %1 (Jahr %2) %3").arg(QDir::toNativeSeparators(path)).arg(year).arg(what);
    // The reason is appended after the placeholders are filled, so a percent sign in a system
    // message stays literal. An empty reason drops the colon.
    if (!reason.isEmpty()) text += QStringLiteral(": ") + reason;
    text += QStringLiteral(". Die Berechnung wurde abgebrochen.");
    return Error(code, text, path);
}

// Stores a value little-endian at dst (the byte order of the channel files).
inline void storeLittleEndian(unsigned char* dst, double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    // Shifting by 8 * i puts the lowest byte at dst[0] on a big-endian host. Elsewhere the memory
    // order already is the file's order, and memcpy asks no alignment of dst.
    if constexpr (std::endian::native == std::endian::big) {
        for (int i = 0; i < 8; ++i) dst[i] = static_cast<unsigned char>(bits >> (8 * i));
    } else {
        std::memcpy(dst, &bits, 8);
    }
}

// Prepares the new content of a target file in out: max(length, end) bytes,
// holding the existing file's bytes outside [begin, end) (the places about to
// be written are not read) and zeros where the file is shorter or missing.
Status readTargetAround(const QString& localPath, int year, int64_t begin, int64_t end, QByteArray& out) {
    const QFileInfo info(localPath);
    if (info.isDir())
        return yearError(kCorrTargetUnwritable, localPath, year,
                         QStringLiteral("kann nicht geschrieben werden"),
                         QStringLiteral("an ihrer Stelle steht ein Ordner"));
    if (!info.exists()) {
        out = QByteArray(qsizetype(end), '\0');
        return {};
    }
    QFile file(localPath);
    const auto fail = [&] {
        return yearError(kCorrTargetUnreadable, localPath, year, QStringLiteral("kann nicht gelesen werden"),
                         file.errorString());
    };
    if (!file.open(QIODevice::ReadOnly)) return fail();
    const int64_t size = file.size();
    // With a file of 1104 bytes and end = 1184 the buffer gets 1184 bytes; a longer file keeps its
    // full size, so values after the period survive.
    out = QByteArray(qsizetype(std::max(size, end)), '\0');
    const auto readPart = [&](int64_t from, int64_t to) {
        if (to <= from) return true;
        return file.seek(from) && file.read(out.data() + from, to - from) == to - from;
    };
    // Either part may be empty: a file shorter than begin is read whole by the first call, and the
    // second then has to <= from, which counts as success. The gap [begin, end) stays zero until
    // the caller fills it.
    if (!readPart(0, std::min(size, begin)) || !readPart(end, size)) return fail();
    return {};
}

}  // namespace

std::optional<CorrectionChannels> correctionChannels(int32_t corrKind) {
    if (corrKind == kCorrKindWind) return CorrectionChannels{4, 5, 6};
    if (corrKind == kCorrKindDust) return CorrectionChannels{7, 0, 15};
    return std::nullopt;
}

// More lenient than checkCorrFactor, which wants the whole text to be a number: here "1,5 x"
// becomes "1.5 x" and gives 1.5.
double parseCorrFactor(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return leadingNumber(t.trimmed());
}

std::vector<CorrectionYearSpan> correctionSpans(DayNumber timeFrom, DayNumber timeTo) {
    std::vector<CorrectionYearSpan> spans;
    const int y1 = civilDateOf(timeFrom).year;
    const int y2 = civilDateOf(timeTo).year;
    if (y2 < y1) return spans;
    spans.reserve(size_t(y2 - y1) + 1);
    int64_t p = ChannelPlace(timeFrom);
    for (int y = y1; y <= y2; ++y) {
        // For 31.12.2025 00:00 to 01.01.2026 00:09 the spans are {2025, 4194305, 8000000}, from
        // 1025 + 8 * 524160, and {2026, 1025, 1097}, from 1025 + 8 * 9.
        const int64_t e = y < y2 ? kCorrEndOfFile : ChannelPlace(timeTo);
        spans.push_back({y, p, e});
        p = kFirstValuePlace;
    }
    return spans;
}

Status runCorrection(const CorrectionRequest& request, const CorrectionProgress& progress) {
    const auto channels = correctionChannels(request.kind);
    if (!channels)
        return Error(kCorrUnknownKind, QStringLiteral("Unbekannte Korrekturart %1.").arg(request.kind));
    // The formula is chosen by the number of sources, not by the kind, so another kind with two
    // sources would also run through correctedWind.
    const bool wind = channels->second != 0;

    std::vector<double> first, second;
    QByteArray target;
    for (const CorrectionYearSpan& span : correctionSpans(request.timeFrom, request.timeTo)) {
        const QString firstPath = request.channelPath(channels->first, span.year);
        const QString secondPath = wind ? request.channelPath(channels->second, span.year) : QString();
        const QString targetPath = request.channelPath(channels->target, span.year);
        CorrectionYearReport report{span.year, resolvePath(targetPath), 0};

        // The end is lowered to the length of every source; a missing source
        // counts as length 0, so nothing is written for its year.
        int64_t e = span.lastPlace;
        for (const QString* src : {&firstPath, &secondPath}) {
            // Dust has an empty secondPath; without this skip it could count as a missing source
            // and pull e down to 0.
            if (src == &secondPath && !wind) continue;
            e = std::min<int64_t>(e, FileExists(*src) ? std::max<int64_t>(FileLength(*src), 0) : 0);
        }
        const int64_t p = span.firstPlace;
        if (p > e) {
            if (progress) progress(report);
            continue;
        }
        // Both ends count, hence the + 1: p = 1025 and a source of 1104 bytes give 79 / 8 + 1 = 10
        // values, stored in bytes 1024 to 1103.
        const int64_t n = (e - p) / 8 + 1;

        first.resize(size_t(n));
        if (!ReadMinutesWhole(firstPath, p, first.data(), n))
            return yearError(kCorrSourceUnreadable, resolvePath(firstPath), span.year,
                             QStringLiteral("kann nicht gelesen werden"), {});
        if (wind) {
            second.resize(size_t(n));
            if (!ReadMinutesWhole(secondPath, p, second.data(), n))
                return yearError(kCorrSourceUnreadable, resolvePath(secondPath), span.year,
                                 QStringLiteral("kann nicht gelesen werden"), {});
        }

        const int64_t begin = p - 1;        // byte offset of the first written value
        const int64_t end = begin + 8 * n;  // one past the last written byte
        if (Status s = readTargetAround(report.targetPath, span.year, begin, end, target); !s) return s;
        auto* out = reinterpret_cast<unsigned char*>(target.data()) + begin;
        const double f = request.factor;
        if (wind) {
            for (int64_t i = 0; i < n; ++i)
                storeLittleEndian(out + 8 * i, correctedWind(first[i], second[i], f));
        } else {
            for (int64_t i = 0; i < n; ++i) storeLittleEndian(out + 8 * i, correctedDust(first[i], f));
        }

        // Up to this call the year's file on disk is untouched, so every earlier return leaves it
        // as it was. placesWritten is set only after success, and a failed year is not reported to
        // progress.
        if (Status s = replaceFileAtomically(report.targetPath, target.constData(), size_t(target.size()),
                                             request.syncToDisk);
            !s)
            return yearError(kCorrTargetUnwritable, report.targetPath, span.year,
                             QStringLiteral("kann nicht geschrieben werden"), s.error().message);
        report.placesWritten = n;
        if (progress) progress(report);
    }
    return {};
}

Status RecomputeCorrection(ProgramData& data, int32_t corrKind, double factor,
                           const CorrectionProgress& progress, bool syncToDisk) {
    // A factor of 0 or less would empty or negate the derived channel over
    // the whole project period: refused before anything changes.
    if (!(factor > 0) || !std::isfinite(factor))
        return Error(kCorrBadFactor, QStringLiteral("Der Korrekturfaktor muss eine Zahl größer als 0 sein."));
    // The factor is stored before the run and not put back if the run fails, so a caller that
    // needs the old one for the journal must read it beforehand. An unknown kind matches neither
    // line and is refused by runCorrection before a file is opened.
    if (corrKind == kCorrKindWind) data.WindFactor = factor;
    if (corrKind == kCorrKindDust) data.DustFactor = factor;
    CorrectionRequest request;
    request.kind = corrKind;
    request.factor = factor;
    request.timeFrom = data.TimeFrom;
    request.timeTo = data.TimeTo;
    request.syncToDisk = syncToDisk;
    // Holding data by reference works because request does not outlive this call. January 1 stands
    // for the year, since ChannelFilePath is given a day.
    request.channelPath = [&data](int32_t chan, int year) {
        return ChannelFilePath(data, chan, double(dayNumberOf(year, 1, 1)));
    };
    return runCorrection(request, progress);
}

}  // namespace lumivex
