#pragma once
// The PSTH and experiment plots as vector figures, SVG or PDF: real lines and text, painted by
// the plots' own drawing routine, 500 x 500 units like the pictures. Each file carries the record
// of its parameters: SVG in its <metadata>, PDF in its document information (key
// /VelmoraRecord, beside /Title, /Subject (the action) and /Creator (program and version)).
// The same plot and record always give the same bytes: no dates, no random identifiers.

#include "stage_host.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QPainter;

namespace velmora {

enum class VectorFormat { Svg, Pdf };

// The vector format an output path asks for by its extension (.svg, .pdf; any letter case).
std::optional<VectorFormat> vectorFormatForPath(const QString& path);

struct FigureText {
    std::string title;  // "Velmora PSTH plot"
    std::string action; // what made it: "velmora-cli picture psth", "Save PSTH image"
    std::string record; // the JSON record of the parameters
};

// The title a figure of that plot carries ("Velmora PSTH plot", "Velmora experiment plot").
std::string plotTitle(ModelPicture plot);

// The whole file in memory. paint draws onto a painter whose device is 500 x 500 units, at the
// resolution of the pictures so that text has the size it has in the picture.
QByteArray vectorFigure(VectorFormat format, const std::function<void(QPainter&)>& paint,
                        const FigureText& text);

// The same written to path, atomically. Throws FileError naming the file and the reason.
void writeVectorFigure(const QString& path, VectorFormat format,
                       const std::function<void(QPainter&)>& paint, const FigureText& text);

} // namespace velmora
