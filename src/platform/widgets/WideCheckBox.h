#pragma once
#include <QCheckBox>

// A check box that answers clicks anywhere in its rectangle, as its laid-out size promises, not
// only on the indicator and the caption's text.
class WideCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override;
};
