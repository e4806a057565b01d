#include "games/game_creation.h"

#include "games/card_generator.h"
#include "games/card_line.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kAvailable = cardStateText(CardState::Available);
}

CreationSettings CreationSettings::forKind(GameKind kind)
{
    CreationSettings s;
    s.kind = kind;
    s.date = QDate::currentDate();
    s.mark = sharedValues().STR_VERSION_PRG;
    s.englishCapacity = sharedValues().Langue == QLatin1String("Eng");
    return s;
}

GameCreator::GameCreator(RandomSource &random, CreationSettings settings)
    : m_generator(std::make_unique<CardGenerator>(random)), m_settings(std::move(settings))
{
    if (m_settings.date.isNull())
        m_settings.date = QDate::currentDate();
    if (m_settings.mark.isEmpty())
        m_settings.mark = sharedValues().STR_VERSION_PRG;
    if (m_settings.kind == GameKind::Bingo)
        m_settings.sheets = 0;
    m_dateText = m_settings.date.toString(u"dd/MM/yyyy");
}

GameCreator::~GameCreator() = default;

int GameCreator::recordCount() const
{
    return 1 + m_settings.cards + 6 * m_settings.sheets;
}

TCarte GameCreator::baseRecord(int Place) const
{
    TCarte r;
    r.setText(TCarte::Num, QString::number(Place));
    r.setText(TCarte::EtatCarte, kAvailable);
    r.setText(TCarte::Coupon, gamekind::NewCoupon);
    r.setText(TCarte::DispA, m_settings.mark);
    r.setText(TCarte::Edit, m_dateText);
    return r;
}

TCarte GameCreator::GenerePersonneAlea(int Place)
{
    TCarte r = baseRecord(Place);
    r.setText(TCarte::LgnCarte, m_generator->LignLo(Place));
    if (Place == 0) {
        const int capacity = m_settings.englishCapacity ? m_settings.cards
                                                        : m_settings.sheets * 6 + m_settings.cards;
        r.setText(TCarte::Ville, QString::number(capacity));
        r.setText(TCarte::Tel, gamekind::Automatic);
    }
    return r;
}

TCarte GameCreator::GenerePersonneAleaBB(int Place)
{
    TCarte r = baseRecord(Place);
    r.setText(TCarte::LgnCarte, m_generator->LignLoBB(Place));
    r.setText(TCarte::DispC, gamekind::Bingo);
    if (Place == 0) {
        r.setText(TCarte::Ville, QString::number(m_settings.cards));
        r.setText(TCarte::Tel, gamekind::Automatic);
    }
    return r;
}

std::array<TCarte, 6> GameCreator::sheetRecords(int firstRecord, int group)
{
    m_generator->CreaPlch();
    const QString groupText = AddLeadingZeros(QString::number(group), 3);
    std::array<TCarte, 6> out;
    for (int i = 0; i < 6; ++i) {
        TCarte &r = out[i];
        const int n = firstRecord + i;
        r.setText(TCarte::Num, QString::number(n));
        r.setText(TCarte::LgnCarte, cardline::build(n, m_generator->RangeSortis()[i]));
        r.setText(TCarte::EtatCarte, kAvailable);
        r.setText(TCarte::Coupon, gamekind::NewCoupon);
        r.setText(TCarte::DispC, groupText);
    }
    return out;
}

QByteArray GameCreator::build(const CreationProgress &progress)
{
    QByteArray file;
    file.reserve(qsizetype(recordCount()) * TCarte::Size);
    const bool bingo = m_settings.kind == GameKind::Bingo;
    for (int n = 0; n <= m_settings.cards; ++n) {
        file.append((bingo ? GenerePersonneAleaBB(n) : GenerePersonneAlea(n)).bytes());
        if (progress && n > 0)
            progress(CreationPhase::Cards, n, m_settings.cards);
    }
    for (int s = 1; s <= m_settings.sheets; ++s) {
        const int first = static_cast<int>(file.size() / TCarte::Size);
        for (const TCarte &r : sheetRecords(first, s))
            file.append(r.bytes());
        if (progress)
            progress(CreationPhase::Sheets, s, m_settings.sheets);
    }
    return file;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // The temporary file must sit beside the target so that the final rename
    // is atomic; never fall back to writing the target directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

CreationOutcome createAutomaticGame(const QString &path, const CreationSettings &settings,
                                    RandomSource &random, const CreationProgress &progress)
{
    CreationOutcome out;
    QByteArray bytes;
    try {
        GameCreator creator(random, settings);
        bytes = creator.build(progress);
    } catch (const GenerationStuck &e) {
        out.error = QString::fromLatin1(e.what());
        return out;
    }
    if (progress)
        progress(CreationPhase::Writing, 1, 1);
    if (QFileInfo::exists(path)) {
        out.error = QStringLiteral("the file exists already");
        return out;
    }
    out.ok = writeWholeFile(path, bytes, &out.error);
    return out;
}

NameCheckResult checkNewGameName(const QString &typed, const QString &folder)
{
    NameCheckResult r;
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        r.check = NameCheck::EmptyName;
        return r;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.check = NameCheck::NoGamesFolder;
        return r;
    }
    r.path = folder + u'/' + TraiteNomFic(name) + QStringLiteral(".dat");
    if (QFileInfo::exists(r.path))
        r.check = NameCheck::NameTaken;
    return r;
}
