// A status bar made of panels with fixed widths; the last panel takes the rest.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QVector>

class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // Sets the number of panels and their widths (the last width is a minimum).
    void setPanelWidths(const QVector<int> &widths);
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

private:
    QVector<QLabel *> m_panels;
};
