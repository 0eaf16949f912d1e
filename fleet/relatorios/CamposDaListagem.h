#pragma once
// The pieces the fleet listings share: the columns their filter form offers and their layouts'
// fields and bold captions.
#include "platform/db/Dataset.h"

#include <QString>

namespace report {
class Band;
class Memo;
}

namespace relatorios_da_frota {

// The listing statement's own columns, with no rows; left closed while no company is open.
void CamposDaListagem(db::Dataset &campos, QString sql);

// A dataset's field as a layout names it: [dataset."campo"].
QString CampoDoRelatorio(const char *dataset, const char *campo);
// The memo's font made bold.
report::Memo &EmNegrito(report::Memo &m);
// A caption in bold, one line high.
report::Memo &RotuloEmNegrito(report::Band &b, const QString &nome, double x, double y, double largura, const char *texto);

}
