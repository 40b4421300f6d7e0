/*
 * Serves one brand's colours to QML: the brand is copied in at construction (the registry's active
 * one by default) and every property reads that copy; the static helpers map server colour keys
 * and make tints without needing an instance.
 */
#include "core/theme/appcolors.h"

#include <algorithm>

namespace velk
{

AppColors::AppColors(QObject *parent)
    : AppColors(BrandRegistry::active(), parent)
{
}

AppColors::AppColors(BrandConfig brand, QObject *parent)
    : QObject(parent)
    , m_brand(std::move(brand))
{
}

QVariantList AppColors::brandGradientColors() const
{
    QVariantList out;
    for (const QColor &c : m_brand.brandGradient().colors)
        out.append(QVariant::fromValue(c));
    return out;
}

QColor AppColors::colorForKey(const QString &key, const QColor &brandPrimary)
{
    if (key == QLatin1String("green"))
        return QColor::fromRgba(0xFF16A34A);
    if (key == QLatin1String("teal"))
        return QColor::fromRgba(0xFF00C2A8);
    if (key == QLatin1String("orange"))
        return QColor::fromRgba(0xFFF59E0B);
    if (key == QLatin1String("red"))
        return QColor::fromRgba(0xFFEF4444);
    if (key == QLatin1String("blue"))
        return QColor::fromRgba(0xFF0EA5E9);
    if (key == QLatin1String("primary"))
        return brandPrimary;
    return muted();
}

QColor AppColors::withAlpha(const QColor &color, qreal alpha)
{
    QColor tinted = color;
    // The given alpha multiplies the colour's own, so withAlpha(c, 0.5) on a colour at alpha 0.8
    // gives 0.4; an alpha outside 0–1 is clamped first.
    tinted.setAlphaF(float(std::clamp(alpha, 0.0, 1.0) * color.alphaF()));
    return tinted;
}

QColor AppColors::towardWhite(const QColor &color, qreal amount)
{
    QColor white = Qt::white;
    // White gets the colour's own alpha so that both ends of the mix share one alpha.
    white.setAlphaF(color.alphaF());
    return mixColor(color, white, std::clamp(amount, 0.0, 1.0));
}

} // namespace velk
