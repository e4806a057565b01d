/*
 * Keeps the designer's LayoutModel together with an ordered list of occupied slots and the card
 * and picture counters. adopt rebuilds that list from a model read from its file. addElement and
 * removeLastElement keep the list and counters in step, and slots are emptied through
 * SuppressEltTableau. RecupMemoireOuvAvtAprEnrgt turns the fields into one string, which the
 * header's snapshot comparison uses to tell whether the model changed.
 */
#include "designer/edited_model.h"

using namespace pres;

QString EditedModel::RecupMemoireOuvAvtAprEnrgt() const
{
    QString out;
    out.reserve(kSlotCount * 200);
    // Slot 0 is skipped; slots from 1 up to kSlotCount - 1 are joined in order.
    for (int slot = 1; slot < kSlotCount; ++slot)
        for (int f = CarteOuImageVisibleYN; f <= CartModeEcoImprYN; ++f) {
            const Field field = Field(f);
            // Numbers as the editor holds them, whatever leading zeros the
            // file had.
            out += isNumber(field) ? QString::number(model.number(slot, field))
                                   : model.text(slot, field);
        }
    return out;
}

void EditedModel::SuppressEltTableau(int slot)
{
    model.clearSlot(slot);
}

void EditedModel::addElement(int slot, QChar kind)
{
    m_elements.append({slot, kind});
    if (kind == u'C')
        ++m_cards;
    else
        ++m_pictures;
}

int EditedModel::nextSlot() const
{
    // Elements take slots in order, so when the last element is in slot 4 the next new one takes
    // slot 5; reaching kSlotCount gives 0, meaning no slot is free.
    const int next = elementCount() + 1;
    return next < kSlotCount ? next : 0;
}

bool EditedModel::removeLastElement()
{
    // An empty list also returns false; when one element is left, it stays.
    if (m_elements.size() <= 1)
        return false;
    const Element last = m_elements.takeLast();
    SuppressEltTableau(last.slot);
    if (last.kind == u'C')
        --m_cards;
    else
        --m_pictures;
    return true;
}

void EditedModel::removeAllElements()
{
    for (int slot = 1; slot < kSlotCount; ++slot)
        SuppressEltTableau(slot);
    m_elements.clear();
    m_cards = m_pictures = 0;
}

void EditedModel::adopt(const LayoutModel &read)
{
    // Cleared first, so that the counters rebuilt below start from zero and are not added to the
    // old ones.
    m_elements.clear();
    m_cards = m_pictures = 0;
    model = read;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        // Only slots flagged valid for printing count as elements; their kind comes from
        // CarteOuImageCI, and any code other than "C" or "I" is ignored.
        if (!model.flag(slot, ValidePourImpressYN))
            continue;
        const QString what = model.text(slot, CarteOuImageCI);
        if (what == QLatin1String("C"))
            addElement(slot, u'C');
        else if (what == QLatin1String("I"))
            addElement(slot, u'I');
    }
}
