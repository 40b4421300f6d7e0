#pragma once

#include "core/brand/brandconfig.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The active brand's colour, its shades and gradient, and the colours of
/// the server's status colour keys.
class AppColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor primarySoft READ primarySoft CONSTANT)
    Q_PROPERTY(QColor primaryLight READ primaryLight CONSTANT)
    Q_PROPERTY(QColor primaryDeep READ primaryDeep CONSTANT)
    /// The brand gradient as the kit draws it: colours evenly spaced from
    /// `brandGradientStart` to `brandGradientEnd` (unit box coordinates).
    Q_PROPERTY(QVariantList brandGradient READ brandGradientColors CONSTANT)
    Q_PROPERTY(QPointF brandGradientStart READ brandGradientStart CONSTANT)
    Q_PROPERTY(QPointF brandGradientEnd READ brandGradientEnd CONSTANT)

public:
    explicit AppColors(QObject *parent = nullptr);
    explicit AppColors(BrandConfig brand, QObject *parent = nullptr);

    QColor primary() const { return m_brand.primary(); }
    QColor primarySoft() const { return m_brand.primarySoft(); }
    QColor primaryLight() const { return m_brand.primaryLight(); }
    QColor primaryDeep() const { return m_brand.primaryDeep(); }
    QVariantList brandGradientColors() const;
    QPointF brandGradientStart() const { return m_brand.brandGradient().start; }
    QPointF brandGradientEnd() const { return m_brand.brandGradient().end; }

    /// The colour of a server colour key, compared exactly (case-sensitive);
    /// unknown keys give the muted grey.
    Q_INVOKABLE QColor byKey(const QString &key) const { return colorForKey(key, primary()); }
    static QColor colorForKey(const QString &key, const QColor &brandPrimary);
    static QColor muted() { return QColor::fromRgba(0xFF98A0B5); }

    /// The tints the kit draws with: `color` at `alpha` (0–1), e.g. a soft
    /// background of a status colour, and `color` mixed `amount` (0–1) of
    /// the way towards white, an opaque pale form of it.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, qreal alpha);
    Q_INVOKABLE static QColor towardWhite(const QColor &color, qreal amount);

private:
    BrandConfig m_brand;
};

} // namespace velk
