#pragma once

#include "models/layout_model.h"

#include <QList>
#include <QString>

// The model the designer edits: its 35 slots, the elements that occupy them,
// its name and kind, and the snapshot that tells whether it changed since it
// was loaded or saved. No window: the designer and the element frames share
// this one object.
class EditedModel {
public:
    struct Element {
        int slot = 0;
        QChar kind; // 'C' card, 'I' picture
    };

    LayoutModel model;
    // The model being edited; saved into by "save" and by "Yes" to the
    // modification question.
    QString NomAncienFichier;
    // "LT" or "BNG": the kind and folder of the model.
    QString STR_GLB_CHEM_LT_BNG = QStringLiteral("LT");
    // The snapshot taken at the last load or save.
    QString OuvFinEnrg;

    ModelKind kind() const
    {
        return STR_GLB_CHEM_LT_BNG == QLatin1String("BNG") ? ModelKind::Bingo : ModelKind::Lotto;
    }
    void setKind(ModelKind kind) { STR_GLB_CHEM_LT_BNG = modelKindCode(kind); }

    // The three counters: the highest slot in use, the cards and the pictures.
    int elementCount() const { return m_elements.isEmpty() ? 0 : m_elements.last().slot; }
    int cardCount() const { return m_cards; }
    int pictureCount() const { return m_pictures; }
    const QList<Element> &elements() const { return m_elements; }

    // The 75 fields from `CarteOuImageVisibleYN` to `CartModeEcoImprYN` of
    // slots 1 to 35, one after the other.
    QString RecupMemoireOuvAvtAprEnrgt() const;
    void takeSnapshot() { OuvFinEnrg = RecupMemoireOuvAvtAprEnrgt(); }
    bool modified() const { return RecupMemoireOuvAvtAprEnrgt() != OuvFinEnrg; }

    // Empties every field of the slot but its number.
    void SuppressEltTableau(int slot);

    // Records an element in `slot` (its values are written by its frame).
    void addElement(int slot, QChar kind);
    // The slot the next new element takes: one past the highest in use; 0
    // when all 35 are taken.
    int nextSlot() const;
    bool canAddCard() const { return m_cards < pres::kMaxCards && nextSlot() > 0; }
    bool canAddPicture() const { return m_pictures < pres::kMaxPictures && nextSlot() > 0; }
    // Removes the last element created and empties its slot; the last
    // remaining element is kept (false).
    bool removeLastElement();
    // Every element removed and every slot emptied.
    void removeAllElements();

    // Replaces the whole content by a model read from its file; the elements
    // are the slots marked as holding one.
    void adopt(const LayoutModel &read);

private:
    QList<Element> m_elements;
    int m_cards = 0;
    int m_pictures = 0;
};
