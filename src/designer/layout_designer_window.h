#pragma once

#include "designer/edited_model.h"
#include "designer/element_frame.h"
#include "printing/model_renderer.h"
#include "printing/print_engine.h"

#include <QDialog>

#include <functional>
#include <memory>

class PreviewPane;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The layout designer: the user's models of one game kind, one tab per
// element of the chosen model and a live preview of its page. The model and
// its rules live in EditedModel and model_files.h; this class wires them to
// the widgets.
class TFrmPresntCart : public QDialog, public ElementHost {
public:
    explicit TFrmPresntCart(QWidget *parent = nullptr);
    ~TFrmPresntCart() override;

    // ElementHost.
    EditedModel &editedModel() override { return m_edit; }
    void EnvoiInfosImpression() override;

    // Redraws the preview at once.
    void LancementImpressionL();
    int redrawCount() const { return m_redraws; }
    PageDocument &previewDocument() { return m_engine.PrintPreview(); }
    PictureCache &pictureCache() { return m_pictures; }
    bool markersOn() const { return m_markers; }

    // Sets the window up as on opening: "Lotos", markers off, first model.
    void Lancement_Reinit_Show();
    void MajCaptionNv();

    // Adds the tab of a card ('C') or a picture ('I'): mode "Autom" shows
    // the element of `slot` as read; any other mode ("Init", "Utils") makes
    // a new element with its defaults in the next free slot. nullptr when
    // the element can't be added.
    QWidget *AddTabsheetInitUtils(QChar kind, const QString &mode, int slot = 0);
    void SuppressEltTableau(int slot) { m_edit.SuppressEltTableau(slot); }
    // Ticks the marker box without running its handler.
    void SetCheckedState(bool checked);

    // Handlers.
    void RbtLotosClick();
    void RbtBingosClick();
    void CbxChoixModele_vxChange();
    void BtnValiderClick(); // "Actualiser"
    void BtnAjoutModeleClick();
    void BtnEnrgSltClick();
    void BtnEnregSousClick();
    void BtnSupprModeleClick();
    void BtnAjoutCarteClick();
    void BtnAjoutImageClick();
    void BtnSupprimerCarteClick();
    void RepCartesChkClick();
    void BtnPageMoinsClick();
    void BtnPagePlusClick();
    void BtnImpressTestClick();

    // Shows a dialog of the designer modally; tests answer it in place.
    std::function<int(QDialog &)> runDialog;
    // Asks for the printer and the pages; false when the user cancelled.
    std::function<bool(QPrinter &, int &fromPage, int &toPage)> askPrinter;

    QString MSG_NO_CRD_VISIBLE, MSG_ENRG_MDF, MSG_ENRG_MDF_2, MSG_ENRG_MDF_3, TXT_PREP_PAGE;

    QGroupBox *GbxModeles = nullptr;
    QRadioButton *RbtLotos = nullptr;
    QRadioButton *RbtBingos = nullptr;
    QComboBox *CbxChoixModele = nullptr;
    QPushButton *BtnAjoutModele = nullptr;
    QPushButton *BtnBigCreationMdl = nullptr;
    QPushButton *BtnEnrgSlt = nullptr;
    QPushButton *BtnEnregSous = nullptr;
    QPushButton *BtnSupprModele = nullptr;
    QPushButton *BtnAjoutCarte = nullptr;
    QPushButton *BtnAjoutImage = nullptr;
    QPushButton *BtnSupprimerCarte = nullptr;
    QPushButton *BtnValider = nullptr;
    QCheckBox *RepCartesChk = nullptr;
    QPushButton *BtnPageMoins = nullptr;
    QPushButton *BtnPagePlus = nullptr;
    QPushButton *BtnImpressTest = nullptr;
    QPushButton *BtnImpressSCD = nullptr;
    QPushButton *BtnQuitter = nullptr;
    QTabWidget *PgCtrlElements = nullptr;
    PreviewPane *Preview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Answer { Yes, No, Cancel };
    Answer askSaveChanges();
    bool saveInto(const QString &name);
    bool loadModel(const QString &name);
    void removeAllTabs();
    void fillModelList(ModelKind kind);
    void selectEntry(const QString &name);
    void setEditingVisible(bool on);
    void chooseKind(ModelKind kind);
    void chooseModel(const QString &name, bool ask);
    void newModel(bool emptyList, bool unchangedGivesCurrent);
    bool FormCloseQuery();
    bool hasModels() const;
    QString chosenName() const;

    EditedModel m_edit;
    PrintEngine m_engine;
    PictureCache m_pictures;
    bool m_markers = false;
    bool m_redrawPending = false;
    int m_redraws = 0;
    bool m_filling = false;
    bool m_shown = false;
    bool m_closing = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
