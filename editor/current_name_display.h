// The editor's current-name display: one read-only line showing the sample item's name,
// whose selection the mouse-selection modes use.
#pragma once

#include <QLineEdit>

class CurrentNameDisplay : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrentNameDisplay(QWidget *parent = nullptr);

    // Selection length 0, the caret at the selection's start.
    void collapseSelection();
};
