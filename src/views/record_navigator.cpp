/*
 * Builds a strip of four arrow tool buttons around a centred caption label, and re-emits each
 * button's click as the moved signal with that button's index, 0 to 3. The widget places its
 * children by hand in resizeEvent.
 */
#include "views/record_navigator.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace views {

RecordNavigator::RecordNavigator(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    static const QString arrows[] = { u"|◀"_s, u"◀"_s, u"▶"_s, u"▶|"_s };
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(name + u'(' + QString::number(i) + u')');
        b->setText(arrows[i]);
        // Only the two inner buttons repeat while held, so each keeps emitting moved for as long
        // as it is pressed.
        b->setAutoRepeat(i == 1 || i == 2);
        // i is captured by value, so each button emits its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT moved(i); });
        m_buttons[std::size_t(i)] = b;
    }
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(u"QLabel { background: white; border: 1px solid gray; }"_s);
}

void RecordNavigator::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QString RecordNavigator::caption() const
{
    return m_caption->text();
}

void RecordNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    // Buttons are at most 26 pixels wide. A narrower strip gives them a sixth of its width: a
    // width of 120 gives 20-pixel buttons and a 40-pixel caption.
    const int bw = std::min(26, width() / 6);
    m_buttons[0]->setGeometry(0, 0, bw, h);
    m_buttons[1]->setGeometry(bw, 0, bw, h);
    m_caption->setGeometry(2 * bw, 0, width() - 4 * bw, h);
    m_buttons[2]->setGeometry(width() - 2 * bw, 0, bw, h);
    m_buttons[3]->setGeometry(width() - bw, 0, bw, h);
}

} // namespace views
