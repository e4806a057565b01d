/*
 * Holds the fixed tables that tell the draw window's caption routines which control shows which
 * text, one set for bingo and one for lotto, and hands them out as read-only spans. Each lookup
 * tests only for GameKind::Bingo, so every other kind gets the lotto table. The arrays have static
 * storage, so a returned span stays valid for the whole run, and a caller walks its entries in
 * array order. A number may sit on more than one entry, as 1040 does in the lotto caption table,
 * and then one text goes to each of those controls. Control names are design object names, so a
 * control renamed in the design needs its entry changed here too.
 */
#include "draw/draw_window_captions.h"

#include <iterator>

namespace draw {

namespace {

// clang-format off
const CaptionTarget kLottoCaptionTable[] = {
    {851, "Panel9"}, {852, "Label1"}, {853, "Label4"}, {854, "Label5"}, {855, "Label2"},
    {856, "Label13"}, {857, "Panel16"}, {858, "Label7"}, {859, "Label33"}, {860, "Panel17"},
    {861, "Label8"}, {862, "Panel18"}, {863, "Label9"}, {864, "Label16"}, {865, "Button5"},
    {866, "Button6"}, {867, "Button1"}, {868, "lblCodeBreaker"}, {869, "Label12"},
    {870, "Label14"}, {871, "Label3"}, {873, "Label11"}, {874, "Label10"}, {875, "Label6"},
    {876, "Label15"}, {877, "Button2"}, {878, "GroupBox1"}, {879, "GroupBox2"},
    {880, "sSpeedButton1"}, {881, "SpeedButton1"}, {882, "sSpeedButton3"},
    {883, "RadioButton1"}, {884, "RadioButton2"}, {885, "GroupBox3"}, {886, "RadioButton3"},
    {887, "RadioButton4"}, {888, "GroupBox5"}, {889, "GroupBox4"}, {890, "RadioButton5"},
    {891, "RadioButton6"}, {892, "GroupBox6"}, {893, "RadioButton7"}, {894, "RadioButton8"},
    {895, "Permanent"}, {896, "sButton"}, {897, "Panel6"}, {925, "Panel12"}, {926, "Button3"},
    {927, "Button4"}, {928, "Button7"}, {929, "Button13"}, {930, "Button14"},
    {931, "BntMultiEcran"}, {932, "sPanel2"}, {933, "JvLabel1"}, {934, "BtnLBMenu"},
    {935, "BtnButton8"}, {936, "lblCodeBreakerE"}, {937, "Button9"}, {938, "sGroupBox2"},
    {939, "Button11"}, {940, "Button10"}, {941, "sGroupBox1"}, {942, "sLabel1"},
    {943, "Intervalle"}, {944, "Button12"}, {945, "sSpeedButton2"}, {946, "ChkAffGrlNum"},
    {947, "Btn1"}, {1040, "PnlTextePE"}, {1040, "PnlTextePE_B"},
    {1041, "TxtNumTirNormal"}, {1042, "D1"}, {1043, "TxtNumTirDigits"}, {1044, "TxtAffBalls"},
    {1045, "PmLBNormal"}, {1046, "PmLBAnim"}, {1047, "PmPermAvecGrille"},
    {1048, "PmPermSansGrille"},
};

// Bingo counterpart of the lotto caption table, with its own range of numbers. Several design
// names (Button8, BtnMultiEcr, Btn11, JvBehaviorLabelGhx) appear only in this table, so the two
// tables cannot share entries.
const CaptionTarget kBingoCaptionTable[] = {
    {232, "Panel9"}, {233, "Label2"}, {234, "Label33"}, {235, "Label8"}, {236, "Label9"},
    {237, "Label16"}, {238, "Button5"}, {239, "Button6"}, {240, "Button1"},
    {241, "lblCodeBreaker"}, {242, "Label12"}, {243, "Label14"}, {244, "Label3"},
    {245, "Label11"}, {246, "Label10"}, {247, "Label6"}, {248, "Label15"}, {249, "Button2"},
    {250, "GroupBox1"}, {251, "GroupBox2"}, {252, "sSpeedButton1"}, {253, "SpeedButton1"},
    {254, "RadioButton1"}, {255, "RadioButton2"}, {256, "GroupBox3"}, {257, "RadioButton3"},
    {258, "RadioButton4"}, {259, "GroupBox5"}, {260, "GroupBox4"}, {261, "RadioButton5"},
    {262, "RadioButton6"}, {263, "GroupBox6"}, {264, "RadioButton7"}, {265, "RadioButton8"},
    {266, "Permanent"}, {267, "sButton"}, {268, "Panel6"}, {269, "Button3"}, {270, "Button4"},
    {271, "Button7"}, {272, "Button8"}, {273, "BtnMultiEcr"}, {274, "JvLabel1"},
    {275, "BtnLBMenu"}, {276, "BtnButton8"}, {277, "lblCodeBreakerE"}, {278, "Button9"},
    {279, "sGroupBox1"}, {280, "sLabel1"}, {281, "Intervalle"}, {282, "Button12"},
    {283, "sGroupBox2"}, {284, "Button11"}, {285, "Button10"}, {286, "sSpeedButton2"},
    {287, "ChkAffGrlNum"}, {288, "Btn11"}, {370, "JvBehaviorLabelGhx"}, {371, "PnlTextePE"},
    {372, "PmLBNormal"}, {373, "PmLBAnim"}, {374, "TxtNumTirNormal"}, {375, "D1"},
    {376, "TxtNumTirDigits"}, {377, "TxtAffBalls"}, {378, "PmPermAvecGrille"},
    {379, "PmPermSansGrille"},
};

// A number listed several times, such as 203, 217 or 218, writes one text to each of those
// controls. The two 208 entries carry hint = true, so they set the tool tips of Button4 and
// Button3 rather than their captions. kWindowTitleControl is not a control name; it marks the
// window title.
const CaptionTarget kLottoMessageTable[] = {
    {200, kWindowTitleControl}, {201, "JvLabel1"}, {202, "Label1"}, {203, "Label4"},
    {203, "Label13"}, {203, "Label8"}, {204, "Label5"}, {204, "Label7"}, {204, "Label9"},
    {205, "Label2"}, {206, "Label33"}, {207, "Button7"}, {208, "Button4", true},
    {208, "Button3", true}, {209, "Label16"}, {210, "Button5"}, {211, "Button6"},
    {212, "GroupBox5"}, {213, "GroupBox4"}, {214, "RadioButton5"}, {215, "RadioButton6"},
    {216, "GroupBox6"}, {217, "RadioButton7"}, {217, "RadioButton1"}, {217, "RadioButton3"},
    {218, "RadioButton8"}, {218, "RadioButton2"}, {218, "RadioButton4"}, {219, "GroupBox1"},
    {220, "GroupBox2"}, {221, "SpeedButton1"}, {222, "GroupBox3"}, {223, "Label11"},
    {224, "Label15"}, {225, "Button2"}, {227, "sSpeedButton2"},
};

// Bingo keeps only part of the lotto message numbers and adds 226 for Button1. Several labels that
// lotto fills from 202 to 206 get literal pairs in kBingoLiterals instead.
const CaptionTarget kBingoMessageTable[] = {
    {200, kWindowTitleControl}, {201, "JvLabel1"}, {207, "Button7"}, {208, "Button4", true},
    {208, "Button3", true}, {209, "Label16"}, {211, "Button6"}, {212, "GroupBox5"},
    {213, "GroupBox4"}, {214, "RadioButton5"}, {215, "RadioButton6"}, {216, "GroupBox6"},
    {217, "RadioButton7"}, {217, "RadioButton1"}, {217, "RadioButton3"}, {218, "RadioButton8"},
    {218, "RadioButton2"}, {218, "RadioButton4"}, {219, "GroupBox1"}, {220, "GroupBox2"},
    {221, "SpeedButton1"}, {222, "GroupBox3"}, {223, "Label11"}, {224, "Label15"},
    {225, "Button2"}, {226, "Button1"}, {227, "sSpeedButton2"},
};

// Each entry is a French then an English literal. Entries with hint set (imgECR, Image2, Image1)
// go to tool tips rather than captions.
const LiteralCaption kLottoLiterals[] = {
    {"lblCodeBreaker", u"XX", u"XX"},
    {"lblCodeBreakerE", u"XX", u"XX"},
    {"Button5", u"Voir", u"Show"},
    {"imgECR", u"Affichage en plein écran ...", u"Full screen view...", true},
    {"Image2", u"Lancer - Reprendre les tirages automatisés", u"Roll - Resume Automated Draws", true},
    {"Image1", u"Arrêter les tirages automatiques.", u"Stop automatic draws.", true},
};

// Bingo has its own literals for the card labels that its message table leaves out; the last four
// entries are the same as the lotto ones.
const LiteralCaption kBingoLiterals[] = {
    {"Label1", u">> Cartes", u">> Cards"},
    {"Label4", u"Ttes cartes", u"All cards"},
    {"Label2", u"> Modèle gagnant", u">Winning Model"},
    {"Label33", u"> Carte pleine", u">Full Card"},
    {"Label8", u"Bientôt pleine", u"Soon Full"},
    {"Label9", u"Pleine", u"Full"},
    {"Button5", u"Voir", u"Show"},
    {"imgECR", u"Affichage en plein écran ...", u"Full screen view...", true},
    {"Image2", u"Lancer - Reprendre les tirages automatisés", u"Roll - Resume Automated Draws", true},
    {"Image1", u"Arrêter les tirages automatiques.", u"Stop automatic draws.", true},
};

// The hints the caption routine sets after its numbers.
const LiteralCaption kLottoCaptionHints[] = {
    {"BtnMltEcr", u"Affichage en mode multi-écran", u"Display in multi-screen mode", true},
    {"AGR", u"Carte en plein écran ...", u"Display card in full screen ...", true},
    {"Button14", u"Masquer la carte affichée.", u"Hide displayed card ...", true},
};

// Only the multi-screen hint is set here: there is no AGR entry, because buildCardView creates
// that button only for lotto.
const LiteralCaption kBingoCaptionHints[] = {
    {"BtnMltEcr", u"Affichage en mode multi-écran", u"Display in multi-screen mode", true},
};
// clang-format on

} // namespace

// Any kind other than GameKind::Bingo gets the lotto table, and the array converts to a span of
// its full length.
std::span<const CaptionTarget> captionTableTargets(GameKind kind)
{
    if (kind == GameKind::Bingo)
        return kBingoCaptionTable;
    return kLottoCaptionTable;
}

// Same choice as captionTableTargets, made over the message tables.
std::span<const CaptionTarget> messageTableTargets(GameKind kind)
{
    if (kind == GameKind::Bingo)
        return kBingoMessageTable;
    return kLottoMessageTable;
}

// Same choice again, over the literal pairs.
std::span<const LiteralCaption> literalCaptions(GameKind kind)
{
    if (kind == GameKind::Bingo)
        return kBingoLiterals;
    return kLottoLiterals;
}

} // namespace draw

namespace draw {

// Same choice again, over the hints set after the caption numbers.
std::span<const LiteralCaption> captionTableHints(GameKind kind)
{
    if (kind == GameKind::Bingo)
        return kBingoCaptionHints;
    return kLottoCaptionHints;
}

} // namespace draw
