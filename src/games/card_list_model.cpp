/*
 * Fills a read-only table model from a game file. load opens the file, reads every record only
 * when the file is whole, and turns each record after the first into a Row of eleven texts through
 * row() and stateText(). The static header and width lookups read one column table indexed by the
 * Column enum, so the table's order must match the enum. Views get display text only, and the
 * vertical header numbers the rows from 1.
 */
#include "games/card_list_model.h"

#include "games/game_file.h"
#include "games/shared_routines.h"

#include <QFileInfo>

namespace {

struct ColumnInfo {
    const char16_t *header;
    int width;
};

// A width of 0 makes the view keep its default width for that column.
constexpr ColumnInfo kColumns[CardListModel::ColumnCount] = {
    {u"N° carte", 60}, {u"Type Jeu", 60}, {u"Etat", 0},          {u"Nom Joueur", 120},
    {u"Prénom", 120},  {u"Adr1", 120},    {u"Adr2", 120},        {u"Cp", 60},
    {u"Ville", 120},   {u"Tèl.", 120},    {u"Nom Fichier", 140},
};

} // namespace

CardListModel::CardListModel(QObject *parent) : QAbstractTableModel(parent) {}

QString CardListModel::header(int column)
{
    if (column < 0 || column >= ColumnCount)
        return {};
    return QString::fromUtf16(kColumns[column].header);
}

int CardListModel::width(int column)
{
    if (column < 0 || column >= ColumnCount)
        return 0;
    return kColumns[column].width;
}

QString CardListModel::stateText(const QString &EtatCarte)
{
    if (EtatCarte == u"D")
        return QStringLiteral("Disponible");
    if (EtatCarte == u"E")
        return QStringLiteral("Editée");
    if (EtatCarte == u"J")
        return QStringLiteral("En Jeu");
    return {};
}

CardListModel::Row CardListModel::row(const TCarte &card, const QString &TypeTirage,
                                      const QString &NomFichier)
{
    // The card number is padded to five characters. The texts follow the Column enum's order, so
    // each position must stay in step with it.
    return {AddLeadingZeros(card.text(TCarte::Num), 5),
            TypeTirage,
            stateText(card.text(TCarte::EtatCarte)),
            card.text(TCarte::Nom),
            card.text(TCarte::Prenom),
            card.text(TCarte::Adres1),
            card.text(TCarte::Adres2),
            card.text(TCarte::CP),
            card.text(TCarte::Ville),
            card.text(TCarte::Tel),
            NomFichier};
}

CardListModel::Load CardListModel::load(const QString &path, const QString &TypeTirage,
                                        const QString &NomFichier)
{
    // The clearing, reading and refilling all happen inside one reset, so attached views never see
    // a half-filled list.
    beginResetModel();
    m_rows.clear();
    m_damage.clear();
    Load result = Load::Loaded;
    // An empty path or a path that is not a regular file gives Missing without opening a GameFile.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        result = Load::Missing;
    } else {
        GameFile file(path);
        std::optional<QList<TCarte>> records;
        if (file.open(GameFile::Mode::Read)) {
            // Records are read only from a whole file. A file cut short stores its reason in
            // m_damage and gives Damaged. Any other open or read failure leaves records empty and
            // gives Unreadable.
            if (file.isWhole())
                records = file.readAll();
            else if (file.error() == GameFile::Error::CutShort)
                m_damage = file.errorString(); // the cards past the cut would be missing unsaid
        }
        if (!m_damage.isEmpty()) {
            result = Load::Damaged;
        } else if (!records) {
            result = Load::Unreadable;
        } else {
            // Record 0 is the header, so the rows start at record 1. A file holding only the
            // header gives no row.
            m_rows.reserve(records->size() - 1);
            for (qsizetype i = 1; i < records->size(); ++i)
                m_rows.append(row(records->at(i), TypeTirage, NomFichier));
        }
    }
    endResetModel();
    return result;
}

void CardListModel::clear()
{
    beginResetModel();
    // Only the rows are dropped; damage() keeps the reason from the last load.
    m_rows.clear();
    endResetModel();
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CardListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size()
        || index.column() >= ColumnCount)
        return {};
    return m_rows.at(index.row())[size_t(index.column())];
}

QVariant CardListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return header(section);
    // The vertical header shows 1-based row numbers.
    return section + 1;
}

Qt::ItemFlags CardListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
