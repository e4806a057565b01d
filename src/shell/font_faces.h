#pragma once

// Makes the Windows faces the design names available: Tahoma comes from the
// Wine font files, which lie outside fontconfig's folders and are registered
// with the application here; Arial, Courier New and Times New Roman resolve
// through the Liberation fonts' own aliases. Safe to call more than once.
void registerWindowsFaces();
