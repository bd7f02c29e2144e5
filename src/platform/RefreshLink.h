#pragma once

#include <QString>

// Desktops that ignore a wallpaper path equal to their current one (pcmanfm-qt, Plasma before
// it watched the file) are first pointed at this hidden symbolic link beside the file, then at
// the file: two changes of path, both showing the file's current contents.
QString RefreshLinkPath(const QString& file);

// Makes (or keeps) the link; false with the reason when it cannot be made.
bool MakeRefreshLink(const QString& file, QString* error);
