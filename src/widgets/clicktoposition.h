#pragma once

#include <QProxyStyle>

// Slider style under which a left click moves the handle straight to the clicked place.
class ClickToPosition : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr, QStyleHintReturn *data = nullptr) const override;
};
