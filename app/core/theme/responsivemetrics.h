#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The size rules of every screen, computed from the window's logical size.
/// Lengths follow the shortest side against a 390-wide phone; windows whose
/// shortest side reaches 600 count as tablets.
struct ResponsiveValues {
    double shortestSide = 390;
    double scale = 1; // lengths
    double fontScale = 1; // font and icon sizes
    bool isTablet = false;
    double pagePadding = 18;
    int gridColumns = 3;
    double maxContentWidth = 0; // infinity when unbounded

    static ResponsiveValues forSize(double width, double height);
};

/// The clamp applied to the platform's text scale.
class TextScale
{
public:
    static constexpr double minimum = 0.92;
    static constexpr double maximum = 1.15;
    static double clamp(double factor);
    /// The platform's text scale: the primary screen's font DPI against the
    /// platform's base DPI (1 without a screen), clamped.
    static double fromPlatform();
};

/// The live metrics of one window, for QML: the root window writes its size
/// here and every length of the kit binds to the results.
class ResponsiveMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenWidth READ screenWidth WRITE setScreenWidth NOTIFY changed)
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY changed)
    Q_PROPERTY(double shortestSide READ shortestSide NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
    Q_PROPERTY(bool isTablet READ isTablet NOTIFY changed)
    Q_PROPERTY(double pagePadding READ pagePadding NOTIFY changed)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY changed)
    Q_PROPERTY(double maxContentWidth READ maxContentWidth NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)

public:
    explicit ResponsiveMetrics(QObject *parent = nullptr);

    double screenWidth() const { return m_width; }
    double screenHeight() const { return m_height; }
    void setScreenWidth(double width);
    void setScreenHeight(double height);
    double shortestSide() const { return m_values.shortestSide; }
    double scale() const { return m_values.scale; }
    double fontScale() const { return m_values.fontScale; }
    bool isTablet() const { return m_values.isTablet; }
    double pagePadding() const { return m_values.pagePadding; }
    int gridColumns() const { return m_values.gridColumns; }
    double maxContentWidth() const { return m_values.maxContentWidth; }
    /// Always within the clamp; a value written from outside is clamped too.
    double textScale() const { return m_textScale; }
    void setTextScale(double factor);

Q_SIGNALS:
    void changed();
    void textScaleChanged();

private:
    void recompute();
    double m_width = 390;
    double m_height = 844;
    double m_textScale = 1;
    ResponsiveValues m_values;
};

} // namespace velk
