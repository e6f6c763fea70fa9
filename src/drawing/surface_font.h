#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <optional>

class QPaintDevice;

namespace lumivex {

// The font state of a drawing surface (name, size in points, bold, italic)
// and its metrics on one paint device, kept so that measuring many labels
// does not build a font each time. Sizes are in device pixels of that device.
class SurfaceFont {
public:
    // The screen diagram's font: 8 pt is 13 px high at 96 dpi.
    static constexpr const char* kDefaultName = "DejaVu Sans";
    static constexpr double kDefaultSize = 8;

    // `device` sets the resolution of the metrics; null means a 96-dpi image.
    explicit SurfaceFont(QPaintDevice* device = nullptr);

    void setDevice(QPaintDevice* device);
    void setName(const QString& name);
    void setSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);

    const QString& name() const { return m_name; }
    double size() const { return m_size; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }

    // The font as set, for drawing.
    const QFont& font() const;
    // Width, height and ascent in whole device pixels, as text extents of a
    // device are; `regular` measures with bold switched off.
    double width(const QString& s, bool regular) const;
    double height(bool regular) const;
    double ascent() const;

private:
    void invalidate();
    QFont build(bool bold) const;
    // Font and metrics of either weight, built on first use and kept while
    // the bold state flips (a diagram's title is bold, its labels are not).
    const QFont& fontOf(bool bold) const;
    const QFontMetrics& metricsOf(bool bold) const;

    QPaintDevice* m_device = nullptr;
    QString m_name = QString::fromLatin1(kDefaultName);
    double m_size = kDefaultSize;
    bool m_bold = false;
    bool m_italic = false;
    mutable std::optional<QFont> m_fonts[2];           // by bold
    mutable std::optional<QFontMetrics> m_metrics[2];  // by bold
};

}  // namespace lumivex
