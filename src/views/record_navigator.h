#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;

namespace views {

// The arrow buttons of a data control (first, previous, next, last) around
// its caption. Its buttons are named objectName + "(0)" … "(3)".
class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    RecordNavigator(const QString &name, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    QToolButton *button(int i) const { return m_buttons.at(std::size_t(i)); }

Q_SIGNALS:
    // An arrow button was pressed: 0 first, 1 previous, 2 next, 3 last.
    void moved(int button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QToolButton *, 4> m_buttons{};
    QLabel *m_caption = nullptr;
};

} // namespace views
