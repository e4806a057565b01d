/*
 * Drives the three number places of a draw window as one: it switches which control each place
 * shows, colours the digit gauges and labels from a skin, loads the ball pictures and forwards
 * numbers, balls and wheel spins to the audience screen. Each place may lack any of its four
 * controls, so every step checks for null. Calls reach the audience screen through m_second, which
 * setSecondScreen never leaves null. A ball picture is read from a file beside the program, or
 * painted when that fails.
 */
#include "draw/number_places.h"

#include "draw/ball_painter.h"
#include "platform/folders.h"

#include <QImageReader>
#include <QPainter>

namespace draw {

void BallPicture::setImage(const QImage &image, const QString &source)
{
    // The widget is repainted on its next event cycle, not here.
    m_image = image;
    m_source = source;
    update();
}

void BallPicture::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = m_image.size();
    // Only shrinks: a 400x400 image in a 300x200 widget is scaled to 200x200 and drawn at x 50, y
    // 0, while a smaller image keeps its own size, centred.
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.drawImage(target, m_image);
}

void NumberPlaces::applyStyle(DisplayStyle style, int decoratedIndex)
{
    m_style = style;
    for (const NumberPlace &p : m_places) {
        if (p.label)
            p.label->setVisible(style == DisplayStyle::Counter);
        // The gauge serves both the plain and the decorated styles; only its look differs between
        // them.
        if (p.gauge) {
            const bool digits = style == DisplayStyle::Plain || style == DisplayStyle::Decorated;
            p.gauge->setVisible(digits);
            if (style == DisplayStyle::Decorated) {
                // The style's own colours: no colour of ours on the segments.
                p.gauge->setLitColour(QColor());
                p.gauge->setUnlitColour(QColor());
                p.gauge->setBackgroundShown(true);
                p.gauge->setStyleName(decoratedStyleName(decoratedIndex));
            } else if (style == DisplayStyle::Plain) {
                // Plain hides the background but keeps whatever segment colours were set last.
                p.gauge->setBackgroundShown(false);
            }
        }
        if (p.ball)
            p.ball->setVisible(style == DisplayStyle::Balls);
        if (p.wheel)
            p.wheel->setVisible(style == DisplayStyle::Wheel);
    }
}

bool NumberPlaces::SevenSegColor(int theme)
{
    const std::optional<ThemeColours> colours = themeColours(theme);
    // The theme is checked first, so an invalid one leaves gauges, labels and board untouched.
    if (!colours)
        return false;
    ChgtClrDigit(colours->lit, colours->unlit);
    for (const NumberPlace &p : m_places)
        if (p.label) {
            QPalette pal = p.label->palette();
            pal.setColor(QPalette::WindowText, colours->lit);
            p.label->setPalette(pal);
        }
    // The board colours are stored for the full-screen grid page to read later.
    board = boardColours(theme);
    return true;
}

void NumberPlaces::ChgtClrDigit(const QColor &lit, const QColor &unlit)
{
    // RecupColorFond keeps the lit colour for later reads.
    RecupColorFond = lit;
    for (const NumberPlace &p : m_places)
        if (p.gauge) {
            // This turns the background off and the gauge transparent, overriding the decorated
            // look, so applyStyle may need to run again afterwards.
            p.gauge->setBackgroundShown(false);
            p.gauge->setTransparent(true);
            p.gauge->setLitColour(lit);
            p.gauge->setUnlitColour(unlit);
        }
}

QImage NumberPlaces::loadBall(const QString &folder, int NumAff, QString *source)
{
    const QString name = ballFileName(NumAff);
    const QString relative = folder + u'/' + name;
    // The format is forced to PNG whatever the file holds.
    QImageReader reader(programDir() + u'/' + relative, "png");
    QImage image = reader.read();
    if (!image.isNull()) {
        if (source)
            *source = relative;
        return image;
    }
    // A missing or damaged file: the same ball, painted here.
    if (source)
        *source = QStringLiteral("painted:") + relative;
    // The painted ball takes the size of that folder's pictures, so it matches the file it
    // replaces.
    return balls::paintBall(NumAff, balls::folderPictureSize(folder));
}

void NumberPlaces::AnimBalls(int NumAff, const QString &EtEcrNGPE)
{
    // A number without a ball file, such as 0 or 91, changes nothing on any screen.
    if (ballFileName(NumAff).isEmpty())
        return;
    const NumberPage page = pageFromCode(EtEcrNGPE);
    const bool second = m_second->isShown();
    QString source;
    const QImage picture = loadBall(windowBallFolder(m_kind, page, second), NumAff, &source);
    if (BallPicture *ball = m_places[index(page)].ball)
        ball->setImage(picture, source);
    // Bingo's blank ball goes to the audience screen even while it is hidden.
    if (m_kind == GameKind::Bingo && NumAff == -1) {
        // The bingo audience screen takes the window's blank ball, shown or not.
        m_second->showBall(picture, NumAff);
        return;
    }
    if (second)
        m_second->showBall(loadBall(secondScreenBallFolder(m_kind), NumAff), NumAff);
}

void NumberPlaces::showNoNumber()
{
    // The normal page last: bingo's audience screen takes its blank ball.
    for (NumberPage page : {NumberPage::Grid, NumberPage::FullScreen, NumberPage::Normal})
        AnimBalls(-1, pageCode(page));
    // A hidden lotto screen keeps its last ball otherwise, and shows it when
    // it opens again (bingo's took the window's blank above).
    if (m_kind == GameKind::Lotto && !m_second->isShown())
        m_second->showBall(loadBall(secondScreenBallFolder(m_kind), -1), -1);
    // Wheels are reset at index 0 of both wheels below.
    setGaugesValue(QStringLiteral("00"));
    for (const NumberPlace &p : m_places)
        if (p.wheel) {
            p.wheel->setItemIndex(0, 0);
            p.wheel->setItemIndex(1, 0);
        }
}

void NumberPlaces::mirror(const QString &sourceText, const QString &EtEcrNGPE)
{
    // The audience screen, when shown, overrides the window's text for the gauges, its own gauge
    // and the labels.
    QString value = TraiteAffNumb(sourceText, m_kind);
    if (!value.isEmpty())
        setGaugesValue(value);
    if (m_second->isShown()) {
        const QString other = TraiteAffNumb(m_second->counterText(), m_kind);
        if (!other.isEmpty()) {
            setGaugesValue(other);
            m_second->setGaugeValue(other);
            setLabelsText(m_second->counterText());
        }
        // Even when the audience text is empty, value now comes from it, so no ball changes on
        // that tick.
        value = TraiteAffNumb(m_second->counterText(), m_kind);
    }
    // "07" becomes ball 7; "B07" in bingo reaches here as "07".
    if (allDigits(value))
        AnimBalls(value.toInt(), EtEcrNGPE);
}

void NumberPlaces::spinWheels(const QString &EtEcrNGPE, const std::function<int()> &random)
{
    if (WheelPicker *wheel = m_places[index(pageFromCode(EtEcrNGPE))].wheel) {
        // random is called once per wheel, so the two wheels step independently.
        wheel->setItemIndex(0, nextWheelIndex(wheel->itemIndex(0), random()));
        wheel->setItemIndex(1, nextWheelIndex(wheel->itemIndex(1), random()));
    }
    if (m_second->isShown())
        m_second->spinWheels();
}

void NumberPlaces::pickWheelPictures()
{
    WheelPicker *normal = m_places[index(NumberPage::Normal)].wheel;
    if (!normal)
        return;
    // A size of 0 means no picture list fits, and the wheels keep theirs.
    const int size = wheelPictureSize(m_kind == GameKind::Bingo, normal->height());
    if (size == 0)
        return;
    for (const NumberPlace &p : m_places)
        if (p.wheel)
            p.wheel->setPictureSize(size);
}

void NumberPlaces::setGaugesValue(const QString &value)
{
    for (const NumberPlace &p : m_places)
        if (p.gauge)
            p.gauge->setValue(value);
}

void NumberPlaces::setLabelsText(const QString &text)
{
    for (const NumberPlace &p : m_places)
        if (p.label)
            p.label->setCurrentText(text);
}

void NumberPlaces::showNumber(int number)
{
    const QString digits = numberText(number);
    // In bingo the label carries the column letter from RetourLettre in front of the digits.
    const QString labelText = m_kind == GameKind::Bingo ? RetourLettre(number) + digits : digits;
    for (NumberPage page : {NumberPage::Normal, NumberPage::Grid, NumberPage::FullScreen})
        AnimBalls(number, pageCode(page));
    for (const NumberPlace &p : m_places) {
        if (p.label) {
            p.label->setActive(false);
            p.label->setDecodedText(labelText);
            p.label->setCurrentText(labelText);
        }
        if (p.gauge)
            p.gauge->setValue(digits);
        if (p.wheel) {
            // The wheels read the first two characters of digits, so numberText must give at least
            // two digit characters.
            p.wheel->setItemIndex(0, digits.at(0).unicode() - '0');
            p.wheel->setItemIndex(1, digits.at(1).unicode() - '0');
        }
    }
    // The audience screen gets the label text and the digits after the window's places are set.
    m_second->showNumber(labelText, digits);
}

} // namespace draw
