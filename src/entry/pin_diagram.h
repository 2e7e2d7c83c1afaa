#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

namespace entry {

// A frame picture Pct_flame(i): ten small pins as a triangle with pin 1 at
// the front (bottom) and pins 7..10 in the back row, on a back colour that
// tells whether the picture belongs to the ball being entered.
class PinDiagram : public QWidget
{
    Q_OBJECT

public:
    explicit PinDiagram(QWidget *parent = nullptr);

    // Colours are &HBBGGRR numbers.
    void setBackColour(std::uint32_t bgr);
    void setPinColour(int pin, std::uint32_t bgr);
    std::uint32_t pinColour(int pin) const { return m_pins.at(static_cast<std::size_t>(pin)); }

    QSize sizeHint() const override { return {36, 34}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::uint32_t m_back = 0xE0E0E0;
    std::array<std::uint32_t, 10> m_pins{};
};

} // namespace entry
