#pragma once
// The columns a fleet listing's filter form offers.
#include "platform/db/Dataset.h"

#include <QString>

namespace relatorios_da_frota {

// The listing statement's own columns, with no rows; left closed while no company is open.
void CamposDaListagem(db::Dataset &campos, QString sql);

}
