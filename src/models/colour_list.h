#pragma once

class QComboBox;

// Makes `box` a colour list: the 17 names of the colour table in table order,
// each entry owner-drawn with its swatch at a fixed item height. Pick-only.
void fillColourList(QComboBox *box);
