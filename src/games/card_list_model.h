#pragma once

#include "games/card_record.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The rows of the card viewer: one per card record of a game (the header
// excluded), eleven text cells each, read-only.
class CardListModel : public QAbstractTableModel {
public:
    enum Column {
        NbCarte,
        TypeJeu,
        Edite,
        Nom,
        Prenom,
        Adr1,
        Adr2,
        Cp,
        Ville,
        Tel,
        ColNmFic,
        ColumnCount
    };
    using Row = std::array<QString, ColumnCount>;

    // Damaged: cut short (damage() says why, the file named); no row shown.
    enum class Load { Loaded, Missing, Unreadable, Damaged };

    explicit CardListModel(QObject *parent = nullptr);

    static QString header(int column);
    // The width of a column in pixels; 0 for the grid's default.
    static int width(int column);
    // "Disponible", "Editée", "En Jeu" for exactly "D", "E", "J"; else empty.
    static QString stateText(const QString &EtatCarte);
    static Row row(const TCarte &card, const QString &TypeTirage, const QString &NomFichier);

    // Replaces the rows with the cards of the game file at `path`, records 1
    // to the end in record order. A missing or unreadable file leaves no row.
    Load load(const QString &path, const QString &TypeTirage, const QString &NomFichier);
    const QString &damage() const { return m_damage; }
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const Row &rowAt(int r) const { return m_rows.at(r); }

private:
    QList<Row> m_rows;
    QString m_damage;
};
