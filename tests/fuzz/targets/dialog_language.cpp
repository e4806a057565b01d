// A dialog-language file: whatever it holds, no dialog gets a blank title or button.
#include "fuzz_support.h"

#include "shell/dialog_language.h"

// The input becomes 1036.lng in the work folder and is loaded; a title or caption may be blank
// only where the built-in one for that dialog type or button is blank too.
int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzing::putFile(QStringLiteral("1036.lng"), bytes);
    DialogLanguage &language = DialogLanguage::instance();
    language.setFolder(fuzzing::workDir() + u'/');
    language.load(QStringLiteral("1036"));
    for (int t = 0; t < kDialogTypeCount; ++t)
        FUZZ_CHECK(!language.title(TMsgDlgType(t)).trimmed().isEmpty()
                   || DialogLanguage::builtInTitle(TMsgDlgType(t)).trimmed().isEmpty());
    for (int b = 0; b < kButtonKindCount; ++b)
        FUZZ_CHECK(!language.caption(TMsgDlgBtn(b)).trimmed().isEmpty()
                   || DialogLanguage::builtInCaption(TMsgDlgBtn(b)).trimmed().isEmpty());
    // Returns the shared instance to built-in texts before the next input.
    language.useBuiltIn();
    return 0;
}
