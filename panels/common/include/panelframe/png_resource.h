#pragma once
// A plug-in's pictures are Qt resources compiled into it, found as
// "<resource root>/<type>/<id>" (e.g. ":/ostrel/PNG/1214"). The resource
// root is the plug-in's own; a plug-in that carries another set sets it when
// it loads. GUI thread only.
#include <platform/wintypes.h>

#include <QIODevice>
#include <QString>

#include <memory>

namespace panelframe {

// ":/ostrel" until a plug-in sets another.
QString ResourceRoot();
void SetResourceRoot(const QString& root);

QString ResourcePath(const QString& root, UINT id, const char* type);

}  // namespace panelframe

// Opens a read-only stream on a copy of the resource's bytes: 0 when it was
// made (the caller owns it), -1 when the resource is missing or cannot be
// read (stream is then left empty).
int LoadPngResourceStream(const QString& root, UINT id, std::unique_ptr<QIODevice>* stream,
                          const char* type = "PNG");
