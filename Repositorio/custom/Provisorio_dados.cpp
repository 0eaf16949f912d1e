// Bodies another part of the engine provides; these stand in until it is there.
#include "Repositorio/custom/LibCamposAgregados.h"

// provisional
db::Dataset *TLibCamposAgregados::ObterLookupQuery(db::Field &, const QString &, const QString &)
{
    return nullptr;
}

// provisional
bool TLibCamposAgregados::VerificarSeValorOrigemDeParametroAlteradoLookupQuery(db::Dataset &)
{
    return false;
}

// provisional
QString TLibCamposAgregados::ObterMascaraDoCampo(const QString &texto)
{
    QString mascara = texto;
    mascara.replace(u'X', u'a').replace(u'x', u'a');
    return mascara;
}
