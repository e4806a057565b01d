#include "printing/ean13.h"

#include "printing/page_document.h"

#include <zint.h>

#include <memory>

std::optional<Ean13> encodeEan13(const QString &twelveDigits, QString *error)
{
    const QString digits = twelveDigits.trimmed();
    bool allDigits = digits.size() == 12;
    for (QChar c : digits)
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!allDigits) {
        if (error)
            *error = QStringLiteral("EAN-13: 12 chiffres attendus (%1)").arg(digits);
        return std::nullopt;
    }

    // A zint symbol is a large block the encoder clears on creation; a whole
    // game encodes thousands of codes, so each thread keeps one and clears it.
    thread_local std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(),
                                                                              ZBarcode_Delete);
    if (symbol)
        ZBarcode_Clear(symbol.get());
    if (!symbol) {
        if (error)
            *error = QStringLiteral("EAN-13: encoder unavailable");
        return std::nullopt;
    }
    symbol->symbology = BARCODE_EANX;
    const QByteArray data = digits.toLatin1();
    const int rc = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    if (rc >= ZINT_ERROR || symbol->rows < 1 || symbol->width != 95) {
        if (error)
            *error = QStringLiteral("EAN-13: %1").arg(QString::fromLatin1(symbol->errtxt));
        return std::nullopt;
    }

    Ean13 code;
    // The human-readable text holds the 13 digits (and nothing else for a
    // plain EAN-13).
    for (const unsigned char *t = symbol->text; *t; ++t)
        if (*t >= '0' && *t <= '9')
            code.digits.append(QLatin1Char(char(*t)));
    code.modules.reserve(95);
    const int row = symbol->rows - 1;
    for (int x = 0; x < 95; ++x) {
        const bool dark = (symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1;
        code.modules.append(dark ? QLatin1Char('1') : QLatin1Char('0'));
    }
    if (code.digits.size() != 13 || !code.digits.startsWith(digits)) {
        if (error)
            *error = QStringLiteral("EAN-13: unexpected encoder output");
        return std::nullopt;
    }
    return code;
}

void drawEan13(PageCanvas &canvas, const Ean13 &code, int left, int top, int m, int barHeight)
{
    const int bars = barHeight > 0 ? barHeight : Ean13Layout::kBarHeight * m;
    const int guardExtra = (Ean13Layout::kGuardHeight - Ean13Layout::kBarHeight) * m;
    const PenState pen = canvas.pen;
    const BrushState brush = canvas.brush;
    const FontState font = canvas.font;

    canvas.brush = BrushState{qRgb(0, 0, 0), false};
    const int barsLeft = left + Ean13Layout::kLeftMargin * m;
    auto isGuard = [](int x) { return x < 3 || (x >= 45 && x < 50) || x >= 92; };
    // Runs of dark modules of the same height make one bar each.
    for (int x = 0; x < 95;) {
        if (code.modules[x] != QLatin1Char('1')) {
            ++x;
            continue;
        }
        int end = x;
        while (end < 95 && code.modules[end] == QLatin1Char('1') && isGuard(end) == isGuard(x))
            ++end;
        const int h = isGuard(x) ? bars + guardExtra : bars;
        canvas.FillRect(barsLeft + x * m, top, barsLeft + end * m, top + h);
        x = end;
    }

    // Digits: the first in the left margin, then two groups of six, each
    // digit centred over its seven modules, below the data bars.
    canvas.font = FontState();
    canvas.font.name = QStringLiteral("Arial");
    canvas.font.size = qMax(1, int(6.5 * m * 72.0 / 2540.0 + 0.5));
    const int textTop = top + bars;
    const int textBottom = textTop + (Ean13Layout::kHeight - Ean13Layout::kBarHeight) * m;
    auto digitAt = [&](int l, int r, const QString &s) {
        canvas.TextRect(l, textTop, r, textBottom, s, Qt::AlignCenter, false);
    };
    if (code.digits.size() == 13) {
        digitAt(left, barsLeft, code.digits.left(1));
        for (int i = 0; i < 6; ++i) {
            const int l = barsLeft + (3 + 7 * i) * m;
            digitAt(l, l + 7 * m, code.digits.mid(1 + i, 1));
        }
        for (int i = 0; i < 6; ++i) {
            const int l = barsLeft + (50 + 7 * i) * m;
            digitAt(l, l + 7 * m, code.digits.mid(7 + i, 1));
        }
        // Quiet-zone mark: nothing may be printed right of the bars up to it.
        const int q = barsLeft + 95 * m;
        digitAt(q, q + Ean13Layout::kRightQuietZone * m, QStringLiteral(">"));
    }

    canvas.pen = pen;
    canvas.brush = brush;
    canvas.font = font;
}

bool drawEan13(PageCanvas &canvas, const QString &twelveDigits, int left, int top, int moduleWidth,
               QString *error)
{
    const std::optional<Ean13> code = encodeEan13(twelveDigits, error);
    if (!code)
        return false;
    drawEan13(canvas, *code, left, top, moduleWidth);
    return true;
}
