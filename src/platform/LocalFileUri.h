#pragma once

#include <QString>

// A local path as a percent-encoded file URI, the form GLib's g_file_get_uri() gives.
QString LocalFileUri(const QString& path);
