#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What the start-up of the main window asks of the window itself. Each call
// has a do-nothing default, so that the steps run without any window.
class InitialisationView {
public:
    enum class WinnerEffect { FullCard, OtherGrids, Sound, ResultsPreview };

    virtual ~InitialisationView() = default;

    virtual void openGameListItem(bool /*animated*/) {}
    virtual void fillSkinSelectors(const QStringList & /*names*/) {}
    virtual void selectSkin(int /*index*/) {}
    virtual void showLanguageItems(bool /*french*/) {}
    // Show the option state; the stored setting is written by the caller.
    // No barcode value: both choices unticked.
    virtual void showBarcodes(std::optional<bool> /*active*/) {}
    virtual void showWinnerEffect(WinnerEffect, bool /*ticked*/) {}
    virtual void rebuildRecentGames() {}
    // Fills the (hidden) choice of dialog languages from the "Lang" folder.
    virtual void listDialogLanguages() {}
    virtual void formResize() {}
    virtual void setCaptions() {}
    virtual void refreshGameLists() {}
    virtual void showIconSet(int /*set*/) {}
    virtual void showWebLabel(const QString &) {}
    virtual void showTitle(const QString &) {}
    // Takes the fixed height of the link labels and lays out the block of
    // numbered panels.
    virtual void finishLayout() {}
    virtual QSize screenSize() const { return {1920, 1080}; }
};

// The initialisation of the main window (`Initialisations`): first-run
// defaults, process formats, shared values, data folders, databases, built-in
// files and the options, in their fixed order.
//
// A step that fails is reported in a box that names it, and the steps that do
// not need what failed still run: a data folder that can't be created skips
// only the steps that write into the data folder, so the window never opens
// half set up while looking normal.
class MainInitialisation {
public:
    explicit MainInitialisation(InitialisationView &view) : m_view(view) {}

    void run();

    // False when a data folder could not be created at this start.
    bool dataFoldersReady() const { return m_foldersReady; }
    // The steps that failed, by name, in order.
    const QStringList &failedSteps() const { return m_failed; }

    // The process-wide flag of the steps that run once per process.
    static bool firstCallDone();
    static void resetFirstCall(); // tests

    // The process-wide formats: decimal "," and dates "dd/mm/yyyy", whatever
    // the machine's locale.
    static void applyProcessFormats();

    // Box text of a failed step.
    static QString failureText(const QString &step);

private:
    template <typename F> void step(const QString &name, F &&body);
    void fail(const QString &step, const QString &message = {});

    void firstCall();
    void sharedConstants();
    void barcodes();
    void winnerEffects();
    void olderEditions();
    void dialogLanguage();
    void firstRunSizes();
    void gridFontSizes();
    void dataFolders();
    void databases();
    void folderSettings();
    void consistencyNotices();
    void sampleGame();
    void currentGame();
    void presentationOptions();
    void iconSet();
    void layoutModels();

    InitialisationView &m_view;
    bool m_foldersReady = true;
    QStringList m_failed;
};
