#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A side bar of sections, one open at a time. Each section's content is
// built by its factory the first time the section opens and kept afterwards.
// A label sits centred at the bottom of the bar.
class FrameBar : public QWidget {
public:
    using FrameFactory = std::function<QWidget *()>;
    static constexpr int kTitleHeight = 42;

    explicit FrameBar(QWidget *parent = nullptr);

    int addItem(const QString &caption, FrameFactory factory);
    int count() const { return int(m_items.size()); }
    void setItemCaption(int index, const QString &caption);
    QString itemCaption(int index) const;

    // Opens a section (building its content first when needed); the bar has
    // no animation, so `animated` changes nothing but is kept for callers.
    void openItem(int index, bool animated = false);
    int openIndex() const { return m_open; }
    // The content of a section, nullptr until it was first opened.
    QWidget *frame(int index) const;

    QLabel *bottomLabel() const { return m_label; }
    // Centres the bottom label.
    void centreLabel();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item {
        QToolButton *header;
        QWidget *holder;
        FrameFactory factory;
        QWidget *frame = nullptr;
    };
    QList<Item> m_items;
    QVBoxLayout *m_layout;
    QWidget *m_labelStrip;
    QLabel *m_label;
    int m_open = -1;
};
