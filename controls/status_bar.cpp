// Status bar panels.
#include "status_bar.h"

// The size grip lets the user drag the bar's corner to resize the window it belongs to.
StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
}

void StatusBar::setPanelWidths(const QVector<int> &widths)
{
    // Calling this again replaces the panels: the old labels are deleted and the list emptied
    // before the new ones are built, so indexes always count from the new set.
    qDeleteAll(m_panels);
    m_panels.clear();
    for (int i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(objectName() + QStringLiteral("Panel") + QString::number(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (i + 1 < widths.size())
            label->setFixedWidth(widths.at(i));
        else
            label->setMinimumWidth(widths.at(i));
        addWidget(label, i + 1 < widths.size() ? 0 : 1);
        m_panels.append(label);
    }
}

QString StatusBar::panelText(int index) const
{
    // An index outside the panels gives an empty text, and setPanelText ignores it.
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels.at(index)->setText(text);
}
