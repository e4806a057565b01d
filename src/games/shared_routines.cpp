/*
 * Small helpers for typed names that become file names: replacing forbidden characters,
 * left-padding with zeros, and checking that a name stays directly inside its folder.
 */
#include "games/shared_routines.h"

QString TraiteNomFic(const QString &nomFic)
{
    // The array's terminating NUL is skipped by the f != 0 test below.
    static constexpr char16_t kForbidden[] = u"/\\:*?\"<>[]|";
    QString out = nomFic;
    for (QChar &c : out)
        for (char16_t f : kForbidden)
            if (f != 0 && c.unicode() == f)
                c = u'-';
    return out;
}

QString AddLeadingZeros(const QString &Source, int Len)
{
    return Source.rightJustified(Len, u'0', false);
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() == 0)
            return false;
    return true;
}
