/*
 * Answers the slider hint for absolute positioning itself and passes every other hint to the base
 * style.
 */
#include "widgets/clicktoposition.h"

int ClickToPosition::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *data) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, data);
}
