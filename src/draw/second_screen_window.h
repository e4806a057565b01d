#pragma once

#include "draw/draw_sequence.h"
#include "draw/second_screen.h"
#include "draw/second_screen_link.h"

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;

namespace draw {

class AudienceBall;
class CounterLabel;
class DrawWindow;
class PartnerLogoOverlay;
class SegmentGauge;
class WheelPicker;

// The audience window of a draw: one implementation, a lotto and a bingo
// profile. Created once at start-up and kept; the draw window in progress
// drives it through its link and opens it with "Multi-Écrans".
class SecondScreenWindow : public QMainWindow, public SecondScreenLink {
public:
    explicit SecondScreenWindow(GameKind kind, QWidget *parent = nullptr);
    ~SecondScreenWindow() override;

    const SecondScreenProfile &profile() const { return m_profile; }
    // The draw window whose numbers it shows; none: its draw and cells do nothing.
    void setDrawWindow(DrawWindow *window);
    DrawWindow *drawWindow() const { return m_draw; }

    // --- What the draw window asks ------------------------------------------
    bool isShown() const override;
    void showBall(const QImage &picture, int number) override;
    void showNumber(const QString &labelText, const QString &digits) override;
    bool startCounter(const QString &text, std::function<void()> stopped) override;
    QString counterText() const override;
    void setGaugeValue(const QString &value) override;
    void spinWheels() override;
    void setBanner(const QString &text) override;
    void refreshDrawnNumbers() override { MajTiragepanel(); }
    void repaintScreen() override { update(); }
    void openScreen(bool toCorner) override;
    void hideScreen() override;
    void lowerForBox() override;
    void raiseAfterBox() override;

    void MajTiragepanel();
    void Button1Click(); // the number page
    void Button2Click(); // the grid page

    // --- Its own menu ------------------------------------------------------
    void chooseMode(AudienceMode mode);
    void chooseStyle(DisplayStyle style, int decorated = 0);
    void drawNumberClick(); // "Tirer un numéro"
    void cellClick(int tag);
    void closeScreenClick(); // "Fermer cet écran"
    void helpClick();
    void bannerClick();
    // "Logos Partenaires" > "Ajouter une image / logo" (bingo "Ajouter un logo",
    // MnAjoutLogoClick): a logo on the screen of the display shown.
    void LogPartClick();
    PartnerLogoOverlay *partnerLogos() const { return m_logos.get(); }
    QAction *logoAddAction() const { return m_logoAdd; }
    QWidget *gridPanel() const { return PnlCont; }
    QLabel *strip() const { return LblNumTirePE; }
    // The banner of the number page (none in bingo) or of the grid page.
    QLabel *bannerLabel(bool numberPage) const { return numberPage ? PnlTextePE_B : PnlTextePE; }

    AudienceMode mode() const { return m_mode; }
    AudienceStyle style() const { return m_style; }
    AudienceGrid gridLayout() const { return m_grid; }
    // The grid panel's own colour: the draw window's segment colour.
    QColor gridPanelColour() const;
    // Number page [0] and number panel [1].
    SegmentGauge *gauge(int i) const { return m_gauges[std::size_t(i & 1)]; }
    WheelPicker *wheel(int i) const { return m_wheels[std::size_t(i & 1)]; }
    AudienceBall *ball(int i) const { return m_balls[std::size_t(i & 1)]; }
    CounterLabel *label(int i) const { return m_labels[std::size_t(i & 1)]; }
    QWidget *numberPage() const { return TabSheet1; }
    QWidget *numberPanel() const { return PnlGaucheNb; }
    int layoutPasses() const { return m_layoutPasses; }
    bool onNumberPage() const;
    QColor cellColour(int number) const;
    QString stripText() const;
    QString gaugeText() const;
    QString labelText() const;
    int wheelIndex(int wheel) const;
    QAction *modeAction(AudienceMode mode) const { return m_modeActions[int(mode)]; }
    QAction *drawAction() const { return m_drawAction; }
    const QList<QAction *> &styleItems() const { return mis; }
    QAction *styleAction(DisplayStyle style) const { return m_styleActions[int(style)]; }

    // Placement: saved under the profile's sub-key, restored at each show.
    void savePlacement();
    void restorePlacement();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void captions();
    void applyTheme();
    void applyStyle(bool store);
    void applyMode(bool chosen);
    void layoutGrid();
    void fitStrip();
    void layoutDisplays();
    void relayout();
    void layoutHalves();
    void setStaysOnTop(bool on);
    void followDrawWindow();
    QString stored(const char *lottoName) const;
    QString latestText() const;
    QList<QRect> screenRects() const;

    const SecondScreenProfile &m_profile;
    QPointer<DrawWindow> m_draw;
    AudienceMode m_mode = AudienceMode::Associated;
    AudienceStyle m_style;
    AudienceGrid m_grid;
    StepQueue m_steps;
    StepQueue m_layoutSteps; // the layout passes of a show
    int m_layoutPasses = 0;
    int m_boxDepth = 0;
    bool m_flagsToldNatively = false;     // stay-on-top changed on the shown window
    QList<QPointer<QWidget>> m_boxesOpen; // boxes and pop-ups shown over it
    bool m_firstShowDone = false;
    std::function<void()> m_counterStopped; // the draw window's end of the reveal

    QStackedWidget *m_pages = nullptr;
    QWidget *TabSheet1 = nullptr; // page of the number alone
    QWidget *TabSheet2 = nullptr; // page of the number beside the grid
    QLabel *PnlTextePE_B = nullptr, *PnlTextePE = nullptr;
    QWidget *PnlGaucheNb = nullptr, *PnlCont = nullptr, *PnlGlob = nullptr;
    QSplitter *m_splitter = nullptr;
    QLabel *LblNumTirePE = nullptr;
    QString m_strip; // every drawn number; the label shows those that fit
    // Number page [0] and left panel [1].
    std::array<CounterLabel *, 2> m_labels{};
    std::array<AudienceBall *, 2> m_balls{};
    std::array<SegmentGauge *, 2> m_gauges{};
    std::array<WheelPicker *, 2> m_wheels{};
    QList<QLabel *> m_cells;
    QFont m_cellFont{QStringLiteral("Tahoma"), 14, QFont::Bold}; // before it fits the cells
    QList<AudienceCell> m_cellInfo;

    QMenu *m_displayMenu = nullptr, *m_screensMenu = nullptr, *m_numbersMenu = nullptr;
    QMenu *m_decoratedMenu = nullptr, *m_quitMenu = nullptr;
    std::array<QAction *, 3> m_modeActions{};
    std::array<QAction *, 5> m_styleActions{}; // by DisplayStyle
    QList<QAction *> mis;                      // "Style 1" to "Style 21"
    QAction *m_closeAction = nullptr, *m_drawAction = nullptr, *m_helpAction = nullptr;
    QAction *m_quitClose = nullptr;
    QMenu *m_logoMenu = nullptr;
    QAction *m_logoAdd = nullptr;
    std::unique_ptr<PartnerLogoOverlay> m_logos;
    void showLogos();
};

// The audience screen's ball: as large as its place allows, painted afresh
// at that size when the picture file is smaller.
class AudienceBall : public QWidget {
public:
    explicit AudienceBall(QWidget *parent = nullptr) : QWidget(parent) {}
    // `number`: 1 to 90, -1 the blank ball, anything else a picture only.
    void setBall(const QImage &picture, int number);
    const QImage &picture() const { return m_picture; }
    // What is painted at the current size.
    QImage shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    int m_number = 0;
    mutable QImage m_painted; // the ball at the last size
};

class TZTestBis : public SecondScreenWindow {
public:
    explicit TZTestBis(QWidget *parent = nullptr) : SecondScreenWindow(GameKind::Lotto, parent) {}
};

class TAAEZBis : public SecondScreenWindow {
public:
    explicit TAAEZBis(QWidget *parent = nullptr) : SecondScreenWindow(GameKind::Bingo, parent) {}
};

} // namespace draw
