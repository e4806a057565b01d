#pragma once

#include "games/quantity_field.h"
#include "models/poster_file.h"
#include "shell/caption_routine.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class PageCanvas;
class PageDocument;
class PreviewPane;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TMainForm;

// The poster designer: a list page that creates, opens and deletes posters,
// and a design page that edits one poster's bands with a live preview, saves
// it and prints it small (four a page) or large (A4).
class TFrmCraff : public QDialog {
public:
    explicit TFrmCraff(QWidget *parent = nullptr);
    ~TFrmCraff() override;

    // Asks before a design page is left unsaved (close box, Escape).
    void reject() override;

    // List page.
    void ZBtnCreaAffClick();
    void ZbtnModifClick(); // also "Imprimer"
    void ZbtnClick();      // delete
    void RemplirListe();   // fills the poster list

    // The poster file of a name: created empty, written from `ValSl`, read
    // into `ValSlO`. The first two report what went wrong themselves.
    poster::PosterIo CreateTblTbl(const QString &name);
    bool FinalisationBdd(const QString &name);
    poster::PosterIo ModifVerTxt(const QString &name, QString *error = nullptr);

    // Design page.
    void SlVersEdit(); // controls -> ValSl
    void EditVersSl(); // ValSlO -> controls
    void MajPreviewFrm();
    void MajPreviewFrmGrd();
    void RafraichirApercu(); // redraws the poster of the chosen size
    void RazSaisiesClick();  // "Remise à zéro des saisies"
    void Edit1KeyUp(int key);
    void EnvoiImpressionClick(); // "Envoi impression et quitter"
    void EnregistrerQuitterClick();
    void TailleClick(); // the poster size choice

    bool designPageShown() const;
    bool largePoster() const;
    const QStringList &ValSl() const { return m_ValSl; }
    const QStringList &ValSlO() const { return m_ValSlO; }
    PageDocument &previewDocument() { return *m_previewDoc; }

    // Shows a prepared print window; modal by default. Tests put their own.
    std::function<void(TMainForm &)> showPrintWindow;

    QTabWidget *PageControl = nullptr;
    QWidget *sTabSheet1 = nullptr; // create a poster or choose one to change or print
    QWidget *sTabSheet2 = nullptr; // the poster's texts, preview and printing
    QLineEdit *ZEdtNomFich = nullptr;
    QPushButton *ZBtnCreaAff = nullptr, *ZbtnModif = nullptr, *Zbtn = nullptr,
                *BtnImpress = nullptr;
    QComboBox *ComboBox1 = nullptr; // the stored poster to change or print

    QLineEdit *ZLH1 = nullptr; // "Lignes du haut:" first line
    QLineEdit *ZLH2 = nullptr; // "Lignes du haut:" second line
    QLineEdit *ZLT1 = nullptr; // "Lignes de titres" first line
    QLineEdit *ZLT2 = nullptr; // "Lignes de titres" second line
    QList<QLineEdit *> ZLM;    // ZLM1 to ZLM8
    QLineEdit *ZTD1 = nullptr; // "Texte diagonale:" first line
    QLineEdit *ZTD2 = nullptr; // "Texte diagonale:" second line
    QLineEdit *ZLB1 = nullptr; // "Ligne du bas:" first line
    QLineEdit *ZLB2 = nullptr; // "Ligne du bas:" second line, small posters only
    QComboBox *ZLHCBXCL = nullptr, *ZLTCBXCL = nullptr, *ZLMCBXCL = nullptr, *ZTDCBXCL = nullptr,
              *ZLBCBXCL = nullptr;
    QComboBox *ZLHCBXFT = nullptr, *ZLTCBXFT = nullptr, *ZLMCBXFT = nullptr, *ZTDCBXFT = nullptr,
              *ZLBCBXFT = nullptr;
    QRadioButton *RbPetites = nullptr, *RbGrandes = nullptr;
    QLineEdit *Edit1 = nullptr; // "Quantité à imprimer:"
    QPushButton *BtnEnvoi = nullptr, *BtnEnregistrer = nullptr, *BtnRaz = nullptr,
                *BtnApercu = nullptr, *BtnAide = nullptr;
    PreviewPane *PrintPreview1 = nullptr; // preview of the poster

    // A group of radio buttons that stores the value of the selected one.
    struct RadioGroup {
        int slot;
        QButtonGroup *group;
        QList<QPair<QRadioButton *, QString>> buttons;
    };
    const QList<RadioGroup> &radioGroups() const { return m_radios; }
    RadioGroup *radioGroup(int slot);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildListPage();
    void buildDesignPage();
    void MajCaption();
    void FormShow();
    QString listedText() const;
    void showDesignPage();
    void setSmallOnlyVisible(bool on);
    bool quantityRefused();
    // Tells what is wrong with the quantity and marks the field; false when
    // nothing is.
    bool reportQuantity(QuantityCheck check);
    void redrawPreview(int width, int height, int zoom,
                       const std::function<void(PageCanvas &)> &draw);
    void setQuantityColour(const QColor &c);
    void openPoster(const QString &entry);

    QStringList m_ValSl, m_ValSlO;
    bool m_PassageAff = false;
    // The quantity changed since its last check: keys that change nothing
    // (Ctrl, End...) don't check it again.
    bool m_quantityEdited = false;
    bool m_shown = false;
    bool m_loading = false;
    PageDocument *m_previewDoc;
    QList<QPair<int, QLineEdit *>> m_texts;
    QList<QPair<int, QComboBox *>> m_colours, m_fonts;
    QList<RadioGroup> m_radios;
    QList<QWidget *> m_smallOnly;
    CaptionRoutine m_captions;
    QLabel *LblTitre = nullptr, *LblInfo = nullptr, *LblQuantite = nullptr;
    QGroupBox *GbxCrea = nullptr, *GbxModif = nullptr;
};
